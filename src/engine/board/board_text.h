#pragma once

#include <string>
#include <string_view>

#include "engine/board/board.h"
#include "engine/common/status.h"

namespace tavrel::engine {

// The board as text (UTF-8): 15 lines of 15 characters, row 1 first; '.' an empty square,
// an upper-case letter (A-Z and the language's own letters such as Ä or Ñ) a tile, lower case
// a blank standing for that letter. Lines starting with '#' are comments; blank lines are
// skipped. Only the letters layer is read; on error `board` is left untouched.
Status ParseBoardText(std::string_view text, int language, Board& board);

// The letters layer in the same form (a tile of this turn shows as its letter).
std::string BoardToText(const Board& board, int language);

}  // namespace tavrel::engine
