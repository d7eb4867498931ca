#include "engine/words/word_checks.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tavrel::engine {
namespace {

using testing::Lay;
using testing::MakeTree;
using testing::Put;

struct Fixture {
    WordTree tree = MakeTree({"CAT", "CATS", "AT", "TA", "ACT", "QI", "ZA", "AB", "BA", "XI",
                              "RETAINS", "STAINER", "BAT", "TAB", "SAT", "AS", "IS", "TI"});
    WordContext ctx;
    Board board;
    WordChecks checks{ctx, board};
    Fixture() { ctx.tree = &tree; }
    MainWordCheck Check(int r, int c, int limit, Code blankLetter = 'e') {
        return CheckMainWord(checks, r, c, limit, [&] { return std::optional<Code>(blankLetter); });
    }
};

TEST(WordChecks, FirstMoveCoversTheCentre) {
    Fixture f;
    f.ctx.FirstMove = true;
    Lay(f.board, 8, 7, "CAT");
    auto m = f.Check(8, 7, 9);
    EXPECT_EQ(m.MoveError, MoveOk);
    EXPECT_TRUE(m.connected);
    EXPECT_EQ(f.checks.State.WordScore, 10);  // (3 + 1 + 1) x 2 on the centre
    EXPECT_EQ(m.mainWord.view(), "CAT");

    Fixture g;
    g.ctx.FirstMove = true;
    Lay(g.board, 8, 9, "CAT");
    EXPECT_EQ(g.Check(8, 9, 11).MoveError, MissesCentre);
}

TEST(WordChecks, PremiumsMultipliersAndBonus) {
    struct Case {
        const char* what;
        std::string squares;  // row 5, columns 1..15
        std::string laid;     // tiles of this turn from column 1 (lower case: a blank's letter)
        std::string earlier;  // earlier tiles from column 1 ('.' none)
        int score;
        int valueBonus;  // the +10 for a multiplier above 2
    };
    const Case cases[] = {
        {"word x2 and x3 multiply", "300004000000000", "RETAINS", "", (1 + 1 + 1 + 1 + 1 + 1 + 1) * 6 + 50, 10},
        {"bonus after the multiplier", "300000000000000", "RETAINS", "", 7 * 2 + 50, 0},
        {"six new and one earlier: no bonus", "300000000000000", "RETAIN", "......S", 7 * 2, 0},
        {"letter premium before word", "120000000000000", "QI", "", 10 * 2 + 1 * 3, 0},
        {"blank on a letter premium scores 0", "120000000000000", "Qi", "", 10 * 2, 0},
        {"blank on a word premium still multiplies", "003000000000000", "ZAt", "", (10 + 1) * 2, 0},
        {"earlier tile ignores its premium", "220000000000000", "Q", ".I", 10 * 3 + 1, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.board.SetSquaresRow(5, c.squares);
        Put(f.board, 4, 8, "AT");  // something on the board so the move is not the first
        for (std::size_t i = 0; i < c.earlier.size(); ++i)
            if (c.earlier[i] != '.') f.board.letter(5, int(i) + 1) = Code(c.earlier[i]);
        std::string word = c.laid;
        for (std::size_t i = 0; i < c.laid.size(); ++i) {
            const Code x = Code(c.laid[i]);
            f.board.letter(5, int(i) + 1) = IsLowerCode(x) ? Code(BlankCode + 64) : Code(x + 64);
        }
        if (c.earlier.size() > c.laid.size()) word = c.laid + c.earlier.substr(c.laid.size());
        ShortWord w(word);
        f.checks.State.CrossCount = 0;
        f.checks.ScoreWord(5, 1, w);
        EXPECT_EQ(f.checks.State.WordScore, c.score) << c.what;
        int credits = 0;  // no biases: the value is the credits, the threat and the bonus
        for (std::size_t i = 0; i < c.laid.size(); ++i) {
            const Code x = Code(c.laid[i]);
            credits += TileUseValue[std::size_t(LetterIndex(IsLowerCode(x) ? BlankCode : x))];
        }
        EXPECT_EQ(f.checks.State.WordValue, credits - f.checks.State.Threat + c.valueBonus)
            << c.what;
    }
}

TEST(WordChecks, ThreatOfAnOpenTripleWord) {
    Fixture f;  // default layout: word x3 at rows 1 and 8 of column 1
    EXPECT_EQ(f.checks.ThreatValue(4, 1), 7);
    f.board.letter(5, 1) = 'A';  // a tile directly below cancels the threat above
    EXPECT_EQ(f.checks.ThreatValue(4, 1), 0);
    Fixture g;
    g.board.letter(3, 1) = 'A';  // a tile directly above cancels the downward look
    EXPECT_EQ(g.checks.ThreatValue(4, 1), 0);
    EXPECT_EQ(g.checks.ThreatValue(12, 1), 7);  // row 15 is three below, row 8 four above
    Fixture h;
    EXPECT_EQ(h.checks.ThreatValue(13, 1), 8);  // row 15 is two below
    EXPECT_EQ(h.checks.ThreatValue(8, 4), 0);   // the centre row's x3 squares are in other columns
}

TEST(WordChecks, CrossWordsAndTheNamedWord) {
    // A single new tile between two earlier tiles forms the main word; one above forms a cross
    // word scored with the new square's premium only.
    Fixture f;
    Put(f.board, 7, 6, "C T");
    f.board.letter(6, 7) = 'T';
    Lay(f.board, 7, 7, "A");
    f.board.square(7, 7) = '1';  // letter x2 under the new tile
    auto m = f.Check(7, 7, 7);
    EXPECT_EQ(m.MoveError, MoveOk);
    EXPECT_EQ(m.mainWord.view(), "CAT");
    EXPECT_EQ(f.checks.State.CrossCount, 1);
    EXPECT_EQ(f.checks.State.CrossList[0].view(), "ta");
    EXPECT_EQ(f.checks.State.CrossTotal, 1 + 2);
    EXPECT_EQ(f.checks.State.WordScore, 3 + 2 + 1);

    // Main word and cross word both unknown: the message names the main word.
    Fixture g;
    Put(g.board, 6, 8, "Q");
    Lay(g.board, 7, 7, "ZZ");
    auto bad = g.Check(7, 7, 8);
    EXPECT_EQ(bad.MoveError, NotInDictionary);
    EXPECT_EQ(bad.BadWord, "ZZ");
    // Only the cross word unknown: it is named.
    Fixture h;
    Put(h.board, 6, 8, "Q");
    Lay(h.board, 7, 7, "ZA");
    auto cross = h.Check(7, 7, 8);
    EXPECT_EQ(cross.MoveError, NotInDictionary);
    EXPECT_EQ(cross.BadWord, "QA");
    EXPECT_EQ(cross.DicAddWord, "QA");
}

TEST(WordChecks, ScanAndGapsAndBlanks) {
    Fixture f;
    EXPECT_EQ(ScanTilesLaid(f.board).MoveError, NoTileLaid);
    Lay(f.board, 3, 3, "A");
    Lay(f.board, 4, 4, "B");
    EXPECT_EQ(ScanTilesLaid(f.board).MoveError, NotOneWord);

    Fixture g;
    Lay(g.board, 8, 6, "C");
    Lay(g.board, 8, 8, "T");
    auto t = ScanTilesLaid(g.board);
    EXPECT_TRUE(t.sameRow);
    EXPECT_EQ(g.Check(8, t.firstCol, t.lastCol).MoveError, NotOneWord);

    // A blank laid this turn is named through the chooser; a quit abandons the check.
    Fixture h;
    h.ctx.FirstMove = true;
    Lay(h.board, 8, 7, "C@T");
    auto named = h.Check(8, 7, 9, 'a');
    EXPECT_EQ(named.MoveError, MoveOk);
    EXPECT_EQ(named.mainWord.view(), "CaT");
    EXPECT_EQ(h.checks.State.WordScore, (3 + 0 + 1) * 2);
    auto quit = CheckMainWord(h.checks, 8, 7, 9, [] { return std::optional<Code>(); });
    EXPECT_TRUE(quit.abandoned);
}

}  // namespace
}  // namespace tavrel::engine
