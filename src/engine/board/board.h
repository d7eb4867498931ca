#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/words/letters.h"

namespace tavrel::engine {

inline constexpr int BoardSize = 15;
inline constexpr int CentreSquare = 8;

// The premium layout used when no other is given, row 1 first.
inline constexpr std::array<std::string_view, BoardSize> DefaultLayout = {
    "400100040001004", "030002000200030", "003000101000300", "100300010003001",
    "000030000030000", "020002000200020", "001000101000100", "400100080001004",
    "001000101000100", "020002000200020", "000030000030000", "100300010003001",
    "003000101000300", "030002000200030", "400100040001004",
};

// The two 15 x 15 layers. Rows and columns run 1..15; row and column 0 and 16 are a frame of
// spaces (letters) and '0' (squares) so that neighbour tests need no bounds checks.
struct Board {
    using Layer = std::array<std::array<Code, BoardSize + 2>, BoardSize + 2>;
    Layer BoardLetters;
    Layer BoardSquares;

    Board();

    Code& letter(int r, int c) { return BoardLetters[std::size_t(r)][std::size_t(c)]; }
    Code letter(int r, int c) const { return BoardLetters[std::size_t(r)][std::size_t(c)]; }
    Code& square(int r, int c) { return BoardSquares[std::size_t(r)][std::size_t(c)]; }
    Code square(int r, int c) const { return BoardSquares[std::size_t(r)][std::size_t(c)]; }

    // Row r of the letters as a 15-character line (column 1 first).
    std::string_view LettersRow(int r) const {
        return {reinterpret_cast<const char*>(&BoardLetters[std::size_t(r)][1]), BoardSize};
    }
    std::string_view SquaresRow(int r) const {
        return {reinterpret_cast<const char*>(&BoardSquares[std::size_t(r)][1]), BoardSize};
    }
    // Sets row r from a line; characters past 15 are ignored, missing ones left as they were.
    void SetLettersRow(int r, std::string_view line);
    void SetSquaresRow(int r, std::string_view line);
};

// A square holding nothing at all.
constexpr bool IsEmptySquare(Code x) { return x == EmptyCode; }
// A tile laid during the current turn (its upper code + 64).
constexpr bool IsLaidThisTurn(Code x) { return x >= 125 && x <= 154; }
// A square that takes a new tile in a move: empty, or a tile of this turn.
constexpr bool TakesNewTile(Code x) { return x == EmptyCode || IsLaidThisTurn(x); }

void TransposeBoard(Board& board);
void ClearBoardLetters(Board& board);
void SetDefaultLayout(Board& board);
// The layout editor's click on (r, c): cycles the premium of the square and its seven mirror
// squares; `reset` sets them to none (the start square at the centre).
void EditSquare(Board& board, int r, int c, bool reset);

}  // namespace tavrel::engine
