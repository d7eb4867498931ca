#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/rack_bag.h"
#include "engine/words/letters.h"
#include "engine/words/word_checks.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

struct Move;
struct SearchLineEntry;

// A candidate found on a line, kept until it is handed to OfferMove in the search order.
struct RecordedCandidate {
    std::int32_t score = 0;
    std::int32_t value = 0;
    ShortWord word;
    std::uint8_t start = 0;
};

// What the fast search knows of one square of the line it walks.
struct FastSquare {
    bool hasCross = false;         // a tile above or below: a new tile here forms a cross word
    std::int16_t crossOthers = 0;  // value of the cross word's other letters
    std::uint8_t crossLength = 0;
    std::uint8_t crossLetterMult = 1, crossWordMult = 1;
    std::uint8_t mainLetterMult = 1, mainWordMult = 1;
    std::int8_t threat = 0;
    std::int8_t boardValue = 0;    // a tile's value in the main word
    ShortWord above, below;        // the cross word's other letters, as on the board
    std::uint32_t crossLetters = 0;  // letters (LetterBit) whose cross word is a word
    std::array<std::uint8_t, 256> crossState{};  // other codes: 0 not known, 1 a word, 2 not
};

// Everything of one search that stays fixed while the lines are walked.
struct FastShared {
    const WordTree* tree = nullptr;
    std::array<Board::Layer, 2> letters;  // the board as it lies, and transposed
    const Board::Layer* squares = nullptr;
    int language = 0;
    bool firstMove = false;
    bool computer = false;
    int lengthBias = 0, opennessBias = 0;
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
    ShortWord distinct;                 // the rack's distinct letters
};

// The line being walked.
struct FastLane {
    int orientation = 0;
    int row = 0;
    std::array<Code, BoardSize + 2> line{};
    std::array<FastSquare, BoardSize + 2> squares{};
    std::array<int, BoardSize + 2> anchorAfter{};
    // Letters a word may have on each linking square (a superset; other codes always pass).
    std::array<std::uint32_t, BoardSize + 2> anchorLetters{};
    std::array<std::uint8_t, 256> realCount{};
    std::int64_t steps = 0;
};

// The fast walk over the lines of one search.
class FastSearch {
public:
    void Prepare(const WordTree& tree, const Board& board, const WordContext& ctx, const RackLetterSet& rack,
                 bool computer);
    // Walks the lines of `order` one by one, handing each line's candidates, in order, to
    // `replay`, which returns false to end the search. Returns the tree steps taken.
    std::int64_t Run(const std::array<SearchLineEntry, 30>& order,
                     const std::function<bool(int, const std::vector<RecordedCandidate>&)>& replay);
    // The full move of a candidate found on line `row` of `orientation`.
    Move Build(const RecordedCandidate& c, int row, int orientation) const;

private:
    void SearchLine(int index, FastLane& lane);

    FastShared shared_;
    FastLane lane_;
    std::vector<RecordedCandidate> found_;
    const std::array<SearchLineEntry, 30>* order_ = nullptr;
};

}  // namespace tavrel::engine
