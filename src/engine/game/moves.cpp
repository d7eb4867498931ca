// A Person's move: tiles laid, moved and taken back; the DONE check; HINT; PASS; laying and
// committing a move on the board.
#include <algorithm>

#include "engine/game/game.h"

namespace tavrel::engine {

namespace {
// Gives the i-th square of move m's word: across (Direction 0) steps the column from m.Col, and
// down steps the row from m.Row. Returning a reference lets callers read and overwrite the square
// in place.
Code& SquareOf(Board& b, const Move& m, int i) {
    return m.Direction == 0 ? b.letter(m.Row, m.Col + i) : b.letter(m.Row + i, m.Col);
}
}  // namespace

// NotInDictionary is shown after the offending word, converted from Latin-1. Any other code shows
// its message only when it is above zero and indexes MoveErrorMessages; otherwise only the leading
// space is shown.
void Game::ShowMoveError() {
    const int code = state.MoveError;
    std::string text = " ";
    if (code == NotInDictionary)
        text += Latin1ToUtf8(state.BadWord) + std::string(MoveErrorMessages[NotInDictionary]);
    else if (code > 0 && code < int(MoveErrorMessages.size()))
        text += std::string(MoveErrorMessages[std::size_t(code)]);
    Message(text, state.CurrentPlayer, true, 5);
}

// Used both for the Ctrl+DONE score preview and for a hint.
void Game::ShowMoveScore() { Message(Latin1ToUtf8(MoveText(BestMove)), state.CurrentPlayer, false); }

// Checks the tiles the person laid this turn and books a valid move in BestMove. Tiles in one row
// are checked first as an across word. Only when the tiles also share a column and no word of two
// or more letters was found is the column checked. A single tile therefore counts as across when
// it makes an across word, and as down otherwise.
void Game::CheckMove() {
    state.MoveError = MoveOk;
    state.BadWord.clear();
    PrepareWordContext();
    const TilesLaid laid = ScanTilesLaid(board);
    MainWordCheck main;
    int direction = 0;
    bool abandoned = false;
    // Asks the host which letter a blank stands for. Quitting, a stop request, a non-letter or the
    // blank itself gives nullopt; otherwise it returns the lower-case code, the form a blank's
    // letter takes on the board.
    auto chooser = [this]() -> std::optional<Code> {
        host_.ShowHintLine("Select blank tile letter");
        host_.HideMessageLine();
        Sound(Wave4);
        std::optional<Code> letter = host_.ChooseBlankLetter(*this);
        host_.ShowHintLine("");
        if (!letter || StopRequested() || !IsUpperCode(*letter) || *letter == BlankCode) return std::nullopt;
        return ToLowerCode(*letter);
    };
    // An error found while scanning the laid tiles is reported as it stands, and the word checks
    // are skipped.
    if (laid.MoveError != MoveOk) {
        state.MoveError = laid.MoveError;
    } else {
        if (laid.sameRow) {
            main = CheckMainWord(checks_, laid.firstRow, laid.firstCol, laid.lastCol, chooser);
            abandoned = main.abandoned;
        }
        if (!abandoned && laid.sameColumn && main.MoveError == MoveOk && main.mainWord.size() < 2) {
            // CheckMainWord reads along a row, so the board is transposed and the row and column
            // arguments are swapped. The second transpose restores the board before anything else
            // reads it.
            TransposeBoard(board);
            main = CheckMainWord(checks_, laid.firstCol, laid.firstRow, laid.lastRow, chooser);
            TransposeBoard(board);
            abandoned = main.abandoned;
            direction = 1;
        }
        if (abandoned) return;  // the player quit while naming a blank
        state.MoveError = main.MoveError;
        state.BadWord = main.BadWord;
        // An earlier DicAddWord survives a check that produces none.
        if (!main.DicAddWord.empty()) state.DicAddWord = main.DicAddWord;
        // A word touching no existing tile is rejected, with its own error on the first move. A
        // NotOneWord error is kept as it is, and a timeout raises no error because the turn is
        // dropped just below.
        if (!state.TimedOut && !main.connected && state.MoveError != NotOneWord)
            state.MoveError = state.FirstMove ? SingleTileFirst : NotConnected;
    }
    if (state.TimedOut) {
        state.TurnDone = false;
        return;
    }
    if (state.MoveError != MoveOk) {
        ShowMoveError();
    } else {
        const ScoringState& st = checks_.State;
        Move m;
        // The score is the main word plus every cross word. For an across move Row is the tiles'
        // row and Col is main.start, where the check says the word begins. For example, tiles at
        // row 8, columns 5 and 6, extending a word from column 3 give Row 8 and Col 3; a down move
        // takes the mirror case.
        m.Score = st.WordScore + st.CrossTotal;
        m.Value = 0;
        m.Word = main.mainWord;
        m.Direction = direction;
        const int line = direction == 0 ? laid.firstRow : laid.firstCol;
        m.Row = direction == 0 ? line : main.start;
        m.Col = direction == 0 ? main.start : line;
        m.CrossCount = st.CrossCount;
        for (int i = 0; i < st.CrossCount; ++i) m.CrossWords[std::size_t(i)] = st.CrossList[std::size_t(i)];
        // The move on the board now is the one to book, even after a Ctrl+DONE preview of another.
        BestMove = m;
    }
    // With Ctrl held (ScoreOnly), a valid move only shows its score and the turn stays open.
    state.TurnDone = state.MoveError == MoveOk;
    if (state.TurnDone && state.ScoreOnly) {
        ShowMoveScore();
        state.TurnDone = false;
    }
    // Saving is enabled only while the turn is still open.
    host_.SetSaveGameEnabled(!state.TurnDone);
}

// In exchange mode DONE simply ends the turn. Otherwise it checks the laid move, and Ctrl makes
// that check a score preview only.
void Game::Done(bool ctrlHeld) {
    if (state.ExchangeMode) {
        state.TurnDone = true;
        Sound(Wave6);  // PASS, held down through the exchange, comes up too
    } else {
        state.ScoreOnly = ctrlHeld;
        CheckMove();
    }
    Sound(Wave6);
}

// Only tiles laid this turn come back. Subtracting LaidThisTurnOffset restores the rack code, and
// a blank stays a blank because PlaceMoveTiles lays it as BlankCode plus the offset. The tile goes
// into the first empty rack slot; when FindInRack reports 0, meaning no gap, it goes back into the
// bag at the cell ReturnTile reports.
void Game::TakeBackTile(int row, int col) {
    const Code k = board.letter(row, col);
    if (!IsLaidThisTurn(k)) return;
    board.letter(row, col) = EmptyCode;
    host_.PaintSquare(row, col);
    const Code letter = Code(k - LaidThisTurnOffset);
    const int slot = FindInRack(tiles, state.CurrentPlayer, EmptyCode);
    if (slot) {
        tiles.rack(state.CurrentPlayer, slot) = letter;
        host_.PaintRackSlot(slot, letter, true);
        Sound(Wave3);
    } else {
        host_.PaintBagCell(ReturnTile(tiles, random, letter));
        host_.ShowTilesLeft(tiles.BagCount);
        Sound(Wave4);
    }
}

// Sweeps rows and columns 1..BoardSize, taking back every tile laid this turn, and returns whether
// there were any. TakeBackRunning is true only while the sweep runs.
bool Game::TakeBackAll() {
    state.TakeBackRunning = true;
    bool any = false;
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c)
            if (IsLaidThisTurn(board.letter(r, c))) {
                TakeBackTile(r, c);
                any = true;
            }
    state.TakeBackRunning = false;
    return any;
}

