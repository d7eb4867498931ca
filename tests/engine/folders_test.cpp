/*
 * Checks where the data folder is found from the program path, a --data-dir option and environment
 * variables, and how the dictionary check marks missing languages and sends a preferred language
 * to a present one. Environment lookups are answered from a map, so each case sees only the
 * variables it lists.
 */
#include "engine/game/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "test_files.h"

namespace tavrel::engine {
namespace {

Environment FakeEnvironment(std::map<std::string, std::string> vars) {
    // The map is moved into the lambda so it outlives this call; a name not in it gives nullopt,
    // as an unset variable would.
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        const auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Folders, WhereTheDataFolderIs) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* option;
        const char* dataFolder;
    };
    const std::string own = "Brellick Software/Tavrel (Classic)/";
    const Case cases[] = {
        {{{"HOME", "/home/ann"}}, "", "/home/ann/.local/share/Brellick Software/Tavrel (Classic)/"},
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/"}},
         "",
         "/data/Brellick Software/Tavrel (Classic)/"},
        // A relative XDG_DATA_HOME is ignored.
        {{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}},
         "",
         "/home/ann/.local/share/Brellick Software/Tavrel (Classic)/"},
        {{}, "", "/opt/tavrel/"},  // no data folder at all: the program's
        {{{"HOME", "/home/ann"}, {"TAVREL_DATA_DIR", "/srv/dicts"}}, "", "/srv/dicts/"},
        {{{"TAVREL_DATA_DIR", "/srv/dicts"}}, "here/", "here/"},  // --data-dir wins
        {{{"TAVREL_DATA_DIR", ""}, {"HOME", "/h"}},
         "",
         "/h/.local/share/Brellick Software/Tavrel (Classic)/"},
    };
    for (const Case& c : cases) {
        // The program folder is the executable's folder with a trailing slash in every case; only
        // the data folder depends on the case.
        const Folders f = SetUpFolders("/opt/tavrel/tavrel", c.option, FakeEnvironment(c.env));
        EXPECT_EQ(f.ProgramFolder, "/opt/tavrel/");
        EXPECT_EQ(f.DataFolder, c.dataFolder) << c.option;
    }
    // A bare file name with no slash gets "./" as its folder.
    EXPECT_EQ(FolderOf("tavrel"), "./");
}

TEST(Folders, CheckDictionariesMarksMissingLanguages) {
    testing::TempDir dir;
    testing::WriteBytes(dir.File("French.vy1"), "x");
    std::filesystem::create_directory(dir.File("German.vy1"));  // a folder is no dictionary

    LanguageTable table = DefaultLanguageTable();
    int language = 3;  // "Dictionary" 3: French
    // The check returns true because a dictionary is present, and the preferred 3 stays because
    // French exists.
    ASSERT_TRUE(CheckDictionaries(dir.Folder(), table, language));
    EXPECT_EQ(language, 3);
    for (int i = 0; i < LanguageCount; ++i) {
        const RunLanguage& l = table[std::size_t(i)];
        EXPECT_EQ(l.FileName, Languages[std::size_t(i)].FileName);
        EXPECT_EQ(l.DisplayName, i == 3 ? "French" : "Missing File") << i;
        EXPECT_EQ(IsLanguagePresent(table, i), i == 3) << i;
    }
    // The built-in 0 held during the check, and a preference naming a missing or impossible
    // language, all go to the first present one.
    table = DefaultLanguageTable();
    language = 0;
    ASSERT_TRUE(CheckDictionaries(dir.Folder(), table, language));
    EXPECT_EQ(language, 3);
    // A preference for 0, the missing 6, the out-of-range 7 or -1 goes to 3, and 3 itself stays.
    for (int preferred : {0, 3, 6, 7, -1})
        EXPECT_EQ(RedirectLanguage(table, preferred), 3) << preferred;

    // English (US) too: present languages keep their index, the first present one is 1.
    testing::WriteBytes(dir.File("English(US).vy1"), "x");
    table = DefaultLanguageTable();
    ASSERT_TRUE(CheckDictionaries(dir.Folder(), table, language));
    EXPECT_EQ(RedirectLanguage(table, 3), 3);
    // 5 is missing, so it goes to the first present language, which is now 1 rather than 3.
    EXPECT_EQ(RedirectLanguage(table, 5), 1);

    // No dictionary at all.
    testing::TempDir empty;
    table = DefaultLanguageTable();
    language = 0;
    // With no dictionary at all the check returns false and every language shows MissingFileName.
    EXPECT_FALSE(CheckDictionaries(empty.Folder(), table, language));
    for (const RunLanguage& l : table) EXPECT_EQ(l.DisplayName, MissingFileName);
}

}  // namespace
}  // namespace tavrel::engine
