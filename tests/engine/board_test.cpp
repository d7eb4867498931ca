/*
 * Checks the board helpers: transposing swaps rows with columns and a second transpose restores
 * letters and squares, clearing blanks every row, and EditSquare changes a square together with
 * all its mirror positions and steps it through a fixed cycle of codes.
 */
#include "engine/board/board.h"

#include <gtest/gtest.h>

#include <set>

namespace tavrel::engine {
namespace {

TEST(Board, TransposeMovesAcrossToDownAndBack) {
    Board b;
    // WORD fills columns 5..8 of row 3, so after the transpose it reads down column 3 in rows
    // 5..8, and (3,5) is empty.
    b.SetLettersRow(3, "    WORD       ");
    const Board before = b;
    TransposeBoard(b);
    EXPECT_EQ(b.letter(5, 3), 'W');
    EXPECT_EQ(b.letter(8, 3), 'D');
    EXPECT_EQ(b.letter(3, 5), ' ');
    TransposeBoard(b);
    EXPECT_EQ(b.BoardLetters, before.BoardLetters);
    EXPECT_EQ(b.BoardSquares, before.BoardSquares);
    ClearBoardLetters(b);
    for (int r = 1; r <= BoardSize; ++r) EXPECT_EQ(b.LettersRow(r), std::string(15, ' '));
}

TEST(Board, EditSquareKeepsTheEightSymmetries) {
    Board b;
    const Board before = b;
    EditSquare(b, 2, 6, false);
    // Reflecting (2,6) across row 8 and column 8 gives rows and columns 2↔14 and 6↔10; swapping
    // row with column gives the other four of the eight.
    const std::set<std::pair<int, int>> mirrors = {{2, 6},  {2, 10}, {14, 6}, {14, 10},
                                                   {6, 2},  {6, 14}, {10, 2}, {10, 14}};
    // Every square outside the mirror set must keep its old code, which shows the edit touches
    // only those eight.
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c)
            EXPECT_EQ(b.square(r, c), mirrors.count({r, c}) ? '3' : before.square(r, c)) << r << c;

    // A plain click cycles 0..4 off the centre and 5..9 at it; a reset sets none.
    Board cyc;
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        seen += char(cyc.square(1, 2));
        EditSquare(cyc, 1, 2, false);
    }
    EXPECT_EQ(seen, "012340");
    EXPECT_EQ(cyc.square(8, 8), '8');
    EditSquare(cyc, 8, 8, false);
    EXPECT_EQ(cyc.square(8, 8), '9');
    EditSquare(cyc, 8, 8, false);
    EXPECT_EQ(cyc.square(8, 8), '5');
    EditSquare(cyc, 1, 1, true);
    for (auto [r, c] : {std::pair{1, 1}, {1, 15}, {15, 1}, {15, 15}}) EXPECT_EQ(cyc.square(r, c), '0');
    // A start code or stray byte away from the centre goes to none.
    cyc.square(3, 4) = '7';
    EditSquare(cyc, 3, 4, false);
    EXPECT_EQ(cyc.square(4, 3), '0');
    cyc.square(3, 4) = 0xFF;
    EditSquare(cyc, 3, 4, false);
    EXPECT_EQ(cyc.square(3, 4), '0');
    EditSquare(cyc, 0, 4, false);  // off the board: nothing
    EditSquare(cyc, 4, 16, false);
}

}  // namespace
}  // namespace tavrel::engine
