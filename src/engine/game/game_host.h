#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/words/letters.h"

namespace tavrel::engine {

class Game;

// Sounds by name: a tile laid, an exchange pick, a tile into a rack, tiles into the bag (and the
// blank letter prompt), a refusal, a button released.
inline constexpr std::string_view Wave1 = "WAVE1";
inline constexpr std::string_view Wave2 = "WAVE2";
inline constexpr std::string_view Wave3 = "WAVE3";
inline constexpr std::string_view Wave4 = "WAVE4";
inline constexpr std::string_view Wave5 = "WAVE5";
inline constexpr std::string_view Wave6 = "WAVE6";

// Everything the game asks of the screen, the speaker and the person at it. The window waits
// with its event loop running (so its handlers can set the game's stop flags); tests and the
// command-line tool answer at once. Texts are UTF-8. Defaults do nothing.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Time, as days (with fractions) since some fixed moment; the game clock runs on it.
    virtual double Now() = 0;
    // A pause of `ms` milliseconds that keeps the window live.
    virtual void PauseWithMessages(int /*ms*/) {}
    // Lets the window handle pending input (between the lines of a Computer's search).
    virtual void ProcessPendingInput() {}
    // `wait`: return when the sound has played.
    virtual void PlaySoundEffect(std::string_view /*name*/, bool /*wait*/) {}

    // The message line: in the colour of `seat` (1..4), or red when `error`. Empty hides it.
    virtual void ShowMessageLine(const std::string& /*text*/, int /*seat*/, bool /*error*/) {}
    virtual void HideMessageLine() {}

    virtual void PaintSquare(int /*row*/, int /*col*/) {}
    virtual void RepaintBoard() {}
    // One slot of the rack on screen (the current seat's) holding `code`; `updatePage` also
    // paints the seat's player page.
    virtual void PaintRackSlot(int /*slot*/, Code /*code*/, bool /*updatePage*/) {}
    // The whole rack on screen in the colour of `seat`, or grey for seat 0.
    virtual void PaintRack(int /*seat*/) {}
    // The rack on screen shown empty, the data untouched (before the game starts).
    virtual void PaintRackEmpty() {}
    virtual void PaintBagCell(int /*position*/) {}
    virtual void PaintBag() {}

    virtual void ShowTilesLeft(int /*count*/) {}
    virtual void ShowGameClock(const std::string& /*text*/) {}
    virtual void ShowBestWord(const std::string& /*text*/) {}
    virtual void ShowHintLine(const std::string& /*text*/) {}
    // A seat's score displays (summary score, average, best) changed.
    virtual void ShowScores(int /*seat*/) {}
    virtual void ClearMoveList(int /*seat*/) {}
    virtual void AddMoveListLine(int /*seat*/, const std::string& /*line*/) {}

    // Controls the turn flow switches (the window decides what each means on screen).
    virtual void SetTurnButtonsEnabled(bool /*on*/) {}
    virtual void SetSetupControlsEnabled(bool /*on*/) {}
    virtual void SetBoardAndRackEnabled(bool /*on*/) {}
    virtual void SetTileBagEnabled(bool /*on*/) {}
    virtual void SetSaveGameEnabled(bool /*on*/) {}
    virtual void SetGameRunning(bool /*running*/) {}  // START/ABORT, load buttons, turn buttons shown
    virtual void SetHintVisible(bool /*visible*/) {}
    virtual void ShowTileBagPage() {}

    // Waits for a Person's move: returns once the game's TurnDone, TimedOut or a stop flag is
    // set. The window's mouse and button handlers act on the game meanwhile.
    virtual void WaitForPersonMove(Game& game) = 0;
    // Waits while a Person picks face-down tiles from the bag into `seat`'s rack (automatic
    // drawing off); returns when the rack is full, the bag empty, a stop flag set, or automatic
    // drawing switched on. The window's bag clicks call Game::PickFromBag meanwhile.
    virtual void WaitForBagPicks(Game& game, int seat) = 0;
    // Waits until no tile is being dragged.
    virtual void WaitForDragEnd(Game& /*game*/) {}
    // The letter a blank laid this turn stands for (an upper code), or nothing when the
    // player quits meanwhile.
    virtual std::optional<Code> ChooseBlankLetter(Game& game) = 0;
    // The program is to end (the player closed it during a game).
    virtual void Terminate() {}
    // Each turn of PlayGame begins and ends here (tools that watch or save games hook in).
    virtual void TurnStarting(Game& /*game*/) {}
    virtual void TurnEnded(Game& /*game*/) {}
};

}  // namespace tavrel::engine
