#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/board/board.h"

namespace tavrel::engine {

inline constexpr int SeatCount = 4;
inline constexpr int MaxSeatNameLength = 10;  // characters, not bytes

enum class SeatType : int { None = 1, Computer = 2, Person = 3 };

inline constexpr int MinBias = -2;
inline constexpr int MaxBias = 2;
inline constexpr int MinSkillLevel = 0;
inline constexpr int MaxSkillLevel = 4;

// One seat's set-up. The name is UTF-8.
struct PlayerSettings {
    std::string Name;
    SeatType PlayerType = SeatType::None;
    int WordLengthBias = 0;  // -2..2
    int OpennessBias = 0;    // -2..2
    int SkillLevel = 2;      // 0..4

    bool operator==(const PlayerSettings&) const = default;
};

// The seven game options, in the order of the Options page and of saved games.
inline constexpr int OptionCount = 7;
enum class Option : int {
    SoundEffects,
    PlayFast,
    SeeTiles,
    BlankExchange,
    AutoTile,
    TimeLimit,
    HintsOn
};
inline constexpr std::array<std::string_view, OptionCount> OptionNames = {
    "SoundEffects", "PlayFast", "SeeTiles", "BlankExchange", "AutoTile", "TimeLimit", "HintsOn"};

struct Options {
    std::array<bool, OptionCount> Values = {true, false, true, false, true, false, true};

    bool& operator[](Option o) { return Values[std::size_t(o)]; }
    bool operator[](Option o) const { return Values[std::size_t(o)]; }
    bool& SoundEffects() { return (*this)[Option::SoundEffects]; }
    bool SoundEffects() const { return (*this)[Option::SoundEffects]; }
    bool& PlayFast() { return (*this)[Option::PlayFast]; }
    bool PlayFast() const { return (*this)[Option::PlayFast]; }
    bool& SeeTiles() { return (*this)[Option::SeeTiles]; }
    bool SeeTiles() const { return (*this)[Option::SeeTiles]; }
    bool& BlankExchange() { return (*this)[Option::BlankExchange]; }
    bool BlankExchange() const { return (*this)[Option::BlankExchange]; }
    bool& AutoTile() { return (*this)[Option::AutoTile]; }
    bool AutoTile() const { return (*this)[Option::AutoTile]; }
    bool& TimeLimit() { return (*this)[Option::TimeLimit]; }
    bool TimeLimit() const { return (*this)[Option::TimeLimit]; }
    bool& HintsOn() { return (*this)[Option::HintsOn]; }
    bool HintsOn() const { return (*this)[Option::HintsOn]; }

    bool operator==(const Options&) const = default;
};

// 15 rows of 15 square codes, row 1 first.
using LayoutRows = std::array<std::string, BoardSize>;

LayoutRows DefaultLayoutRows();
// "Player n", Person for seat 1, Computer for seat 2, None for seats 3 and 4; level 2.
PlayerSettings DefaultPlayerSettings(int seat);
std::array<PlayerSettings, SeatCount> DefaultPlayers();

// Everything the preferences file keeps between runs.
struct Preferences {
    std::array<PlayerSettings, SeatCount> Players = DefaultPlayers();  // seat s at s - 1
    engine::Options Options;
    int Dictionary = 0;  // language index 0..6, CurrentLanguage at start-up
    std::string BackgroundFile = "Default";
    bool FullScreen = false;
    LayoutRows BoardLayout = DefaultLayoutRows();

    PlayerSettings& Seat(int s) { return Players[std::size_t(s - 1)]; }
    const PlayerSettings& Seat(int s) const { return Players[std::size_t(s - 1)]; }

    bool operator==(const Preferences&) const = default;
};

// A seat name cut to its first 10 characters (UTF-8 sequences are kept whole), without the
// blanks the cut would leave at its end.
std::string CutSeatName(std::string_view name);
// Brings every value into its range: seat types 1..3, biases -2..2, levels 0..4, language
// 0..6, names to 10 characters, layout rows to 15 codes (a short row ends with the default's;
// blanks at a row's end count as missing, as a file cannot keep them).
void ClampPreferences(Preferences& prefs);

void ApplyBoardLayout(const LayoutRows& rows, Board& board);
LayoutRows BoardLayoutOf(const Board& board);

}  // namespace tavrel::engine
