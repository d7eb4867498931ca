/*
 * Reads and writes the letters layer of a board as text. ParseBoardText walks the text line by
 * line, skipping blank lines and '#' lines. It needs exactly 15 rows of 15 characters, converts
 * each row from UTF-8 to Latin-1 and maps each character to a letter code of the language. The
 * codes go into a scratch copy, whose letters replace board's only after all 15 rows have passed.
 * BoardToText writes one line per row the other way.
 */
#include "engine/board/board_text.h"

#include <vector>

namespace tavrel::engine {

Status ParseBoardText(std::string_view text, int language, Board& board) {
    Board scratch = board;
    int row = 0;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With <= a last line lacking a newline is still read. Text ending in '\n' gives one final
    // empty line, which is skipped, and pos = size + 1 then ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (row == BoardSize) return Status::Error(where + "more than 15 board rows");
        auto latin1 = Utf8ToLatin1(line);
        if (!latin1) return Status::Error(where + "not valid UTF-8 text of Latin letters");
        if (latin1->size() != std::size_t(BoardSize))
            return Status::Error(where + "a row needs 15 squares, found " + std::to_string(latin1->size()));
        ++row;
        for (int c = 1; c <= BoardSize; ++c) {
            const char ch = (*latin1)[std::size_t(c - 1)];
            if (ch == '.') {
                scratch.letter(row, c) = EmptyCode;
                continue;
            }
            auto code = ParseDisplayWord(Latin1ToUtf8(std::string_view(&ch, 1)), language);
            // A character is accepted only if it maps to one code that is upper or lower case and
            // is not BlankCode itself, so a blank must stand for a letter.
            if (!code || code->size() != 1 || !(IsUpperCode(Code((*code)[0])) || IsLowerCode(Code((*code)[0]))) ||
                Code((*code)[0]) == BlankCode)
                return Status::Error(where + "column " + std::to_string(c) +
                                     ": not a letter of this language or '.'");
            scratch.letter(row, c) = Code((*code)[0]);
        }
    }
    if (row < BoardSize)
        return Status::Error("line " + std::to_string(lineNumber) + ": only " + std::to_string(row) +
                             " of 15 board rows");
    board.BoardLetters = scratch.BoardLetters;
    return Status::Ok();
}

std::string BoardToText(const Board& board, int language) {
    std::string out;
    for (int r = 1; r <= BoardSize; ++r) {
        std::string row;
        for (int c = 1; c <= BoardSize; ++c) {
            Code x = board.letter(r, c);
            // A tile of this turn is brought back to its plain code before display, so it prints
            // as its letter.
            if (IsLaidThisTurn(x)) x = Code(x - LaidThisTurnOffset);
            row += x == EmptyCode ? std::string(".") : DisplayUtf8(std::string_view(reinterpret_cast<const char*>(&x), 1), language);
        }
        out += row;
        out += '\n';
    }
    return out;
}

}  // namespace tavrel::engine
