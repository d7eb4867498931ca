/*
 * Covers a Person's turn step by step: CheckMove's error codes and which one wins, how a lone tile
 * is read, scoring with and without booking, hints, the pass that opens an exchange, moving tiles
 * within the rack, and the blank swap. PersonGame puts seat 1 in a game in progress as a Person
 * with a filled bag, and each case builds a new one, so board, rack and host counts start empty.
 * The cases use Put for tiles already on the board and Lay for tiles of the current turn.
 */
#include <gtest/gtest.h>

#include "engine/game/game.h"
#include "fake_host.h"

namespace tavrel::engine {
namespace {

using testing::FakeHost;
using testing::GameFolder;
using testing::Lay;
using testing::Put;

struct PersonGame {
    GameFolder folder;
    FakeHost host;
    // Game is built from host, so folder and host must be declared above it to exist when it is
    // constructed.
    Game game{host};
    PersonGame() {
        testing::SetUpGame(game, folder);
        game.prefs.Seat(1).PlayerType = SeatType::Person;
        game.state.CurrentPlayer = 1;
        game.state.GameInProgress = true;
        FillBag(game.tiles, 1);
    }
    // Fills slots 1..RackSize from letters and clears the rest. For example, "CATS" fills slots 1
    // to 4 and leaves 5 to 7 empty, and letters past RackSize are ignored.
    void Rack(std::string_view letters) {
        for (int k = 1; k <= RackSize; ++k)
            game.tiles.rack(1, k) = k <= int(letters.size()) ? Code(letters[std::size_t(k - 1)]) : EmptyCode;
    }
};

TEST(GameMoves, CheckMoveCodesAndTheirOrder) {
    struct Case {
        const char* what;
        bool firstMove;
        std::function<void(Board&)> setUp;
        int code;
        std::string badWord;
    };
    // CAT lies across row 8 in columns 7 to 9, over the centre square (8, 8), and gives the later
    // moves a tile to join.
    auto cat = [](Board& b) { Put(b, 8, 7, "CAT"); };
    // Several cases break more than one rule on purpose, and the expected code shows which one
    // CheckMove reports. For example, ZZ off the centre reports MissesCentre, not NotInDictionary.
    const Case cases[] = {
        {"nothing laid", true, [](Board&) {}, NoTileLaid, ""},
        {"an L shape", true, [](Board& b) { Lay(b, 8, 8, "AT"); Lay(b, 9, 8, "T"); }, NotOneWord, ""},
        {"a gap in the row", true, [](Board& b) { Lay(b, 8, 7, "A"); Lay(b, 8, 9, "T"); }, NotOneWord, ""},
        {"first move off the centre", true, [](Board& b) { Lay(b, 7, 7, "AT"); }, MissesCentre, ""},
        {"off the centre and no word", true, [](Board& b) { Lay(b, 7, 7, "ZZ"); }, MissesCentre, ""},
        {"one tile on the centre", true, [](Board& b) { Lay(b, 8, 8, "A"); }, SingleTileFirst, ""},
        {"first move not a word", true, [](Board& b) { Lay(b, 8, 7, "ZZ"); }, NotInDictionary, "ZZ"},
        // Not connected replaces not in the dictionary (the word is still named for adding).
        {"away from all tiles, no word", false, [&](Board& b) { cat(b); Lay(b, 2, 2, "ZZ"); }, NotConnected, "ZZ"},
        {"one tile away from all tiles", false, [&](Board& b) { cat(b); Lay(b, 2, 2, "A"); }, NotConnected, ""},
        {"main and cross word unknown", false, [&](Board& b) { cat(b); Lay(b, 9, 8, "ZZ"); }, NotInDictionary, "ZZ"},
        {"cross word unknown", false, [&](Board& b) { cat(b); Lay(b, 9, 7, "OX"); }, NotInDictionary, "CO"},
        {"a good move", false, [&](Board& b) { cat(b); Lay(b, 9, 8, "TE"); }, MoveOk, ""},
    };
    for (const auto& c : cases) {
        PersonGame g;
        g.game.state.FirstMove = c.firstMove;
        c.setUp(g.game.board);
        g.game.CheckMove();
        EXPECT_EQ(g.game.state.MoveError, c.code) << c.what;
        EXPECT_EQ(g.game.state.BadWord, c.badWord) << c.what;
        // Only MoveOk ends the turn, and every refusal sounds Wave5 exactly once.
        EXPECT_EQ(g.game.state.TurnDone, c.code == MoveOk) << c.what;
        EXPECT_EQ(g.host.Count(Wave5), c.code != MoveOk ? 1 : 0) << c.what;
    }
}

TEST(GameMoves, ASingleTileReadsAcrossFirstAndIsBooked) {
    PersonGame g;
    g.game.state.FirstMove = false;
    g.game.board.letter(8, 7) = 'A';
    g.game.board.letter(9, 8) = 'O';
    // The lone T has A to its left and O below it, so it forms AT across and TO down.
    Lay(g.game.board, 8, 8, "T");
    g.game.CheckMove();
    ASSERT_EQ(g.game.state.MoveError, MoveOk);
    const Move& m = g.game.BestMove;
    // The main word starts at A in (8, 7), not at the laid tile.
    EXPECT_EQ(m.Word.view(), "AT");
    EXPECT_EQ(m.Direction, 0);
    EXPECT_EQ(m.Row, 8);
    EXPECT_EQ(m.Col, 7);
    ASSERT_EQ(m.CrossCount, 1);
    // The cross word comes back in lowercase.
    EXPECT_EQ(m.CrossWords[0].view(), "to");
    EXPECT_EQ(m.Score, 4 + 4);  // AT and TO, each doubled by the centre square
}

TEST(GameMoves, ScoreOnlyShowsAndKeepsTheTurnThenDoneBooksWhatLies) {
    PersonGame g;
    g.game.state.FirstMove = true;
    g.Rack("CATS");
    // LayTile takes a rack slot and then a row and column, so slots 1 to 3 put C, A and T on (8,
    // 7) to (8, 9).
    ASSERT_TRUE(g.game.LayTile(1, 8, 7));
    ASSERT_TRUE(g.game.LayTile(2, 8, 8));
    ASSERT_TRUE(g.game.LayTile(3, 8, 9));
    // Done(true) only shows the score. CAT is (3 + 1 + 1) × 2 = 10 on the centre's double, using C
    // 3, A 1 and T 1 as the other tests value them, and the turn stays open.
    g.game.Done(true);
    EXPECT_FALSE(g.game.state.TurnDone);
    EXPECT_EQ(g.host.messages.back(), "10  CAT ");
    ASSERT_TRUE(g.game.LayTile(4, 8, 10));  // now CATS
    g.game.Done(false);
    EXPECT_TRUE(g.game.state.TurnDone);
    EXPECT_EQ(g.game.BestMove.Word.view(), "CATS");  // never the previewed CAT
}

TEST(GameMoves, HintAndPass) {
    {  // the last hint is laid and the button goes
        PersonGame g;
        g.game.state.FirstMove = true;
        g.game.state.HintsLeft = 1;
        g.Rack("CATXQZV");
        // The hint is laid on the board for the Person and uses up one of the hints.
        g.game.HintPressed();
        EXPECT_EQ(g.game.state.HintsLeft, 0);
        int laid = 0;
        for (int r = 1; r <= BoardSize; ++r)
            for (int c = 1; c <= BoardSize; ++c) laid += IsLaidThisTurn(g.game.board.letter(r, c));
        // A first move needs more than one tile, since a single tile gives SingleTileFirst.
        EXPECT_GE(laid, 2);
        // Every laid tile came off seat 1's rack.
        EXPECT_EQ(RackTileCount(g.game.tiles, 1), 7 - laid);
        EXPECT_EQ(g.game.BestMove.Score, 0);  // reset again: the hint is not a booked move
    }
    {  // an empty rack only sounds, and the hint is still counted
        PersonGame g;
        g.Rack("");
        g.game.state.HintsLeft = 3;
        g.game.HintPressed();
        EXPECT_EQ(g.game.state.HintsLeft, 2);
        EXPECT_EQ(g.host.Count(Wave5), 1);
    }
    {  // an exchange picks no more tiles than the bag holds
        PersonGame g;
        g.Rack("ABCDEFG");
        g.game.tiles.Bag.fill(EmptyCode);
        g.game.tiles.bag(1) = 'X';
        g.game.tiles.bag(2) = 'Y';
        g.game.tiles.bag(3) = 'Z';
        g.game.tiles.BagCount = 3;
        // With tiles in the bag, a pass opens exchange mode instead of ending the turn.
        g.game.Pass();
        EXPECT_TRUE(g.game.state.ExchangeMode);
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(g.game.RackPress(k));
        // The bag holds only three tiles, so a fourth pick is refused with a sound.
        EXPECT_FALSE(g.game.RackPress(4));
        EXPECT_EQ(g.host.Count(Wave5), 1);
        // The chosen tiles are kept in the order they were pressed. The unchosen D stays in slot
        // 4.
        EXPECT_EQ(g.game.state.ExchangeTiles, std::vector<Code>({'A', 'B', 'C'}));
        EXPECT_EQ(g.game.tiles.rack(1, 4), 'D');
    }
}

TEST(GameMoves, DraggingTilesAroundTheRackAndTheBlankSwap) {
    PersonGame g;
    g.Rack("ABCDEFG");
    // Slot 6 picks up F. Dropping it on slot 2 puts F there and moves B to E one slot right, which
    // gives "AFBCDEG".
    ASSERT_TRUE(g.game.RackPress(6));
    ASSERT_TRUE(g.game.DropOnRack(2));
    EXPECT_EQ(std::string(g.game.CurrentRack().begin(), g.game.CurrentRack().end()), "AFBCDEG");

    PersonGame h;
    h.Rack("ABCDEFG");
    h.game.tiles.rack(1, 1) = EmptyCode;  // slot 1 free: the tile of slot 2 moves there
    Lay(h.game.board, 3, 3, "Z");
    ASSERT_TRUE(h.game.PickUpFromBoard(3, 3));
    // Slot 2's B moves into the free slot 1, and the Z from the board takes slot 2.
    ASSERT_TRUE(h.game.DropOnRack(2));
    EXPECT_EQ(std::string(h.game.CurrentRack().begin(), h.game.CurrentRack().end()), "BZCDEFG");

    PersonGame k;
    k.game.prefs.Options.BlankExchange() = true;
    k.Rack("E");
    k.game.board.letter(5, 5) = 'e';
    // LayTile returns false even though the swap is made. The board's blank e becomes the rack's
    // E, and the blank goes to rack slot 1.
    EXPECT_FALSE(k.game.LayTile(1, 5, 5));  // the drop swaps, the blank goes back to the rack
    EXPECT_EQ(k.game.board.letter(5, 5), 'E');
    EXPECT_EQ(k.game.tiles.rack(1, 1), BlankCode);
    EXPECT_FALSE(k.game.state.Dragging);
}

}  // namespace
}  // namespace tavrel::engine