// HintsLeft is spent before the hint runs, and the HINT button is hidden once it reaches 0. In
// exchange mode only the sound plays.
void Game::HintPressed() {
    if (!state.ExchangeMode) {
        --state.HintsLeft;
        host_.SetHintVisible(prefs.Options.HintsOn() && state.HintsLeft > 0);
        host_.SetTurnButtonsEnabled(false);
        ShowHint();
        host_.SetTurnButtonsEnabled(true);
    }
    Sound(Wave6);
}

// Clears this turn's tiles, searches for the current player and lays the best move as this-turn
// tiles that the player may keep, move or take back. BestMove is reset after laying, so the hint
// is not booked; DONE rebuilds the move from the board through CheckMove. An empty rack only plays
// a sound.
void Game::ShowHint() {
    host_.SetBoardAndRackEnabled(false);
    TakeBackAll();
    if (RackTileCount(tiles, state.CurrentPlayer) == 0) {
        Sound(Wave5);
    } else {
        ResetBestMove(BestMove);
        state.SearchProgress.clear();
        host_.ShowBestWord("");
        host_.ProcessPendingInput();
        RunSearch(false, false);
        if (!BestMove.Word.Empty()) {
            ShowMoveScore();
        } else {
            state.MoveError = NoWordsFound;
            ShowMoveError();
        }
        PlaceMoveTiles();
        ResetBestMove(BestMove);
    }
    host_.SetBoardAndRackEnabled(true);
}

// With an empty bag PASS ends the turn at once. Otherwise it enters exchange mode, where rack taps
// collect tiles (see RackPress). A PASS during exchange only disables saving; in every other case
// the turn clock stops and this turn's tiles go back.
void Game::Pass() {
    host_.SetSaveGameEnabled(false);
    if (state.ExchangeMode) return;
    if (tiles.BagCount == 0) {
        Sound(Wave6);
        state.TurnDone = true;
    } else {
        state.ExchangeMode = true;
        host_.SetHintVisible(false);
        Message("Click on rack tiles to discard", state.CurrentPlayer, false);
    }
    state.TurnClockRunning = false;
    host_.ShowHintLine("");
    TakeBackAll();
}

