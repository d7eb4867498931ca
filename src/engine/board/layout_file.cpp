#include "engine/board/layout_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/common/file_io.h"

namespace tavrel::engine {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The first 15 lines, each cut to 15 bytes, gathered as the file streams past so that a huge
// line costs no memory.
struct LayoutLines {
    std::array<std::string, BoardSize> rows;
    int count = 0;
    bool open = false;     // bytes seen since the last line end
    bool afterCr = false;  // a CR just ended a line; an LF next belongs to it

    bool Full() const { return count == BoardSize; }
    void EndLine() {
        ++count;
        open = false;
    }
    void Feed(std::string_view bytes) {
        for (const char b : bytes) {
            if (Full()) return;
            if (afterCr) {
                afterCr = false;
                if (b == '\n') continue;
            }
            if (b == '\r' || b == '\n') {
                afterCr = b == '\r';
                EndLine();
                continue;
            }
            open = true;
            std::string& row = rows[std::size_t(count)];
            if (row.size() < std::size_t(BoardSize)) row += b;
        }
    }
    void Finish() {
        if (open && !Full()) EndLine();
    }
};

Status ReadLayoutLines(const std::string& path, LayoutLines& lines) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return Status::Error("cannot read " + path + ": " + std::strerror(errno));
    char buffer[1 << 14];
    bool first = true;
    std::size_t n;
    while (!lines.Full() && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        std::string_view chunk(buffer, n);
        // An editor may have put a UTF-8 mark in front.
        if (first && chunk.starts_with(Utf8Mark)) chunk.remove_prefix(Utf8Mark.size());
        first = false;
        lines.Feed(chunk);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return Status::Error("cannot read " + path + ": read error");
    lines.Finish();
    return Status::Ok();
}

}  // namespace

Status LoadLayout(const std::string& name, Board& board, LayoutRowLengths& lengths) {
    if (name == DefaultLayoutName || !IsRegularFile(name)) {
        SetDefaultLayout(board);
        lengths.SetFull();
        return Status::Ok();
    }
    LayoutLines lines;
    if (Status s = ReadLayoutLines(name, lines); !s) return s;
    for (int r = 1; r <= BoardSize; ++r) {
        const std::string& row = lines.rows[std::size_t(r - 1)];
        if (r <= lines.count) board.SetSquaresRow(r, row);
        lengths.Length[std::size_t(r - 1)] = r <= lines.count ? int(row.size()) : 0;
    }
    return Status::Ok();
}

std::string LayoutFileText(const Board& board, const LayoutRowLengths& lengths) {
    std::string text;
    // Codes are not checked, so row 1 may begin with the bytes of a UTF-8 mark, which a load
    // would drop; a mark in front keeps them.
    const std::size_t first = std::size_t(std::clamp(lengths.Length[0], 0, BoardSize));
    if (board.SquaresRow(1).substr(0, first).starts_with(Utf8Mark)) text = Utf8Mark;
    for (int r = 1; r <= BoardSize; ++r) {
        const int n = std::clamp(lengths.Length[std::size_t(r - 1)], 0, BoardSize);
        text += board.SquaresRow(r).substr(0, std::size_t(n));
        text += "\r\n";
    }
    return text;
}

Status SaveLayout(const std::string& path, const Board& board, const LayoutRowLengths& lengths) {
    return WriteFileAtomically(path, LayoutFileText(board, lengths));
}

}  // namespace tavrel::engine
