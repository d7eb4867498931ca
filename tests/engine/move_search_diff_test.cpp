// The fast search against the reference: on the same position, rack, ranking and seed both must
// hand the same candidates to OfferMove, in the same order, and choose the same move.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game/game.h"
#include "engine/words/move_search.h"
#include "fake_host.h"

namespace tavrel::engine {
namespace {

// Holds every input the two search kinds share, so both candidate streams are built from identical
// data.
struct Scenario {
    Board board;
    std::string rack;
    int language = 1;
    bool firstMove = false;
    SearchPolicy policy;
    int lengthBias = 0, opennessBias = 0;
    std::uint64_t seed = 1;
};

// Puts score, value, word, place, direction and every cross word into one string. A difference in
// any of these fails the comparison and shows up in the message.
std::string Describe(const Move& m) {
    std::string s = std::to_string(m.Score) + " " + std::to_string(m.Value) + " " + m.Word.str() + " " +
                    std::to_string(m.Row) + "," + std::to_string(m.Col) + "/" + std::to_string(m.Direction);
    for (int i = 0; i < m.CrossCount; ++i) s += " " + m.CrossWords[std::size_t(i)].str();
    return s;
}

// Runs one search kind on a copy of the scenario's board. The onOffer hook records each candidate
// passed to OfferMove in order, and best receives the chosen move.
std::vector<std::string> Stream(const WordTree& tree, const Scenario& sc, SearchKind kind, std::string& best) {
    WordContext ctx;
    ctx.tree = &tree;
    ctx.Language = sc.language;
    ctx.FirstMove = sc.firstMove;
    ctx.WordLengthBias = sc.lengthBias;
    ctx.OpennessBias = sc.opennessBias;
    Board board = sc.board;
    WordChecks checks(ctx, board);
    // Each run builds its own Random from the same seed, so random tie-breaks can only agree if
    // both kinds draw in the same order.
    Random random(sc.seed);
    MoveSearch search(checks, random);
    search.kind = kind;
    std::vector<std::string> out;
    search.hooks.onOffer = [&](const Move& m) { out.push_back(Describe(m)); };
    Tiles::RackSlots slots;
    slots.fill(EmptyCode);
    std::copy(sc.rack.begin(), sc.rack.end(), slots.begin());
    search.Run(PrepareRackLetters(slots), sc.policy);
    best = Describe(search.BestMove);
    // The search may lay tiles while it works, but it must return the board exactly as it was
    // given.
    EXPECT_EQ(board.BoardLetters, sc.board.BoardLetters) << "the board is left as it was";
    return out;
}

void ExpectSame(const WordTree& tree, const Scenario& sc, const std::string& where) {
    std::string bestRef, bestFast;
    const auto ref = Stream(tree, sc, SearchKind::Reference, bestRef);
    const auto fast = Stream(tree, sc, SearchKind::Fast, bestFast);
    // Compare the counts first, so the per-index loop below never reads past the shorter stream.
    ASSERT_EQ(ref.size(), fast.size()) << where;
    for (std::size_t i = 0; i < ref.size(); ++i) ASSERT_EQ(ref[i], fast[i]) << where << " candidate " << i;
    ASSERT_EQ(bestRef, bestFast) << where;
}

// Positions from real games: self-play stopped at a random turn, the rack then varied.
std::vector<Scenario> GamePositions(const std::string& folder, int language, std::uint64_t seed, int count) {
    std::vector<Scenario> out;
    testing::FakeHost host;
    Game game(host);
    game.DataFolder = folder;
    game.state.CurrentLanguage = language;
    // If the dictionary fails to load, no positions come back.
    if (!game.LoadDictionary()) return out;
    game.fixedSeed = seed;
    // Seats 1 and 2 are Computers and the rest are empty, so the game plays itself with no Person
    // turn.
    for (int s = 1; s <= MaxSeats; ++s) game.prefs.Seat(s).PlayerType = s <= 2 ? SeatType::Computer : SeatType::None;
    game.prefs.Options.PlayFast() = true;
    Random pick(seed);
    int stopAt = pick.Uniform(1, 14);
    int turn = 0;
    // The first position is taken at a random turn from 1 to 14, then every 2 to 6 turns after
    // that, until count positions exist.
    host.turnStarting = [&](Game& g) {
        if (++turn < stopAt || int(out.size()) >= count) return;
        stopAt += pick.Uniform(2, 6);
        Scenario sc;
        sc.board = g.board;
        sc.language = language;
        sc.firstMove = g.state.FirstMove;
        sc.rack.assign(g.CurrentRack().begin(), g.CurrentRack().end());
        // Empty rack slots are dropped, so the rack string holds only tiles.
        sc.rack.erase(std::remove(sc.rack.begin(), sc.rack.end(), char(EmptyCode)), sc.rack.end());
        sc.seed = pick.Next();
        out.push_back(sc);
        // Requesting an abort once enough positions are collected ends PlayGame early.
        if (int(out.size()) >= count) g.state.AbortRequested = true;
    };
    game.StartGame();
    game.PlayGame();
    return out;
}

// Varies a scenario: 0, 1 or 2 blanks in the rack, and a hint or a Computer of some bias and level.
Scenario Vary(Scenario sc, Random& pick, int blanks) {
    std::string letters;
    for (char x : sc.rack)
        if (x != char(BlankCode)) letters += x;
    // The rack's own blanks are removed first and the requested blanks are put at the front.
    // Cutting to RackSize then keeps the blanks and drops letters from the end; for example, seven
    // letters plus two blanks become two blanks and the first five letters.
    for (int i = 0; i < blanks; ++i) letters.insert(letters.begin(), char(BlankCode));
    sc.rack = letters.substr(0, RackSize);
    sc.policy.computer = pick.Coin();
    sc.policy.SkillLevel = pick.Uniform(0, 4);
    sc.policy.PassCount = pick.Uniform(0, 1);
    sc.policy.BagCount = pick.Uniform(0, 3);
    // Biases apply only when the policy is a Computer; a hint runs with both set to 0.
    sc.lengthBias = sc.policy.computer ? pick.Uniform(-2, 2) : 0;
    sc.opennessBias = sc.policy.computer ? pick.Uniform(-2, 2) : 0;
    return sc;
}

TEST(MoveSearchDiff, SmallDictionaryGamesAndCorners) {
    testing::GameFolder folder;
    WordTree tree;
    ASSERT_TRUE(tree.LoadDictionary(folder.dir.File("English(US).vy1")));
    Random pick(2024);
    int compared = 0;
    // 12 seeds × up to 4 positions × 3 blank counts give at most 144 comparisons. Requiring more
    // than 100 means positions that fail to appear cannot let the test pass with little compared.
    for (std::uint64_t seed = 1; seed <= 12; ++seed)
        for (const Scenario& base : GamePositions(folder.dir.Folder(), 1, seed, 4))
            for (int blanks = 0; blanks <= 2; ++blanks) {
                ExpectSame(tree, Vary(base, pick, blanks), "seed " + std::to_string(seed));
                ++compared;
            }
    EXPECT_GT(compared, 100);

    // Corners: blanks on the board, tiles on every edge, a first move on a board with tiles,
    // and tiles of a turn left lying (the solve tool between games).
    Scenario corner;
    testing::Put(corner.board, 1, 1, "CATS");
    testing::Put(corner.board, 15, 12, "DOgS");
    testing::Put(corner.board, 5, 15, "nOTE", true);
    testing::Put(corner.board, 8, 6, "RATE");
    testing::Lay(corner.board, 12, 3, "TO");
    // Every rack is tried both as a normal move and as a first move on an occupied board. The
    // one-tile rack "E" also covers the smallest case.
    for (const std::string rack : {"AEINRST", "AE@INST", "@@EIRST", "QXZJKVW", "E"}) {
        for (const bool first : {false, true}) {
            Scenario sc = corner;
            sc.rack = rack;
            sc.firstMove = first;
            ExpectSame(tree, Vary(sc, pick, 0), "corner " + rack);
        }
    }
}

TEST(MoveSearchDiff, BuiltDictionariesInEveryLanguage) {
    const std::string folder = std::string(TAVREL_BUILT_DATA_DIR) + "/";
    // Without the built dictionaries the whole test is skipped, not failed.
    if (!std::filesystem::exists(folder + std::string(Languages[1].FileName)))
        GTEST_SKIP() << "the dictionaries are not built in " << folder;
    Random pick(77);
    for (int language = 0; language < LanguageCount; ++language) {
        WordTree tree;
        ASSERT_TRUE(tree.LoadDictionary(folder + std::string(Languages[std::size_t(language)].FileName)));
        const auto positions = GamePositions(folder, language, std::uint64_t(language) + 100, 3);
        // Each language must yield three positions, so a game that ends before three captures
        // fails here.
        ASSERT_EQ(positions.size(), 3u) << Languages[std::size_t(language)].DisplayName;
        for (std::size_t i = 0; i < positions.size(); ++i)
            ExpectSame(tree, Vary(positions[i], pick, int(i)),
                       std::string(Languages[std::size_t(language)].DisplayName) + " position " + std::to_string(i));
    }
    // German: national letters with blanks in the rack.
    WordTree german;
    ASSERT_TRUE(german.LoadDictionary(folder + "German.vy1"));
    for (const std::string rack : {"=?@HSUE", "=>@@RST", "?@AEINR"}) {
        Scenario sc;
        sc.language = 4;
        testing::Put(sc.board, 8, 5, "H=USER");
        sc.rack = rack;
        ExpectSame(german, Vary(sc, pick, 0), "German " + rack);
    }
}

}  // namespace
}  // namespace tavrel::engine
