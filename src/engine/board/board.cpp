/*
 * Fills and edits the two layers of a Board. The constructor empties the letters, sets every
 * square to '0' and lays the default premiums over rows 1..15, so the frame stays '0'. The row
 * setters copy up to 15 characters into columns 1..15. EditSquare advances one square's premium
 * code and writes it to the square's mirror squares across both axes and the diagonal.
 */
#include "engine/board/board.h"

#include <utility>

namespace tavrel::engine {

Board::Board() {
    for (auto& row : BoardLetters) row.fill(EmptyCode);
    for (auto& row : BoardSquares) row.fill('0');
    SetDefaultLayout(*this);
}

void Board::SetLettersRow(int r, std::string_view line) {
    for (int c = 1; c <= BoardSize && c <= int(line.size()); ++c) letter(r, c) = Code(line[std::size_t(c - 1)]);
}

void Board::SetSquaresRow(int r, std::string_view line) {
    for (int c = 1; c <= BoardSize && c <= int(line.size()); ++c) square(r, c) = Code(line[std::size_t(c - 1)]);
}

void TransposeBoard(Board& board) {
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = r + 1; c <= BoardSize; ++c) std::swap(board.letter(r, c), board.letter(c, r));
}

void ClearBoardLetters(Board& board) {
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c) board.letter(r, c) = EmptyCode;
}

void SetDefaultLayout(Board& board) {
    for (int r = 1; r <= BoardSize; ++r) board.SetSquaresRow(r, DefaultLayout[std::size_t(r - 1)]);
}

void EditSquare(Board& board, int r, int c, bool reset) {
    if (r < 1 || r > BoardSize || c < 1 || c > BoardSize) return;
    // The code is advanced by one and wrapped. Off the centre, '2' becomes '3', while '4' becomes
    // '5', which is out of range and gives '0'. At the centre, the cycle runs '5'..'9' and the
    // step after '9' returns to '5'.
    Code x = Code(board.square(r, c) + 1);
    if (r == CentreSquare && c == CentreSquare) {
        if (reset || x < '6' || x > '9') x = '5';
    } else if (reset || x < '1' || x > '4') {  // stray bytes from a file land on none too
        x = '0';
    }
    const int rr = BoardSize + 1 - r;
    const int cc = BoardSize + 1 - c;
    // The four corner reflections, each also written transposed, give up to eight squares. On the
    // diagonal or on the middle row or column some of them coincide.
    for (auto [a, b] : {std::pair{r, c}, {r, cc}, {rr, c}, {rr, cc}}) {
        board.square(a, b) = x;
        board.square(b, a) = x;
    }
}

}  // namespace tavrel::engine
