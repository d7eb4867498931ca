/*
 * Unit tests of MoveSearch on tiny dictionaries. The Searcher fixture builds one search from a
 * word tree, context, board, WordChecks and a Random seeded with 42, and records every candidate
 * passed to OfferMove. Tests check first-move geometry, the order in which blanks stand in,
 * OfferMove's tie rules, the skill cut-off counted in lines searched, connection checking, and
 * scoring of a single new tile.
 */
#include "engine/words/move_search.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"

namespace tavrel::engine {
namespace {

using testing::MakeTree;
using testing::Put;

// A position, a dictionary and the search over it.
struct Searcher {
    WordTree tree;
    WordContext ctx;
    Board board;
    // Members are initialised in declaration order, so ctx and board must come before checks, and
    // checks and random before search, which is built from them.
    WordChecks checks{ctx, board};
    Random random{42};
    MoveSearch search{checks, random};
    std::vector<Move> offered;

    explicit Searcher(std::vector<std::string> words, int language = 1) : tree(MakeTree(std::move(words))) {
        ctx.tree = &tree;
        ctx.Language = language;
        search.hooks.onOffer = [this](const Move& m) { offered.push_back(m); };
    }
    const Move& Run(std::string_view rack, SearchPolicy policy = {}) {
        Tiles::RackSlots slots;
        slots.fill(EmptyCode);
        // Characters past the rack's slots are dropped, and unused slots stay empty.
        for (std::size_t i = 0; i < rack.size() && i < slots.size(); ++i) slots[i] = Code(rack[i]);
        // Cleared on each run, so offered holds only this run's candidates.
        offered.clear();
        search.Run(PrepareRackLetters(slots), policy);
        return search.BestMove;
    }
    bool WasOffered(std::string_view word, int row, int col, int direction) const {
        for (const auto& m : offered)
            if (m.Word.view() == word && m.Row == row && m.Col == col && m.Direction == direction) return true;
        return false;
    }
};

TEST(MoveSearch, FirstMoveOnlyThroughTheCentre) {
    Searcher s({"CAT", "ACT", "AT", "TA", "A", "C", "T"});
    s.ctx.FirstMove = true;
    const Move& best = s.Run("CATXYZQ");
    ASSERT_FALSE(s.offered.empty());
    for (const auto& m : s.offered) {
        EXPECT_GE(m.Word.size(), 2) << "a single tile is no move";
        const int line = m.Direction == 0 ? m.Row : m.Col;
        const int from = m.Direction == 0 ? m.Col : m.Row;
        EXPECT_EQ(line, 8);
        EXPECT_LE(from, 8);
        EXPECT_GT(from + m.Word.size(), 8);
    }
    EXPECT_EQ(best.Score, 10);  // CAT or ACT over the centre's word x2
}

TEST(MoveSearch, BlanksStandInOnlyWhenNoRealTileIsLeft) {
    Searcher s({"TACT", "TAT"});
    s.ctx.FirstMove = true;
    // TACT needs two Ts but the rack has one. The real T goes first and the blank stands in as the
    // final lower-case t, never the first.
    s.Run("TAC@");
    EXPECT_TRUE(s.WasOffered("TACt", 8, 5, 0));
    EXPECT_FALSE(s.WasOffered("tACT", 8, 5, 0));
    EXPECT_TRUE(s.WasOffered("TAt", 8, 6, 0));

    // German: the scan for a second Ä stops at the Ü tile before it reaches the blank...
    Searcher g({"=B=", "=B"}, 4);
    g.ctx.FirstMove = true;
    g.Run("=?@B");
    for (const auto& m : g.offered) EXPECT_NE(m.Word.view(), "=B]");
    EXPECT_TRUE(g.WasOffered("=B", 8, 7, 0));
    // ...and with no Ü or Ö tile in the rack the blank stands in.
    g.Run("=@B");
    EXPECT_TRUE(g.WasOffered("=B]", 8, 6, 0));
}

TEST(MoveSearch, EqualValuesShorterWinsElseACoin) {
    Searcher s({"AB"});
    // Puts a word straight into Candidate and calls OfferMove with equal score and value,
    // returning the word held as best afterwards.
    auto offer = [&](std::string_view word, int value) {
        s.search.Candidate.Assign(word);
        s.search.OfferMove(value, value);
        return s.search.BestMove.Word.str();
    };
    ResetBestMove(s.search.BestMove);
    // Values below -100 are never taken and -100 is taken on a coin. The 420 to 580 window for
    // 1000 tries allows for random spread around 500.
    EXPECT_EQ(offer("ABC", -101), "");      // below the threshold: never
    int taken = 0;
    for (int i = 0; i < 1000; ++i) {
        ResetBestMove(s.search.BestMove);
        taken += offer("ABC", -100) == "ABC";  // exactly the threshold: a coin
    }
    EXPECT_GT(taken, 420);
    EXPECT_LT(taken, 580);
    ResetBestMove(s.search.BestMove);
    EXPECT_EQ(offer("ABCD", 12), "ABCD");
    EXPECT_EQ(offer("XYZ", 12), "XYZ");     // shorter, equal value: always
    EXPECT_EQ(offer("ABCDE", 11), "XYZ");   // lower: never
    // A higher value replaces the best move whatever its length.
    EXPECT_EQ(offer("Q", 13), "Q");
    int replaced = 0;
    // Same length and same value: Q replaces R only on a coin.
    for (int i = 0; i < 1000; ++i) {
        s.search.Candidate.Assign("Q");
        s.search.BestMove.Word.Assign("R");
        s.search.OfferMove(13, 13);
        replaced += s.search.BestMove.Word.view() == "Q";
    }
    EXPECT_GT(replaced, 420);
    EXPECT_LT(replaced, 580);
}

// Each case gives level, pass count, bag count and the expected number of lines scanned. 30 is
// every row and every column. The hook counts lines and returns false, so the count reflects the
// search's own cut-off.
TEST(MoveSearch, SkillCutOffStopsEarlyOnlyWithTilesInTheBagAndNoPass) {
    struct Case {
        int level, passCount, bagCount;
        int lines;
    };
    // Level 0 stops after 6 lines and level 2 after 18. A pass, an empty bag or level 4 scans all
    // 30.
    const Case cases[] = {{0, 0, 50, 6}, {2, 0, 50, 18}, {0, 1, 50, 30}, {0, 0, 0, 30}, {4, 0, 50, 30}};
    for (const auto& c : cases) {
        Searcher s({"AT", "TA", "CAT", "ACT", "AA"});
        Put(s.board, 1, 1, "CAT");
        Put(s.board, 1, 13, "CAT");
        Put(s.board, 15, 1, "CAT");
        Put(s.board, 15, 13, "CAT");
        Put(s.board, 8, 1, "CAT", true);
        Put(s.board, 8, 15, "CAT", true);
        int lines = 0;
        s.search.hooks.stopAfterLine = [&] { ++lines; return false; };
        // The policy fields are, in order: a Computer, skill level, pass count and bag count.
        const Move& best = s.Run("AAT", {true, c.level, c.passCount, c.bagCount});
        EXPECT_GT(best.Score, 0);
        EXPECT_EQ(lines, c.lines) << "level " << c.level << " pass " << c.passCount << " bag " << c.bagCount;
    }
    // A Computer that has found nothing yet searches on.
    Searcher none({"QQ"});
    Put(none.board, 8, 8, "Z");
    int lines = 0;
    none.search.hooks.stopAfterLine = [&] { ++lines; return false; };
    none.Run("AAT", {true, 0, 0, 50});
    EXPECT_EQ(lines, 30);
}

TEST(MoveSearch, ConnectionIsJudgedOnTheCandidatesOwnPath) {
    // Walking ABCEEF matches the F at depth 6 before ABCG is reached, which covers only the C.
    Searcher s({"ABCEEF", "ABCG"});
    s.board.letter(8, 3) = 'C';
    s.board.letter(8, 6) = 'F';
    s.Run("ABEEG");
    EXPECT_TRUE(s.WasOffered("ABCEEF", 8, 1, 0));
    EXPECT_TRUE(s.WasOffered("ABCG", 8, 1, 0));
}

TEST(MoveSearch, OneTileIsScoredOnceAsTheMainWordOfItsLine) {
    Searcher s({"A", "T", "AT"});
    s.board.letter(8, 8) = 'T';
    const Move& best = s.Run("A");
    for (const auto& m : s.offered) EXPECT_GE(m.Word.size(), 2);
    EXPECT_EQ(best.Word.view(), "AT");
    EXPECT_EQ(best.Score, 2);  // A (1) + T (1), no premium at (8, 7) on the default layout
    // The single new tile is scored only through AT, the main word of its line, and is not also
    // counted as a cross word.
    EXPECT_EQ(best.CrossCount, 0);
}

}  // namespace
}  // namespace tavrel::engine
