/*
 * Drives whole games and their end steps through Game, with a FakeHost standing in for the user
 * interface. Each test builds a GameFolder, a FakeHost and a Game, runs testing::SetUpGame, and
 * then sets prefs, tiles or state directly before calling one entry point: PlayGame, FinalScoring,
 * ChooseStarter or BlankExchangeByComputer. The host's callbacks (personTurn, bagPicks,
 * turnStarting) are where a test acts while a turn or draw is under way. Results are read from
 * host.messages and from each seat's booked lines through Lines. CheckGameInvariants serves as the
 * oracle in self-play, and the last test proves that it reports each kind of broken state.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/game/game.h"
#include "engine/game/game_checks.h"
#include "engine/game/saved_game.h"
#include "fake_host.h"

namespace tavrel::engine {
namespace {

using testing::FakeHost;
using testing::GameFolder;

// Returns a copy of the seat's booked lines, one string per turn or final rack, so a test can
// compare whole lists.
std::vector<std::string> Lines(const Game& g, int seat) { return g.state.seat(seat).PlayerWordList; }
// A booked pass reads as a score of 0, a tab, then PassedText.
const std::string Passed = "0\t" + std::string(PassedText);

TEST(GameFlow, PassesEndTheGameAfterTwoCyclesWithTilesInTheBagAndOneWithout) {
    for (const bool emptyBag : {false, true}) {
        GameFolder folder({{0, {"QQQ"}}});  // English (UK) here: a dictionary no rack can play
        FakeHost host;
        Game game(host);
        testing::SetUpGame(game, folder);
        // Language 0 matches the key 0 in the folder map, so LoadDictionary reads the one-word
        // list.
        game.state.CurrentLanguage = 0;
        ASSERT_TRUE(game.LoadDictionary());
        game.StartGame();
        if (emptyBag) {
            // The bag is emptied after StartGame, so the racks are already dealt. Bag and BagCount
            // are cleared together because the invariant check compares them.
            game.tiles.Bag.fill(EmptyCode);
            game.tiles.BagCount = 0;
        }
        const int first = game.state.CurrentPlayer;
        // first % 2 + 1 maps 1 to 2 and 2 to 1, so this relies on a two-seat game.
        const int second = first % 2 + 1;
        game.PlayGame();
        // The passes, then what is left on each rack.
        const std::size_t cycles = emptyBag ? 1 : 2;
        for (int seat : {first, second}) {
            const auto lines = Lines(game, seat);
            // With tiles in the bag each seat books two passes and then one rack line, which makes
            // three lines. With an empty bag it is one pass and the rack line.
            ASSERT_EQ(lines.size(), cycles + 1) << emptyBag;
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), std::vector<std::string>(cycles, Passed));
            // The final rack line opens with the bracketed score, as in "(-5)\tADD" below.
            EXPECT_EQ(lines.back().front(), '(');
        }
        EXPECT_EQ(host.messages.back(), "Game finished");
        EXPECT_FALSE(game.state.GameInProgress);
    }
}

TEST(GameFlow, GoingOutTakesTheOthersRacks) {
    GameFolder folder;
    FakeHost host;
    Game game(host);
    testing::SetUpGame(game, folder);
    for (int s = 1; s <= 3; ++s) game.prefs.Seat(s).PlayerType = SeatType::Computer;
    game.tiles.Rack[2] = {'A', 'D', '@', 'D', ' ', ' ', ' '};  // 1 + 2 + 2, the blank nothing
    game.tiles.Rack[3] = {'F', 'C', ' ', ' ', ' ', ' ', ' '};  // 4 + 3
    // Seat 1 is the one that went out, and its rack is left untouched.
    game.state.CurrentPlayer = 1;
    game.state.seat(2).Score = 20;
    game.state.seat(3).Score = 30;
    // Each other seat loses its rack value, 5 for ADD and 7 for FC. The current seat gains their
    // sum, 5 + 7 = 12, so 20 becomes 15, 30 becomes 23, and seat 1 goes from 0 to 12.
    game.FinalScoring(true);
    EXPECT_EQ(Lines(game, 2), std::vector<std::string>({"(-5)\tADD"}));
    EXPECT_EQ(Lines(game, 3), std::vector<std::string>({"(-7)\tFC"}));
    // The taken letters are listed in seat order, seat 2's ADD and then seat 3's FC.
    EXPECT_EQ(Lines(game, 1), std::vector<std::string>({"(12)\tADDFC"}));
    EXPECT_EQ(game.state.seat(1).Score, 12);
    EXPECT_EQ(game.state.seat(2).Score, 15);
    EXPECT_EQ(game.state.seat(3).Score, 23);
}

TEST(GameFlow, DrawingForTheStartRepeatsOnATieAndTheBlankIsLowest) {
    GameFolder folder;
    FakeHost host;
    Game game(host);
    testing::SetUpGame(game, folder);
    game.prefs.Seat(1).PlayerType = SeatType::Person;
    game.prefs.Seat(2).PlayerType = SeatType::Person;
    // With AutoTile off, every draw waits on host.bagPicks, so the test chooses each tile.
    game.prefs.Options.AutoTile() = false;
    game.state.PlayerCount = 2;
    // Each round both seats pick by hand: first both an A, then an E and a blank.
    const std::vector<Code> picks = {'A', 'A', 'E', '@'};
    std::size_t pick = 0;
    // Each call takes the next wanted code and picks the first bag slot (1..BagSize) that holds
    // it. If no slot matches, nothing is picked.
    host.bagPicks = [&](Game& g, int) {
        const Code want = picks[pick++];
        for (int p = 1; p <= BagSize; ++p)
            if (g.tiles.bag(p) == want) {
                ASSERT_TRUE(g.PickFromBag(p));
                return;
            }
    };
    // Round one gives A against A, a tie, so both seats draw again. In round two, seat 2's blank
    // beats seat 1's E as the lower tile. Four picks therefore mean exactly one repeat.
    game.ChooseStarter();
    EXPECT_EQ(pick, 4u);
    EXPECT_EQ(game.state.CurrentPlayer, 2);
    EXPECT_EQ(host.messages.back(), "Player 2 starts");
}

TEST(GameFlow, TimeOutAndAbortDuringAPersonsTurn) {
    for (const bool abort : {false, true}) {
        GameFolder folder;
        FakeHost host;
        Game game(host);
        testing::SetUpGame(game, folder);
        game.prefs.Seat(1).PlayerType = SeatType::Person;
        game.prefs.Seat(2).PlayerType = SeatType::None;
        // The time limit must be on for Tick to count the turn down.
        game.prefs.Options.TimeLimit() = true;
        game.StartGame();
        std::string rackBefore;
        host.personTurn = [&](Game& g) {
            rackBefore.assign(g.CurrentRack().begin(), g.CurrentRack().end());
            // Tiles go on the board first, so the test can check whether a time out takes them
            // back.
            testing::LayHintTiles(g, host, 2);
            if (abort) {
                // The turn returns with the abort flag set. The expectation below shows that such
                // a turn is booked as a pass.
                g.state.AbortRequested = true;
                return;
            }
            // Two ticks run TurnTicksLeft from 2 down to zero, and that sets TimedOut.
            g.state.TurnTicksLeft = 2;
            g.Tick(false);
            g.Tick(false);
            ASSERT_TRUE(g.state.TimedOut);
            g.state.QuitRequested = true;  // end the game after this turn is booked
        };
        game.PlayGame();
        EXPECT_EQ(Lines(game, 1), std::vector<std::string>({abort ? Passed : "0\t" + std::string(TimeOutText)}));
        if (!abort) {  // a time out takes the tiles back; an abandoned game stays as it lies
            std::string rackAfter(game.CurrentRack().begin(), game.CurrentRack().end());
            std::sort(rackBefore.begin(), rackBefore.end());
            std::sort(rackAfter.begin(), rackAfter.end());
            EXPECT_EQ(rackAfter, rackBefore);
            for (int r = 1; r <= BoardSize; ++r) EXPECT_EQ(game.board.LettersRow(r), std::string(15, ' '));
        }
        // Both the quit request and the abort end the game with this message.
        EXPECT_EQ(host.messages.back(), "E:Game abandoned");
    }
}

TEST(GameFlow, AComputerSwapsBlanksOnTheBoardForItsTiles) {
    GameFolder folder;
    FakeHost host;
    Game game(host);
    testing::SetUpGame(game, folder);
    game.prefs.Options.BlankExchange() = true;
    // A lowercase letter on the board is a blank played as that letter. The swap turns it
    // uppercase and hands the blank back.
    game.board.letter(4, 4) = 'e';
    game.board.letter(9, 2) = 't';
    // The rack holds no Q, so this blank stays as it is.
    game.board.letter(10, 10) = 'q';
    game.state.CurrentPlayer = 2;
    game.tiles.Rack[2] = {'T', 'E', 'A', 'E', ' ', ' ', ' '};
    game.BlankExchangeByComputer();
    EXPECT_EQ(game.board.letter(4, 4), 'E');
    EXPECT_EQ(game.board.letter(9, 2), 'T');
    EXPECT_EQ(game.board.letter(10, 10), 'q');
    // Each blank takes the slot of the tile that replaced it: T from slot 1 and the first E from
    // slot 2. One E is used for the one e, so A and the second E remain.
    EXPECT_EQ(std::string(game.tiles.Rack[2].begin(), game.tiles.Rack[2].end()), "@@AE   ");
}

TEST(GameFlow, SelfPlayKeepsEveryTileAndEveryPointAccountedFor) {
    GameFolder folder;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        FakeHost host;
        Game game(host);
        testing::SetUpGame(game, folder, seed);
        // A second generator, derived from the seed, picks the seat settings, apart from the
        // game's own random source.
        Random pick(seed * 7919);
        const int seats = pick.Uniform(2, 4);
        for (int s = 1; s <= MaxSeats; ++s) {
            PlayerSettings& p = game.prefs.Seat(s);
            // Seats past the chosen count are empty, and each of the others is a Computer or a
            // Person by coin toss.
            p.PlayerType = s > seats ? SeatType::None : pick.Coin() ? SeatType::Computer : SeatType::Person;
            p.SkillLevel = pick.Uniform(0, 4);
            p.WordLengthBias = pick.Uniform(-2, 2);
            p.OpennessBias = pick.Uniform(-2, 2);
        }
        game.prefs.Options.BlankExchange() = pick.Coin();
        int turns = 0;
        // The check runs before every turn. After 500 turns the game is aborted, so a game that
        // never ends still returns and fails the check below.
        host.turnStarting = [&](Game& g) {
            Status ok = CheckGameInvariants(g);
            ASSERT_TRUE(ok) << "seed " << seed << " turn " << turns << ": " << ok.message();
            if (++turns > 500) g.state.AbortRequested = true;
        };
        host.personTurn = [&host](Game& g) {  // a Person plays the hint's move, tile by tile
            const Move m = testing::LayHintTiles(g, host);
            // The hint found no move here, so the Person passes instead.
            if (m.Word.Empty()) g.Pass();  // with an empty bag this already ends the turn
            if (!g.state.TurnDone) g.Done(false);
            if (!g.state.TurnDone) FAIL() << "the hint's move was refused: " << g.state.MoveError;
        };
        game.StartGame();
        game.PlayGame();
        // Fewer than 500 turns means the game ended by its own rules, not by the abort above.
        ASSERT_LT(turns, 500) << "seed " << seed << " never ended";
        Status ok = CheckGameInvariants(game);
        EXPECT_TRUE(ok) << "seed " << seed << " at the end: " << ok.message();
        EXPECT_EQ(host.messages.back(), "Game finished") << seed;
    }
}

}  // namespace
}  // namespace tavrel::engine

namespace tavrel::engine {
namespace {

TEST(GameFlow, InvariantChecksCatchEachKindOfSlip) {
    GameFolder folder;
    FakeHost host;
    Game game(host);
    testing::SetUpGame(game, folder);
    game.StartGame();
    // The freshly started game must pass before any slip is made, or a failed case would prove
    // nothing.
    ASSERT_TRUE(CheckGameInvariants(game));
    struct Case {
        const char* what;
        std::function<void(Game&)> slip;
        const char* message;
    };
    const Case cases[] = {
        {"a tile twice", [](Game& g) { g.board.letter(8, 8) = g.tiles.rack(1, 1); }, "in play, the set has"},
        {"a tile lost", [](Game& g) { g.tiles.rack(1, 1) = EmptyCode; }, "in play, the set has"},
        {"the bag count", [](Game& g) { ++g.tiles.BagCount; }, "the bag holds"},
        {"a score", [](Game& g) { g.state.seat(2).Score = 5; }, "seat 2 scores 5"},
        {"a tile of a turn", [](Game& g) {
             // The tile moves from the rack to the board marked as laid this turn, so the tile
             // count still balances and only the check on the turn's tiles can object.
             g.board.letter(3, 3) = Code(g.tiles.rack(1, 1) + LaidThisTurnOffset);
             g.tiles.rack(1, 1) = EmptyCode;
         }, "a tile of the turn"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh Game with copies of tiles, board and state, so one slip never
        // carries into the next case.
        Game copy(host);
        copy.tiles = game.tiles;
        copy.board = game.board;
        copy.state = game.state;
        c.slip(copy);
        Status s = CheckGameInvariants(copy);
        EXPECT_FALSE(s.ok()) << c.what;
        // The expected text only has to appear somewhere in the message.
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.what << ": " << s.message();
    }
}

}  // namespace
}  // namespace tavrel::engine
