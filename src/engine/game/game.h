#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/board/board.h"
#include "engine/board/rack_bag.h"
#include "engine/common/random.h"
#include "engine/common/status.h"
#include "engine/game/folders.h"
#include "engine/game/game_host.h"
#include "engine/game/game_state.h"
#include "engine/game/settings.h"
#include "engine/words/move_search.h"
#include "engine/words/word_checks.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

// One game and everything it owns: the dictionary, the board, racks and bag, the players'
// settings and options, the state of play. The turn flow talks to the screen only through
// the host. Several games can live side by side.
class Game {
public:
    explicit Game(GameHost& host, std::uint64_t seed = 1);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    WordTree tree;
    Board board;
    Tiles tiles;
    Preferences prefs;  // seats and options in use
    GameState state;
    Move BestMove;
    Random random;
    LanguageTable languages = DefaultLanguageTable();
    std::string DataFolder;
    // A new game reseeds the random source from the clock, unless a seed is fixed here (the
    // command-line tool and the tests replay games this way).
    std::optional<std::uint64_t> fixedSeed;
    SearchKind searchKind = SearchKind::Fast;

    // --- The dictionary of the current language ---
    Status LoadDictionary();

    // --- Turn flow ---
    void StartGame();
    void ChooseStarter();
    void ResetGame();
    void PlayGame();
    void NextPlayer();
    void EndTurn();
    void FinalScoring(bool wentOut);
    // The 500 ms tick: message timeout, game clock, a Person's turn countdown.
    void Tick(bool windowMinimized);
    bool StopRequested() const { return state.AbortRequested || state.QuitRequested; }
    // At the start of a Computer's turn with BlankExchange on: blanks on the board are swapped
    // for the Computer's tiles of their letters.
    void BlankExchangeByComputer();

    // --- A Person's move ---
    void CheckMove();
    void Done(bool ctrlHeld);
    void HintPressed();
    void ShowHint();
    void Pass();
    void TakeBackTile(int row, int col);
    bool TakeBackAll();
    void PlaceMoveTiles();
    void CommitMove();
    void ShowMoveError();
    void ShowMoveScore();

    // --- Tiles in the hand ---
    // A press on a rack slot: picks the tile up, or in an exchange picks it for the bag.
    bool RackPress(int slot);
    bool PickUpFromBoard(int row, int col);
    bool DropOnBoard(int row, int col);
    bool DropOnRack(int slot);
    bool DropOnBag(int position);
    // The tile goes back to where the drag started.
    void ReturnDraggedTile();
    // Picks up the tile of a rack slot and lays it on a square; false (and the tile back) when
    // either refuses.
    bool LayTile(int slot, int row, int col);
    // Lays up to `most` new tiles of a move from the current rack, one by one as a Person
    // would; returns how many were laid.
    int LayMove(const Move& move, int most = RackSize);
    // A click on a face-down bag tile while a Person draws by hand.
    bool PickFromBag(int position);

    // --- Helpers ---
    const PlayerSettings& Player(int seat) const { return prefs.Seat(seat); }
    bool IsComputer(int seat) const { return Player(seat).PlayerType == SeatType::Computer; }
    bool IsPerson(int seat) const { return Player(seat).PlayerType == SeatType::Person; }
    bool IsOccupied(int seat) const { return Player(seat).PlayerType != SeatType::None; }
    int CountPlayers() const;
    Tiles::RackSlots& CurrentRack() { return tiles.Rack[std::size_t(state.CurrentPlayer)]; }
    // The best move for the current seat as a hint would find it (ranked by score alone);
    // BestMove is left reset, as after a hint.
    Move SearchHint();
    // The move list line of a scoring move.
    std::string MoveListLine(const Move& move) const;
    std::string MoveText(const Move& move) const;  // ShowMoveScore's text (Latin-1)

    MoveSearch& Search() { return search_; }
    GameHost& Host() { return host_; }

private:
    void ComputerTurn();
    void WaitForPersonMove();
    void TopUpRack(int seat, bool endSound);
    void UpdateScoreDisplays();
    void UpdateBestMove();
    void RunSearch(bool computer, bool skillCutOff);
    void PrepareWordContext();
    void Message(const std::string& latin1, int seat, bool error, int ticks = 10);
    void Sound(std::string_view name);
    void Pause(int ms) { host_.PauseWithMessages(ms); }
    void AddListLine(int seat, const std::string& latin1);
    void PaintCurrentRack();

    GameHost& host_;
    WordContext ctx_;
    WordChecks checks_;
    MoveSearch search_;
    RackLetterSet rackLetters_;
    int starterPickSlot_ = 0;  // while choosing the starter by hand: the slot a pick goes to
};

// "hh:mm:ss" of a span of days.
std::string ClockText(double days);

}  // namespace tavrel::engine
