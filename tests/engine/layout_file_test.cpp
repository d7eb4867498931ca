/*
 * Tests how board layouts, which hold the square codes for each board row, are loaded, saved and
 * written to text. A load changes only the squares that the file's lines cover. LayoutRowLengths
 * records how many codes each row's line held, and saving writes back just those codes, as CRLF
 * lines, one for each of the 15 rows. "Default", a missing file and a folder all give the standard
 * layout with full rows. A failed load leaves the board and lengths as they were, and a failed
 * save leaves the old file.
 */
#include "engine/board/layout_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_files.h"

namespace tavrel::engine {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A board whose every square is '2', so kept codes are easy to tell from loaded ones.
Board AllTwos() {
    // Every square starts as '2', so any code that differs must have come from the load.
    Board b;
    for (int r = 1; r <= BoardSize; ++r) b.SetSquaresRow(r, std::string(BoardSize, '2'));
    return b;
}

TEST(LayoutFile, DefaultLayoutRoundTrip) {
    TempDir dir;
    const std::string path = dir.File("default.vy3");
    const Board standard;
    ASSERT_TRUE(SaveLayout(path, standard, LayoutRowLengths()).ok());
    const std::string bytes = ReadBytes(path);
    // Each of the 15 rows is 15 codes plus CRLF, which is 17 bytes.
    EXPECT_EQ(bytes.size(), 15u * 17u);
    EXPECT_EQ(bytes.substr(0, 17), "400100040001004\r\n");

    Board b = AllTwos();
    LayoutRowLengths lengths;
    // The lengths are set to 3 first, so the check below shows that the load replaced all of them.
    lengths.Length.fill(3);
    ASSERT_TRUE(LoadLayout(path, b, lengths).ok());
    EXPECT_EQ(b.BoardSquares, standard.BoardSquares);
    EXPECT_EQ(lengths.Length, LayoutRowLengths().Length);

    // "Default" and a name that is no file both give the default layout, full rows.
    for (const std::string& name :
         {std::string("Default"), dir.File("nothing.vy3"), dir.Folder()}) {
        Board other = AllTwos();
        lengths.Length.fill(0);
        ASSERT_TRUE(LoadLayout(name, other, lengths).ok()) << name;
        EXPECT_EQ(other.BoardSquares, standard.BoardSquares) << name;
        EXPECT_EQ(lengths.Length, LayoutRowLengths().Length) << name;
    }
}

TEST(LayoutFile, PartialAndOddFilesChangeOnlyWhatTheyHold) {
    const std::string row = "400100040001004";
    std::string tenLines;
    for (int i = 0; i < 10; ++i) tenLines += row + "\r\n";
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> rows;  // expected rows 1.. (the rest stay all '2')
        std::vector<int> lengths;       // remembered lengths of rows 1.. (the rest 0)
    };
    const std::string twos(15, '2');
    // Worked case: the 20-code first line keeps only its first 15 codes and records 15. The line
    // "4" sets one square and records 1.
    const std::vector<Case> cases = {
        {"ten lines", tenLines, std::vector<std::string>(10, row), std::vector<int>(10, 15)},
        {"short line 8",
         "\r\n\r\n\r\n\r\n\r\n\r\n\r\n0000000\r\n",
         {twos, twos, twos, twos, twos, twos, twos, "000000022222222"},
         {0, 0, 0, 0, 0, 0, 0, 7}},
        {"long line",
         "11111111111111133333\r\n4",
         {std::string(15, '1'), "422222222222222"},
         {15, 1}},
        {"LF only", "0\n01\n", {"022222222222222", "012222222222222"}, {1, 2}},
        {"lone CR ends a line too", "0\r1\r\n", {"022222222222222", "122222222222222"}, {1, 1}},
        {"editor's BOM",
         "\xEF\xBB\xBF"
         "5\r\n",
         {"522222222222222"},
         {1}},
        {"empty file", "", {}, {}},
        {"odd bytes are kept",
         "a b\x01\r\n",
         {"a b\x01"
          "22222222222"},
         {4}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.File("case.vy3");
        // Each case overwrites the same file, and the fresh Board and lengths keep the cases
        // apart.
        WriteBytes(path, c.file);
        Board b = AllTwos();
        LayoutRowLengths lengths;
        ASSERT_TRUE(LoadLayout(path, b, lengths).ok()) << c.what;
        for (int r = 1; r <= BoardSize; ++r) {
            const std::size_t i = std::size_t(r - 1);
            EXPECT_EQ(b.SquaresRow(r), i < c.rows.size() ? c.rows[i] : twos)
                << c.what << " row " << r;
            EXPECT_EQ(lengths.Length[i], i < c.lengths.size() ? c.lengths[i] : 0)
                << c.what << " row " << r;
        }
    }

    // Saving right after the ten-line file writes five empty lines for rows 11..15.
    const std::string path = dir.File("ten.vy3");
    WriteBytes(path, tenLines);
    Board b = AllTwos();
    LayoutRowLengths lengths;
    ASSERT_TRUE(LoadLayout(path, b, lengths).ok());
    // Rows with a length of 0 are written as bare CRLF, so rows 11 to 15 add five empty lines.
    EXPECT_EQ(LayoutFileText(b, lengths), tenLines + "\r\n\r\n\r\n\r\n\r\n");
    // A short row writes only the codes its load gave it, whatever the board holds after.
    WriteBytes(path, "\n\n\n\n\n\n\n0000000\n");
    // Rows 1 to 7 still hold the codes from the ten-line load, but their recorded length is now 0.
    // Saving therefore writes them empty, and row 8 writes its seven codes.
    ASSERT_TRUE(LoadLayout(path, b, lengths).ok());
    ASSERT_TRUE(SaveLayout(path, b, lengths).ok());
    EXPECT_EQ(ReadBytes(path),
              "\r\n\r\n\r\n\r\n\r\n\r\n\r\n0000000\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(LayoutFile, WhatALoadGaveSavesAndLoadsBackUnchanged) {
    // These are the bytes of the UTF-8 byte order mark.
    const std::string mark = "\xEF\xBB\xBF";
    auto emptyLines = [](int n) {
        std::string lines;
        for (int i = 0; i < n; ++i) lines += "\r\n";
        return lines;
    };
    struct Case {
        const char* what;
        std::string file;
        std::string saved;
    };
    const Case cases[] = {
        // Row 1 holds the bytes of a UTF-8 mark: the save puts a mark in front to keep them.
        {"row 1 begins with a mark's bytes", mark + mark + "4\r\n",
         mark + mark + "4\r\n" + emptyLines(14)},
    };
    TempDir dir;
    const std::string path = dir.File("case.vy3");
    for (const Case& c : cases) {
        WriteBytes(path, c.file);
        Board b = AllTwos();
        LayoutRowLengths lengths;
        ASSERT_TRUE(LoadLayout(path, b, lengths).ok()) << c.what;
        ASSERT_TRUE(SaveLayout(path, b, lengths).ok()) << c.what;
        EXPECT_EQ(ReadBytes(path), c.saved) << c.what;
        Board again = AllTwos();
        LayoutRowLengths againLengths;
        ASSERT_TRUE(LoadLayout(path, again, againLengths).ok()) << c.what;
        EXPECT_EQ(again.BoardSquares, b.BoardSquares) << c.what;
        EXPECT_EQ(againLengths.Length, lengths.Length) << c.what;
    }
}

TEST(LayoutFile, FailuresChangeNothing) {
    TempDir dir;
    Board b = AllTwos();
    const Board before = b;
    LayoutRowLengths lengths;
    // A length of 9 cannot come from the unreadable file, so it shows the lengths were left alone.
    lengths.Length.fill(9);
    const Status s = LoadLayout(testing::UnreadableFile, b, lengths);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find(testing::UnreadableFile), std::string::npos) << s.message();
    EXPECT_EQ(b.BoardSquares, before.BoardSquares);
    EXPECT_EQ(lengths.Length[0], 9);

    const std::string path = dir.File("old.vy3");
    WriteBytes(path, "old\r\n");
    // A folder with the save's temporary name blocks the write, and the test checks that the old
    // contents survive.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(SaveLayout(path, b, LayoutRowLengths()).ok());
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_FALSE(SaveLayout(dir.File("no/such/folder.vy3"), b, LayoutRowLengths()).ok());
}

}  // namespace
}  // namespace tavrel::engine
