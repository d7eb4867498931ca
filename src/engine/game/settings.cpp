/*
 * Builds the default set-up (layout rows and seat settings) and brings loaded or edited
 * Preferences back into range. CutSeatName serves ClampPreferences, and both trim blanks a cut
 * leaves at the end. ApplyBoardLayout and BoardLayoutOf copy the layout rows to and from a Board,
 * whose rows count from 1 while LayoutRows counts from 0.
 */
#include "engine/game/settings.h"

#include <algorithm>

#include "engine/words/letters.h"

namespace tavrel::engine {

LayoutRows DefaultLayoutRows() {
    LayoutRows rows;
    for (int r = 0; r < BoardSize; ++r)
        rows[std::size_t(r)] = std::string(DefaultLayout[std::size_t(r)]);
    return rows;
}

PlayerSettings DefaultPlayerSettings(int seat) {
    PlayerSettings p;
    p.Name = "Player " + std::to_string(seat);
    p.PlayerType = seat == 1 ? SeatType::Person : seat == 2 ? SeatType::Computer : SeatType::None;
    return p;
}

std::array<PlayerSettings, SeatCount> DefaultPlayers() {
    std::array<PlayerSettings, SeatCount> players;
    for (int s = 1; s <= SeatCount; ++s) players[std::size_t(s - 1)] = DefaultPlayerSettings(s);
    return players;
}

// A character is counted at each byte that is not a UTF-8 continuation byte (10xxxxxx), so the cut
// falls only before a lead byte. Example: in "Ñandú Ave X" the eleventh character, X, starts at
// byte 12, so the cut keeps "Ñandú Ave " and the trim leaves "Ñandú Ave" (9 characters, 11 bytes).
std::string CutSeatName(std::string_view name) {
    int characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
        if (!continuation && ++characters > MaxSeatNameLength) {
            // A blank the cut leaves at the end could not be kept: the file trims values.
            std::string_view cut = name.substr(0, i);
            while (cut.ends_with(' ') || cut.ends_with('\t')) cut.remove_suffix(1);
            return std::string(cut);
        }
    }
    return std::string(name);
}

void ClampPreferences(Preferences& prefs) {
    for (PlayerSettings& p : prefs.Players) {
        p.Name = CutSeatName(p.Name);
        // Clamped on the int value, so a stray 0 becomes None and a 7 becomes Person.
        p.PlayerType =
            SeatType(std::clamp(int(p.PlayerType), int(SeatType::None), int(SeatType::Person)));
        p.WordLengthBias = std::clamp(p.WordLengthBias, MinBias, MaxBias);
        p.OpennessBias = std::clamp(p.OpennessBias, MinBias, MaxBias);
        p.SkillLevel = std::clamp(p.SkillLevel, MinSkillLevel, MaxSkillLevel);
    }
    prefs.Dictionary = std::clamp(prefs.Dictionary, 0, LanguageCount - 1);
    for (int r = 0; r < BoardSize; ++r) {
        std::string& row = prefs.BoardLayout[std::size_t(r)];
        if (row.size() > std::size_t(BoardSize)) row.resize(BoardSize);
        // The preferences file trims values: blanks a cut leaves at the end would not come back.
        while (row.ends_with(' ') || row.ends_with('\t')) row.pop_back();
        // Example: a row of 12 codes keeps them and takes codes 12 to 14 (from 0) of the default
        // row; a row of 20 keeps its first 15.
        if (row.size() < std::size_t(BoardSize))
            row += DefaultLayout[std::size_t(r)].substr(row.size());
    }
}

void ApplyBoardLayout(const LayoutRows& rows, Board& board) {
    for (int r = 1; r <= BoardSize; ++r) board.SetSquaresRow(r, rows[std::size_t(r - 1)]);
}

LayoutRows BoardLayoutOf(const Board& board) {
    LayoutRows rows;
    for (int r = 1; r <= BoardSize; ++r)
        rows[std::size_t(r - 1)] = std::string(board.SquaresRow(r));
    return rows;
}

}  // namespace tavrel::engine
