#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board/rack_bag.h"
#include "engine/words/letters.h"
#include "engine/words/word_checks.h"

namespace tavrel::engine {

inline constexpr int HintsPerGame = 4;
inline constexpr int TurnTicks = 240;  // two minutes of half-second ticks
inline constexpr std::string_view PassedText = "--==< PASSED >==--";
inline constexpr std::string_view TimeOutText = "--==< TIME OUT >==--";
inline constexpr std::string_view BestWordCaption = "Best word";

// A seat's part of the game: its score and move list and the texts of its score displays.
struct SeatState {
    std::int32_t Score = 0;
    std::int32_t PassCount = 0;
    std::int32_t BestMoveScore = 0;
    std::vector<std::string> PlayerWordList;  // "score<tab>words", display letters (Latin-1)
    std::string SummaryScore;
    std::string SummaryAverage;
    std::string SummaryBest;
    std::string SummaryBestLabel{BestWordCaption};
};

// Where a dragged tile came from.
enum class DragSource { None = 0, Board = 1, Rack = 2, Bag = 3 };

// The state of a game and of the turn in progress. Stop flags (AbortRequested, QuitRequested)
// and the turn flags (TurnDone, TimedOut, ExchangeMode) may be set by the host between calls.
struct GameState {
    int CurrentLanguage = 0;
    int CurrentPlayer = 1;
    int PlayerCount = 0;
    std::array<SeatState, MaxSeats + 1> Seats;  // 1..4
    bool FirstMove = true;
    std::int32_t HintsLeft = HintsPerGame;
    double GameStartTime = 0;  // days
    bool GameInProgress = false;
    bool AbortRequested = false;
    bool QuitRequested = false;
    bool SolveRunning = false;
    bool ExchangeMode = false;
    std::vector<Code> ExchangeTiles;
    bool TimedOut = false;
    bool TurnClockRunning = false;
    std::int32_t TurnTicksLeft = 0;
    bool GameClockRunning = false;
    std::int32_t MessageTicksLeft = 0;
    int FirstPasser = 0;
    bool GameOver = false;
    bool TurnDone = false;
    bool ScoreOnly = false;
    int MoveError = MoveOk;
    std::string BadWord;
    std::string DicAddWord;        // a word refused by the last check, offered for adding
    std::string SearchProgress;    // the best-word display's text
    bool TakeBackRunning = false;
    // A tile in the hand.
    bool Dragging = false;
    Code DragLetter = 0;
    DragSource DragFrom = DragSource::None;
    int DragRow = 0, DragCol = 0;  // the square, rack slot (DragCol) or bag cell (DragCol) it left

    SeatState& seat(int s) { return Seats[std::size_t(s)]; }
    const SeatState& seat(int s) const { return Seats[std::size_t(s)]; }
};

}  // namespace tavrel::engine
