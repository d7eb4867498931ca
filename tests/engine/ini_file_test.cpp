#include "engine/game/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"

namespace tavrel::engine {
namespace {

using testing::Crlf;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(IniFile, ReadsTolerantly) {
    IniFile ini;
    // BOM, mixed line ends (a CR alone too), spaces around '=', odd case, comments, a repeated key.
    ini.Parse(
        "\xEF\xBB\xBF[Main]\r\n"
        "  Name =  Ann Lee \n"
        "; Name=comment\r\n"
        "count=12\n"
        "COUNT=13\n"
        "[ other ]\n"
        "Neg=-2\n"
        "plus=+3\n"
        "word=abc\n"
        "mixed=12abc\n"
        "empty=\n"
        "huge=99999999999\n"
        "twosigns=+-1\n"
        "two=2\n"
        "zero=0\n"
        "lone=cr\rends=a line\n"
        "no equals here\n");
    struct Case {
        const char* section;
        const char* key;
        int asInt;          // ReadInteger with fallback 7
        const char* value;  // ReadString with fallback "dflt"
    };
    const Case cases[] = {
        {"main", "NAME", 7, "Ann Lee"},
        {"MAIN", "Count", 12, "12"},
        {"Other", "neg", -2, "-2"},
        {"other", "Plus", 3, "+3"},
        {"other", "word", 7, "abc"},
        {"other", "mixed", 7, "12abc"},
        {"other", "empty", 7, ""},
        {"other", "huge", 7, "99999999999"},
        {"other", "twosigns", 7, "+-1"},
        {"other", "lone", 7, "cr"},
        {"other", "ends", 7, "a line"},
        {"other", "count", 7, "dflt"},  // keys belong to their own section
        {"missing", "count", 7, "dflt"},
        {"main", "no equals here", 7, "dflt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, 7), c.asInt) << c.section << "." << c.key;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.value) << c.section << "." << c.key;
    }
    // Booleans: any non-zero number is true; no number keeps the default.
    EXPECT_TRUE(ini.ReadBool("other", "two", false));
    EXPECT_FALSE(ini.ReadBool("other", "zero", true));
    EXPECT_TRUE(ini.ReadBool("other", "word", true));
    EXPECT_FALSE(ini.ReadBool("other", "word", false));
    EXPECT_TRUE(ini.ReadBool("other", "absent", true));
}

TEST(IniFile, WritingKeepsEveryUntouchedLine) {
    IniFile ini;
    ini.Parse(
        "; made by hand\n"
        "[Main]\n"
        "name=old\n"
        "Other=kept\n"
        "; about the next section\n"
        "\n"
        "[Second]\n"
        "a=1");
    ini.WriteString("MAIN", "Name", "new");  // in place, not added twice
    ini.WriteString("main", "Added", "x");   // after the section's last key
    ini.WriteInteger("Second", "b", -5);
    ini.WriteBool("Third", "flag", true);              // new section at the end
    ini.WriteString("Third", "text", "two\r\nlines");  // one key stays one line
    EXPECT_EQ(ini.Text(), Crlf("; made by hand\n"
                               "[Main]\n"
                               "Name=new\n"
                               "Other=kept\n"
                               "Added=x\n"
                               "; about the next section\n"
                               "\n"
                               "[Second]\n"
                               "a=1\n"
                               "b=-5\n"
                               "\n"
                               "[Third]\n"
                               "flag=1\n"
                               "text=two  lines\n"));
    EXPECT_EQ(ini.ReadString("third", "text", ""), "two  lines");

    // Writing into an empty file starts with the section itself; a BOM read is written back.
    IniFile fresh;
    fresh.WriteString("S", "k", "v");
    EXPECT_EQ(fresh.Text(), "[S]\r\nk=v\r\n");
    IniFile bom;
    bom.Parse("\xEF\xBB\xBF[S]\nk=v\n");
    EXPECT_EQ(bom.Text(), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

TEST(IniFile, FilesOnDisk) {
    TempDir dir;
    const std::string path = dir.File("a.ini");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path).ok());  // missing: empty, no error
    EXPECT_EQ(ini.Text(), "");

    ini.WriteString("S", "k", "v");
    ASSERT_TRUE(ini.Save(path).ok());
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=v\r\n");
    IniFile again;
    ASSERT_TRUE(again.Load(path).ok());
    EXPECT_EQ(again.ReadString("s", "K", ""), "v");

    // A write that cannot finish leaves the old file as it was.
    std::filesystem::create_directory(path + ".tmp");
    ini.WriteString("S", "k", "changed");
    const Status failed = ini.Save(path);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(path), std::string::npos) << failed.message();
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=v\r\n");
    EXPECT_FALSE(ini.Save(dir.File("no/such/folder/a.ini")).ok());

    // A file that cannot be read is an error and leaves what was loaded before.
    EXPECT_FALSE(again.Load(testing::UnreadableFile).ok());
    EXPECT_EQ(again.ReadString("S", "k", ""), "v");
}

}  // namespace
}  // namespace tavrel::engine
