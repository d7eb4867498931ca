// The board layout reader against any file: each of the first 15 lines sets the first columns
// of its row (at most 15), the rest of the board stays as it was, a save writes each row with as
// many codes as its line gave, and loading that save over the same board changes nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board/layout_file.h"
#include "fuzz_support.h"

using namespace tavrel::engine;
using tavrel::fuzz::ScratchPath;
using tavrel::fuzz::WriteBytes;

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The board before the load: codes no line of the default layout has, and lengths a load must
// replace.
Board StartBoard() {
    Board b;
    for (int r = 1; r <= BoardSize; ++r) b.SetSquaresRow(r, "598765432198765");
    return b;
}

// The lines of a layout file: CR LF, LF or CR ends one; a UTF-8 mark before the first is none.
std::array<std::string, BoardSize> Lines(std::string_view text, int& count) {
    std::array<std::string, BoardSize> lines;
    if (text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());
    count = 0;
    while (!text.empty() && count < BoardSize) {
        const auto end = text.find_first_of("\r\n");
        lines[std::size_t(count++)] = std::string(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = ScratchPath("layout.vy3");
    WriteBytes(path, input);

    const Board start = StartBoard();
    Board board = start;
    LayoutRowLengths lengths;
    lengths.Length.fill(7);
    FUZZ_CHECK(LoadLayout(path, board, lengths).ok());
    FUZZ_CHECK(board.BoardLetters == start.BoardLetters);

    int count = 0;
    const auto lines = Lines(input, count);
    std::string expected;
    for (int r = 1; r <= BoardSize; ++r) {
        const std::size_t i = std::size_t(r - 1);
        const std::string_view line = r <= count ? std::string_view(lines[i]) : std::string_view();
        const std::size_t n = std::min(line.size(), std::size_t(BoardSize));
        FUZZ_CHECK(lengths.Length[i] == int(n));
        FUZZ_CHECK(board.SquaresRow(r).substr(0, n) == line.substr(0, n));
        FUZZ_CHECK(board.SquaresRow(r).substr(n) == start.SquaresRow(r).substr(n));
        expected += std::string(line.substr(0, n)) + "\r\n";
    }
    // Row 1 beginning with the bytes of a UTF-8 mark is saved behind a mark of its own.
    if (count > 0 && std::string_view(lines[0]).substr(0, BoardSize).starts_with(Utf8Mark))
        expected.insert(0, Utf8Mark);
    const std::string saved = LayoutFileText(board, lengths);
    FUZZ_CHECK(saved == expected);

    // The saved file read over the board it came from gives that board and those lengths back.
    WriteBytes(path, saved);
    Board again = board;
    LayoutRowLengths againLengths;
    FUZZ_CHECK(LoadLayout(path, again, againLengths).ok());
    FUZZ_CHECK(again.BoardSquares == board.BoardSquares);
    FUZZ_CHECK(againLengths.Length == lengths.Length);
    return 0;
}