// Squares that already hold a letter belong to the word on the board and are skipped. A lower-case
// word letter is laid as BlankCode plus the offset. A stop request leaves the tiles laid so far.
// For a computer in fast play no square or rack is painted and no sound plays.
void Game::PlaceMoveTiles() {
    const bool quiet = prefs.Options.PlayFast() && IsComputer(state.CurrentPlayer);
    for (int i = 0; i < BestMove.Word.size(); ++i) {
        if (StopRequested()) return;
        Code& sq = SquareOf(board, BestMove, i);
        if (sq != EmptyCode) continue;
        const Code x = BestMove.Word[i];
        if (RemoveFromRack(tiles, state.CurrentPlayer, x) == 0) continue;  // not on the rack: never laid
        sq = IsLowerCode(x) ? Code(BlankCode + LaidThisTurnOffset) : Code(x + LaidThisTurnOffset);
        if (!quiet) {
            host_.PaintSquare(BestMove.Direction == 0 ? BestMove.Row : BestMove.Row + i,
                              BestMove.Direction == 0 ? BestMove.Col + i : BestMove.Col);
            Sound(Wave1);
        }
    }
    if (!quiet) PaintCurrentRack();
}

// Writes the word's own codes over this turn's squares, so a laid blank becomes its lower-case
// letter; other squares are untouched. Unless fast play is on, a computer's move waits Pause(500)
// first; in fast play a single sound plays at the end.
void Game::CommitMove() {
    const bool computer = IsComputer(state.CurrentPlayer);
    if (!prefs.Options.PlayFast() && computer) Pause(500);
    for (int i = 0; i < BestMove.Word.size(); ++i) {
        if (StopRequested()) return;
        Code& sq = SquareOf(board, BestMove, i);
        if (!IsLaidThisTurn(sq)) continue;
        sq = BestMove.Word[i];
        host_.PaintSquare(BestMove.Direction == 0 ? BestMove.Row : BestMove.Row + i,
                          BestMove.Direction == 0 ? BestMove.Col + i : BestMove.Col);
    }
    if (prefs.Options.PlayFast() && computer) Sound(Wave1);
}

// --- Tiles in the hand ---

bool Game::RackPress(int slot) {
    // Slots are 1-based, and empty or '.' slots cannot be picked. In exchange mode a tap moves the
    // tile into ExchangeTiles and is refused once as many tiles are chosen as the bag holds (a bag
    // of 3 allows 3). Otherwise the tile is lifted into the drag, with DragCol keeping its slot.
    if (state.Dragging || slot < 1 || slot > RackSize) return false;
    Code& tile = CurrentRack()[std::size_t(slot - 1)];
    if (tile == EmptyCode || tile == '.') return false;
    if (state.ExchangeMode) {
        if (int(state.ExchangeTiles.size()) >= tiles.BagCount) {
            Sound(Wave5);
            return false;
        }
        state.ExchangeTiles.push_back(tile);
        tile = EmptyCode;
        host_.PaintRackSlot(slot, EmptyCode, true);
        Sound(Wave2);
        return true;
    }
    state.Dragging = true;
    state.DragLetter = tile;
    state.DragFrom = DragSource::Rack;
    state.DragRow = 0;
    state.DragCol = slot;
    tile = EmptyCode;
    host_.PaintRackSlot(slot, EmptyCode, true);
    return true;
}

// Only a tile laid this turn can be lifted. The drag remembers its square so ReturnDraggedTile can
// put it back.
bool Game::PickUpFromBoard(int row, int col) {
    if (state.Dragging || row < 1 || row > BoardSize || col < 1 || col > BoardSize) return false;
    const Code k = board.letter(row, col);
    if (!IsLaidThisTurn(k)) return false;
    board.letter(row, col) = EmptyCode;
    host_.PaintSquare(row, col);
    state.Dragging = true;
    state.DragLetter = Code(k - LaidThisTurnOffset);
    state.DragFrom = DragSource::Board;
    state.DragRow = row;
    state.DragCol = col;
    return true;
}

