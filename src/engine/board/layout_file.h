#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/board/board.h"
#include "engine/common/status.h"

namespace tavrel::engine {

inline constexpr std::string_view DefaultLayoutName = "Default";

// How many codes of each row the last layout load gave it; a save writes only that many, so a
// file of 10 lines saved again has five empty lines. Every other way of setting the layout
// (default, preferences, saved game) gives full rows: call SetFull().
struct LayoutRowLengths {
    std::array<int, BoardSize> Length;
    LayoutRowLengths() { SetFull(); }
    void SetFull() { Length.fill(BoardSize); }
};

// Sets the board's square codes from a layout file: up to 15 codes from each of the first 15
// lines (CR LF or LF), a short line setting only its first columns, rows past the end of the
// file left as they were. "Default", or a name that is no file, gives DefaultLayout. The codes
// are not checked. A file that cannot be read is an error and changes nothing.
Status LoadLayout(const std::string& name, Board& board, LayoutRowLengths& lengths);

// The file's bytes for the board's layout: each row's remembered codes and CR LF. When row 1
// begins with the bytes of a UTF-8 mark, a mark goes in front, so that a load gives them back.
std::string LayoutFileText(const Board& board, const LayoutRowLengths& lengths);
// Writes the layout file through a temporary file, so a failure leaves an old file intact.
Status SaveLayout(const std::string& path, const Board& board, const LayoutRowLengths& lengths);

}  // namespace tavrel::engine
