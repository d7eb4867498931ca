#pragma once

#include <array>
#include <cstdint>

#include "engine/board/board.h"
#include "engine/words/letters.h"

namespace tavrel::engine {

// What the fast search knows of one square of the line it walks.
struct FastSquare {
    bool hasCross = false;     // a tile above or below: a new tile here forms a cross word
    std::int16_t crossOthers = 0;  // value of the cross word's other letters
    std::uint8_t crossLength = 0;
    std::uint8_t crossLetterMult = 1, crossWordMult = 1;
    std::uint8_t mainLetterMult = 1, mainWordMult = 1;
    std::int8_t threat = 0;
    std::int8_t boardValue = 0;  // a tile's value in the main word
    ShortWord above, below;      // the cross word's other letters, as on the board
    std::array<std::uint8_t, 256> crossState{};  // per letter: 0 not known, 1 a word, 2 not
    std::uint32_t crossLetters = ~0u;  // letters (LetterBit) whose cross word is a word
};

struct FastSearchData {
    std::array<Board::Layer, 2> letters;  // the board as it lies, and transposed
    std::array<std::int8_t, 256> valueOf{};
    std::array<std::int8_t, 256> tileUseOf{};
    // The rack: real tiles counted by code, blanks by position (which blank a letter takes
    // decides whether a later national letter can still have one).
    std::array<std::uint8_t, 256> realCount{};
    int blanks = 0;
    std::array<bool, 64> blankReach{};  // codes below '@': no rack tile lies between it and '@'
    std::uint32_t nationalReach = 0;    // the national letters a first free blank can stand for
    std::uint32_t placeable = 0;        // every letter a tile of this rack can be laid as
    std::uint32_t rackBits = 0;         // letters of the rack's real tiles
    int rackSize = 0;
    // The line being walked.
    int orientation = 0;
    int row = 0;
    std::array<Code, BoardSize + 2> line{};
    std::array<FastSquare, BoardSize + 2> squares{};
    std::array<int, BoardSize + 2> anchorAfter{};
};

}  // namespace tavrel::engine
