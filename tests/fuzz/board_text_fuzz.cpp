// The command-line tool's board text against any bytes (the first byte picks the language): a
// refused text leaves the board as it was; an accepted one sets only letters of the language,
// touches no premium square, and prints back as its own 15 board lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board/board_text.h"
#include "fuzz_support.h"

using namespace tavrel::engine;

namespace {

Board StartBoard() {
    Board b;
    b.SetLettersRow(8, "....HOUSe......");
    b.SetLettersRow(9, "......T........");
    EditSquare(b, 1, 1, true);
    return b;
}

// A-Z in every language, as the text format has it; the national letters only where the
// language has tiles for them.
bool IsBoardLetter(Code x, int language) {
    if (x == EmptyCode) return true;
    const Code upper = ToUpperCode(x);
    if (upper >= 'A' && upper <= 'Z') return true;
    return IsUpperCode(upper) && upper != BlankCode &&
           TileCounts[std::size_t(language)][std::size_t(LetterIndex(upper))] > 0;
}

// The text's board lines: neither empty nor a comment, without their line ends.
std::string BoardLines(std::string_view text) {
    std::string out;
    while (true) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty() && line[0] != '#') (out += line) += '\n';
        if (end == std::string_view::npos) return out;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int language = data[0] % LanguageCount;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const Board start = StartBoard();
    Board board = start;
    const Status status = ParseBoardText(text, language, board);
    FUZZ_CHECK(board.BoardSquares == start.BoardSquares);
    if (!status) {
        FUZZ_CHECK(!status.message().empty());
        FUZZ_CHECK(board.BoardLetters == start.BoardLetters);
        return 0;
    }
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c)
            FUZZ_CHECK(IsBoardLetter(board.letter(r, c), language));
    FUZZ_CHECK(board.BoardLetters[0] == start.BoardLetters[0] &&
               board.BoardLetters[BoardSize + 1] == start.BoardLetters[BoardSize + 1]);
    for (int r = 1; r <= BoardSize; ++r)
        FUZZ_CHECK(board.letter(r, 0) == EmptyCode && board.letter(r, BoardSize + 1) == EmptyCode);

    const std::string printed = BoardToText(board, language);
    FUZZ_CHECK(printed == BoardLines(text));
    Board again;
    FUZZ_CHECK(ParseBoardText(printed, language, again).ok());
    FUZZ_CHECK(again.BoardLetters == board.BoardLetters);
    return 0;
}