// An empty square takes the dragged tile with the this-turn offset, which ends the drag. In the
// BlankExchange case below the drag goes on carrying a blank and the method returns false, so
// callers treat the drop as not done. Any other occupied square refuses the tile.
bool Game::DropOnBoard(int row, int col) {
    if (!state.Dragging || row < 1 || row > BoardSize || col < 1 || col > BoardSize) return false;
    Code& sq = board.letter(row, col);
    const Code x = state.DragLetter;
    if (sq == EmptyCode) {
        state.Dragging = false;
        sq = Code(x + LaidThisTurnOffset);
        host_.PaintSquare(row, col);
        Sound(Wave1);
        return true;
    }
    if (prefs.Options.BlankExchange() && IsUpperCode(x) && x != BlankCode && sq == ToLowerCode(x)) {
        // The letter takes the blank's place; the blank goes on in the hand.
        sq = x;
        host_.PaintSquare(row, col);
        state.DragLetter = BlankCode;
        return false;
    }
    return false;
}

// Inserts the tile at slot t by sliding tiles toward a gap e. When t is at or left of the origin
// o, the search goes rightward from t first; it then goes leftward. For example, with the rack A B
// _ D E and a drag from slot 3 onto slot 1, e = 3, B moves to 3, A moves to 2 and the tile lands
// in slot 1. A full rack refuses the drop.
bool Game::DropOnRack(int t) {
    if (!state.Dragging || t < 1 || t > RackSize) return false;
    auto& rack = CurrentRack();
    const int o = state.DragFrom == DragSource::Rack ? state.DragCol : t;
    int e = 0;
    if (t <= o)
        for (int k = t; k <= RackSize && !e; ++k)
            if (rack[std::size_t(k - 1)] == EmptyCode) e = k;
    if (!e)
        for (int k = t; k >= 1 && !e; --k)
            if (rack[std::size_t(k - 1)] == EmptyCode) e = k;
    if (!e) return false;
    if (e < t)
        for (int k = e; k < t; ++k) rack[std::size_t(k - 1)] = rack[std::size_t(k)];
    else if (e > t)
        for (int k = e; k > t; --k) rack[std::size_t(k - 1)] = rack[std::size_t(k - 2)];
    for (int k = std::min(e, t); k <= std::max(e, t); ++k) host_.PaintRackSlot(k, rack[std::size_t(k - 1)], true);
    state.Dragging = false;
    rack[std::size_t(t - 1)] = state.DragLetter;
    host_.PaintRackSlot(t, state.DragLetter, true);
    Sound(Wave3);
    return true;
}

// Only an empty cell in 1..BagSize takes the tile, and BagCount goes up by one.
bool Game::DropOnBag(int position) {
    if (!state.Dragging || position < 1 || position > BagSize || tiles.bag(position) != EmptyCode) return false;
    tiles.bag(position) = state.DragLetter;
    ++tiles.BagCount;
    state.Dragging = false;
    host_.PaintBagCell(position);
    host_.ShowTilesLeft(tiles.BagCount);
    return true;
}

// Tries the drop that matches where the tile came from; that drop's own checks decide whether it
// still fits there.
void Game::ReturnDraggedTile() {
    if (!state.Dragging) return;
    switch (state.DragFrom) {
        case DragSource::Board:
            if (DropOnBoard(state.DragRow, state.DragCol)) return;
            break;
        case DragSource::Rack:
            if (DropOnRack(state.DragCol)) return;
            break;
        case DragSource::Bag:
            if (DropOnBag(state.DragCol)) return;
            break;
        case DragSource::None: break;
    }
    // The place it came from is taken (a blank swapped on the board): any rack gap, else the bag.
    if (const int slot = FindInRack(tiles, state.CurrentPlayer, EmptyCode); slot && DropOnRack(slot)) return;
    state.Dragging = false;
    // As a last resort the tile goes into the bag, at the cell ReturnTile picks using the random
    // source.
    host_.PaintBagCell(ReturnTile(tiles, random, state.DragLetter));
}

// Lays up to `most` of the move's missing tiles through the same press-and-drop path a person
// uses. It skips squares past the edge or already filled, and letters not on the rack; a
// lower-case letter is looked up as a blank. Returns the number of tiles laid.
int Game::LayMove(const Move& move, int most) {
    int laid = 0;
    for (int i = 0; i < move.Word.size() && laid < most; ++i) {
        const int r = move.Direction == 0 ? move.Row : move.Row + i;
        const int c = move.Direction == 0 ? move.Col + i : move.Col;
        if (r > BoardSize || c > BoardSize || board.letter(r, c) != EmptyCode) continue;
        const Code x = move.Word[i];
        const int slot = FindInRack(tiles, state.CurrentPlayer, IsLowerCode(x) ? BlankCode : x);
        if (slot && LayTile(slot, r, c)) ++laid;
    }
    return laid;
}

// A refused drop goes through ReturnDraggedTile, so no drag is left open.
bool Game::LayTile(int slot, int row, int col) {
    if (!RackPress(slot)) return false;
    if (DropOnBoard(row, col)) return true;
    ReturnDraggedTile();
    return false;
}

}  // namespace tavrel::engine
