/*
 * Tests saving and loading. SavedFixture plays a short game with a Person in seat 1 and a Computer
 * in seat 3. On the Person's third turn, with two hint tiles laid, it saves SavedGameText and
 * aborts. The tests reload those bytes into a fresh Game and expect the same text back, switch
 * language through the first byte, and feed broken variants. Each broken variant must fail with a
 * message naming its line and leave the game's saved text unchanged.
 */
#include "engine/game/saved_game.h"

#include <gtest/gtest.h>

#include "fake_host.h"

namespace tavrel::engine {
namespace {

using testing::FakeHost;
using testing::GameFolder;

// A game played a few turns, then saved while a Person has two tiles laid on the board.
struct SavedFixture {
    // Word lists keyed by 4 and 3, the two languages the tests switch between.
    GameFolder folder{{{4, {"=RGER", "H=USER", "GEHST", "AB", "BA"}}, {3, {"MANGEONS", "AB"}}}};
    FakeHost host;
    Game game{host};
    std::string bytes;
    SavedFixture() {
        testing::SetUpGame(game, folder, 5);
        game.prefs.Seat(1).PlayerType = SeatType::Person;
        game.prefs.Seat(3).PlayerType = SeatType::Computer;
        game.prefs.Seat(3).Name = "Zo\xC3\xAB";  // UTF-8 in memory, Latin-1 in the file
        int turns = 0;
        host.personTurn = [&](Game& g) {
            testing::LayHintTiles(g, host, 2);
            // Earlier Person turns take their tiles back and pass. The third one advances the
            // clock and saves while the two tiles still lie on the board.
            if (++turns == 3) {
                host.clock += 0.01;
                bytes = SavedGameText(g, host.Now());
                g.state.AbortRequested = true;
                return;
            }
            g.TakeBackAll();
            g.Pass();
            // Done is called only when Pass has not already ended the turn.
            if (!g.state.TurnDone) g.Done(false);
        };
        game.StartGame();
        game.PlayGame();
    }
};

TEST(SavedGame, RoundTripByteForByteWithTilesOfTheTurn) {
    SavedFixture f;
    ASSERT_FALSE(f.bytes.empty());
    FakeHost host;
    // A clock far from the fixture's, so elapsed game time must come from the file and not from
    // the current time.
    host.clock = 50000.0;
    Game loaded(host);
    testing::SetUpGame(loaded, f.folder);
    // On failure, the load is repeated under another name only to print its message.
    ASSERT_TRUE(LoadGameFromBytes(loaded, f.bytes, "saved.vy2")) << LoadGameFromBytes(loaded, f.bytes, "x").message();
    // Saving the loaded game must reproduce the file byte for byte.
    EXPECT_EQ(SavedGameText(loaded, host.Now()), f.bytes);
    int laid = 0;
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c) laid += IsLaidThisTurn(loaded.board.letter(r, c));
    EXPECT_EQ(laid, 2);
    EXPECT_EQ(loaded.state.CurrentPlayer, f.game.state.CurrentPlayer);
    EXPECT_EQ(loaded.Player(3).Name, "Zo\xC3\xAB");
    EXPECT_EQ(loaded.state.seat(4).SummaryScore, "");  // an empty seat shows no score
    EXPECT_EQ(ClockText(host.Now() - loaded.state.GameStartTime), ClockText(f.host.Now() - f.game.state.GameStartTime));
    // 15 significant digits with a four-digit exponent, and a space where a negative value puts
    // its minus sign.
    EXPECT_EQ(ElapsedTimeText(0.0125), " 1.25000000000000E-0002");
    EXPECT_EQ(ElapsedTimeText(-3.5), "-3.50000000000000E+0000");
}

TEST(SavedGame, ALanguageSwitchLoadsThatDictionary) {
    SavedFixture f;
    std::string german = f.bytes;
    german[0] = '4';  // the same position, read as a German game
    FakeHost host;
    Game game(host);
    testing::SetUpGame(game, f.folder);
    // Language 3 is loaded first, so the load itself has to switch dictionaries.
    game.state.CurrentLanguage = 3;
    ASSERT_TRUE(game.LoadDictionary());
    ASSERT_TRUE(LoadGameFromBytes(game, german, "de.vy2"));
    EXPECT_EQ(game.state.CurrentLanguage, 4);
    EXPECT_TRUE(game.tree.IsWord("H=USER"));
}

TEST(SavedGame, BrokenFilesChangeNothing) {
    SavedFixture f;
    const std::string good = f.bytes;
    // Lines end in "\r\n", and each line's start is found by counting those pairs.
    auto lineStart = [&](int n) {  // byte offset of line n (1-based)
        std::size_t pos = 0;
        for (int i = 1; i < n; ++i) pos = good.find("\r\n", pos) + 2;
        return pos;
    };
    auto replaceLine = [&](int n, const std::string& text) {
        const std::size_t a = lineStart(n);
        // The replaced line keeps its own "\r\n", so only the text of line n changes.
        return good.substr(0, a) + text + good.substr(good.find("\r\n", a));
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    std::string lf = good;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    const Case cases[] = {
        {"empty", "", "line 1: the file ends too soon"},
        {"cut short", good.substr(0, lineStart(40)), "line 40: the file ends too soon"},
        {"language 7", replaceLine(1, "7"), "line 1: 7 is out of range"},
        {"not a number", replaceLine(34, "x12"), "line 34: 'x12' is not a number"},
        {"leading zero", replaceLine(35, "0100"), "line 35: '0100' is not a number"},
        {"seat 5", replaceLine(42, "5"), "line 42: 5 is out of range"},
        {"a bad letter", replaceLine(18, std::string("[") + std::string(14, ' ')), "line 18: column 1"},
        {"a short board row", replaceLine(20, "ABC"), "line 20: needs 15 characters"},
        {"a blank standing for nothing", replaceLine(19, std::string(14, ' ') + "@"), "line 19: column 15"},
        {"the bag count is wrong", replaceLine(34, "7"), "line 34: the bag holds"},
        {"a rack tile of no language", replaceLine(38, "\xC4      "), "line 38: slot 1"},
        {"not a time", replaceLine(36, "soon"), "line 36: 'soon' is not a time"},
        {"LF line ends", lf, "line 1: the file ends too soon"},
        {"more lines", good + "1\r\n", "more lines than a saved game has"},
    };
    for (const auto& c : cases) {
        // The saved text is taken before each bad load and compared after it, so any partial
        // change to the game shows up.
        const std::string before = SavedGameText(f.game, f.host.Now());
        Status s = LoadGameFromBytes(f.game, c.bytes, "bad.vy2");
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.what << ": " << s.message();
        EXPECT_EQ(SavedGameText(f.game, f.host.Now()), before) << c.what;
    }
    // A saved game whose dictionary is missing is refused by name.
    f.game.languages[4].DisplayName = std::string(MissingFileName);
    std::string german = good;
    german[0] = '4';
    Status s = LoadGameFromBytes(f.game, german, "de.vy2");
    EXPECT_EQ(s.message(), "Saved Game Not Loaded\r\rDictionary - German.vy1 is missing");
}

}  // namespace
}  // namespace tavrel::engine
