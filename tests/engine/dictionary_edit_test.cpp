/*
 * Exercises adding and deleting dictionary words: each edit must write exactly what
 * EncodeDictionary makes of the new sorted list, keep the loaded WordTree equal to a fresh load of
 * the file, refuse bad words with exact messages while changing nothing, and leave no temp file.
 * Each test gets its own temp folder; Make writes and loads a dictionary, and ExpectIntact reloads
 * it from disk to compare. FailingFileSystem wraps the POSIX file system and fails one chosen
 * call, so a failure at each step of a save can be shown to leave either the old file or the
 * complete new one.
 */
#include "engine/words/dictionary_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace tavrel::engine {
namespace {

namespace fs = std::filesystem;

// Indexes into the language table; German supplies the '=' letter and Portuguese a language
// without K for the refusal cases.
constexpr int English = 0;
constexpr int German = 4;
constexpr int Portuguese = 5;

// A fresh folder per test, holding dictionaries written by the test.
class DictionaryEdit : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavrel-edit-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place and creates the folder; a null return fails SetUp
        // before any test body runs.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The read-only test strips write rights from the folder, so they are given back first, or
        // remove_all could not delete the files inside.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    std::string Path(int language) const { return DictionaryFilePath(folder_, language); }
    // The name edits write to before the rename onto the dictionary; ExpectIntact checks that it
    // is gone.
    std::string TempPath() const { return folder_ + "/" + std::string(EditTempFileName); }

    static std::string Slurp(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes).ok()) << path;
        return bytes;
    }
    static void Put(const std::string& path, const std::string& bytes) {
        // Binary mode keeps the encoded bytes exact, and the temporary stream closes at the end of
        // the statement, before any later read.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Writes the dictionary of `words` and loads it into `tree`.
    void Make(int language, const std::vector<std::string>& words, WordTree& tree) {
        Put(Path(language), EncodeDictionary(words));
        ASSERT_TRUE(tree.LoadDictionary(Path(language)).ok());
    }

    // A complete dictionary loads from the real name, the tree holds exactly it, and no temp
    // file is left over. Returns its words.
    std::vector<std::string> ExpectIntact(int language, const WordTree& tree) {
        WordTree disk;
        EXPECT_TRUE(disk.LoadDictionary(Path(language)).ok());
        // Words, initials and entry count together tie the in-memory tree to what the file on disk
        // holds.
        EXPECT_EQ(tree.AllWords(), disk.AllWords());
        EXPECT_EQ(tree.Initials(), disk.Initials());
        EXPECT_EQ(tree.EntryCount(), disk.EntryCount());
        EXPECT_FALSE(fs::exists(TempPath()));
        return disk.AllWords();
    }

    std::string folder_;
};

// Sorted, with one-letter heads for B and D and a Q section that has no head, so edits can land in
// a first, middle or last section.
const std::vector<std::string> SmallWords = {"B", "BA", "BAD", "BE", "D", "DO", "DOG", "QI"};

std::vector<std::string> With(std::vector<std::string> words, const std::string& word) {
    // upper_bound keeps the list sorted; With(SmallWords, "CAT") puts CAT between BE and D.
    words.insert(std::upper_bound(words.begin(), words.end(), word), word);
    return words;
}

std::vector<std::string> Without(std::vector<std::string> words, const std::string& word) {
    words.erase(std::remove(words.begin(), words.end(), word), words.end());
    return words;
}

std::string InitialsOf(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words)
        if (out.empty() || out.back() != w[0]) out += w[0];
    return out + "[";
}

TEST_F(DictionaryEdit, AddWritesTheWordInItsPlace) {
    const struct {
        const char* word;
        const char* where;
    } cases[] = {
        {"AB", "before every word, in a new first section"},
        {"CAT", "a new section between two others"},
        {"BAA", "inside a section, after its prefix"},
        {"BB", "inside a section, between branches"},
        {"QIS", "after every word, extending the last one"},
        {"ZO", "after every word, in a new last section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.word) + ": " + c.where);
        WordTree tree;
        Make(English, SmallWords, tree);
        ASSERT_TRUE(AddDictionaryWord(tree, folder_, English, c.word).ok());
        const auto expected = With(SmallWords, c.word);
        EXPECT_EQ(Slurp(Path(English)), EncodeDictionary(expected));
        EXPECT_EQ(ExpectIntact(English, tree), expected);
        EXPECT_EQ(tree.WordCount(), std::int32_t(SmallWords.size()) + 1);
        EXPECT_EQ(tree.Initials(), InitialsOf(expected));
        EXPECT_TRUE(tree.IsWord(c.word));
    }
    // A new section starts with the word itself: no one-letter heading is made up for it.
    WordTree tree;
    Make(English, SmallWords, tree);
    ASSERT_TRUE(AddDictionaryWord(tree, folder_, English, "CAT").ok());
    // The C section holds only CAT, so no one-letter word C was added with it.
    EXPECT_EQ(tree.SectionWords('C'), std::vector<std::string>{"CAT"});
}

TEST_F(DictionaryEdit, DeleteLeavesOutExactlyTheMatchingWord) {
    const struct {
        const char* shown;  // Latin-1 display form
        std::vector<std::string> words;
        int language;
        std::vector<std::string> after;
    } cases[] = {
        {"BAD", SmallWords, English, Without(SmallWords, "BAD")},
        {"DOG", SmallWords, English, Without(SmallWords, "DOG")},
        // The only word of its section: the initial goes from the index.
        {"QI", SmallWords, English, Without(SmallWords, "QI")},
        {"ZZZ", SmallWords, English, SmallWords},
        // Ä is stored as '='; the plain-A word that looks alike stays.
        {"\xC4RGER", {"=", "=RGER", "A", "ARGER"}, German, {"=", "A", "ARGER"}},
    };
    for (const auto& c : cases) {
        // The Latin-1 form is turned into UTF-8 only for the trace text.
        SCOPED_TRACE(Latin1ToUtf8(c.shown));
        WordTree tree;
        Make(c.language, c.words, tree);
        ASSERT_TRUE(DeleteDictionaryWord(tree, folder_, c.language, c.shown).ok());
        EXPECT_EQ(Slurp(Path(c.language)), EncodeDictionary(c.after));
        EXPECT_EQ(ExpectIntact(c.language, tree), c.after);
        EXPECT_EQ(tree.Initials(), InitialsOf(c.after));
    }
}

TEST_F(DictionaryEdit, AStaleTempFileIsDeletedFirst) {
    WordTree tree;
    Make(English, SmallWords, tree);
    // A file with the edit's temp name is already there; the add must remove it first and still
    // succeed.
    Put(TempPath(), "left over by an edit that never finished");
    ASSERT_TRUE(AddDictionaryWord(tree, folder_, English, "BAG").ok());
    EXPECT_EQ(ExpectIntact(English, tree), With(SmallWords, "BAG"));
}

TEST_F(DictionaryEdit, RefusalsTouchNothing) {
    const struct {
        int language;
        bool add;
        const char* word;  // upper codes
        const char* message;
    } cases[] = {
        {English, true, "", "Must be 2 to 15 characters long"},
        {English, true, "A", "Must be 2 to 15 characters long"},
        {English, true, "ABCDEFGHIJKLMNOP", "Must be 2 to 15 characters long"},
        {English, true, "BAD", "BAD is already in the dictionary"},
        {German, true, "D=", "D\xC3\x84 is already in the dictionary"},
        {English, true, "=B", "\xC3\x84 is not a letter of English (UK)"},
        {Portuguese, true, "KO", "K is not a letter of Portuguese"},
        {English, true, "B@", "@ is not a letter of English (UK)"},
        {English, true, "Ba", "a is not a letter of English (UK)"},
        {English, false, "B", "Must be 2 to 15 characters long"},
        {English, false, "ZZZ", "ZZZ is not in the dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        WordTree tree;
        // D= is included so the German case has a word to report as already present; every case
        // expects the file and tree to stay exactly at this list.
        Make(c.language, With(SmallWords, "D="), tree);
        const std::string before = Slurp(Path(c.language));
        Status s = c.add ? AddDictionaryWord(tree, folder_, c.language, c.word)
                         : CheckWordToDelete(tree, c.language, c.word);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message(), c.message);
        EXPECT_EQ(Slurp(Path(c.language)), before);
        EXPECT_EQ(ExpectIntact(c.language, tree), With(SmallWords, "D="));
    }
    // With nothing loaded an edit would write an empty dictionary over the real one.
    Put(Path(English), EncodeDictionary(SmallWords));
    WordTree empty;
    for (const Status& s :
         {AddDictionaryWord(empty, folder_, English, "CAT"),
          DeleteDictionaryWord(empty, folder_, English, "BAD"),
          CheckWordToAdd(empty, English, "CAT"), CheckWordToDelete(empty, English, "BAD")})
        EXPECT_EQ(s.message(), "No dictionary is loaded");
    EXPECT_EQ(Slurp(Path(English)), EncodeDictionary(SmallWords));
}

TEST_F(DictionaryEdit, AFullDictionaryRefusesToGrow) {
    // 15-letter words counting upwards until one more would pass the entry limit.
    std::vector<std::string> words;
    std::string w(15, 'A');
    // Counting starts from the end sentinel's size; each word adds only the letters it does not
    // share with the word before, so AAA…AB after AAA…AA adds one entry.
    std::int32_t entries = std::int32_t(EndSentinel.size());
    while (true) {
        std::size_t shared = 0;
        if (!words.empty())
            while (w[shared] == words.back()[shared]) ++shared;
        // The loop stops at the last word that still fits under MaxTreeEntries, so the dictionary
        // is full but valid.
        if (entries + std::int32_t(15 - shared) > MaxTreeEntries) break;
        entries += std::int32_t(15 - shared);
        words.push_back(w);
        // Steps w like an odometer whose digits run A..Y: …AY becomes …BA, so Z never appears and
        // the words stay sorted.
        int p = 14;
        while (w[std::size_t(p)] == 'Y') w[std::size_t(p--)] = 'A';
        w[std::size_t(p)]++;
    }
    WordTree tree;
    Make(English, words, tree);
    const std::string before = Slurp(Path(English));
    // The all-Z word sorts after every counted word and shares no letter with the last one, so it
    // would add 15 entries, more than the room that is left.
    Status s = AddDictionaryWord(tree, folder_, English, "ZZZZZZZZZZZZZZZ");
    EXPECT_EQ(s.message(),
              "Cannot add ZZZZZZZZZZZZZZZ: the dictionary would have more than "
              "700000 entries");
    EXPECT_EQ(Slurp(Path(English)), before);
    EXPECT_EQ(tree.WordCount(), std::int32_t(words.size()));
    // Deleting still works and makes room.
    ASSERT_TRUE(DeleteDictionaryWord(tree, folder_, English, words.back()).ok());
    EXPECT_EQ(tree.WordCount(), std::int32_t(words.size()) - 1);
}

// The real file system, failing at one chosen step the way a full disk or a dying device does.
enum class Step { None, Remove, Create, Write, Flush, Close, Rename, FlushFolder, Read, ReadOther };

// Counts every call per step and fails only the nth call of the chosen step; with Step::None and 0
// it never fails and only counts.
class FailingFileSystem : public FileSystem {
public:
    FailingFileSystem(Step step, int nth) : step_(step), nth_(nth) {}

    Status Create(const std::string& path, int& file) override {
        return Hit(Step::Create) ? Injected() : real_.Create(path, file);
    }
    Status Write(int file, std::string_view bytes) override {
        if (!Hit(Step::Write)) return real_.Write(file, bytes);
        real_.Write(file, bytes.substr(0, bytes.size() / 2));  // the disk fills midway
        return Injected();
    }
    Status Flush(int file) override { return Hit(Step::Flush) ? Injected() : real_.Flush(file); }
    Status Close(int file) override {
        // A failing close still releases the descriptor, as on Linux.
        Status s = real_.Close(file);
        return Hit(Step::Close) ? Injected() : s;
    }
    Status Rename(const std::string& from, const std::string& to) override {
        return Hit(Step::Rename) ? Injected() : real_.Rename(from, to);
    }
    Status FlushFolder(const std::string& folder) override {
        return Hit(Step::FlushFolder) ? Injected() : real_.FlushFolder(folder);
    }
    Status Remove(const std::string& path) override {
        return Hit(Step::Remove) ? Injected() : real_.Remove(path);
    }
    Status Read(const std::string& path, std::string& bytes) override {
        if (Hit(Step::Read)) return Injected();
        Status s = real_.Read(path, bytes);
        // The read succeeds but loses its last byte, so what is read back differs from what was
        // written.
        if (Hit(Step::ReadOther)) bytes.pop_back();
        return s;
    }
    // A 7-byte write size splits even SmallWords into several Write calls, so each one can be
    // failed in turn; the test asserts at least 3.
    std::size_t WriteSize() const override { return 7; }

    int Count(Step step) const {
        auto at = calls_.find(step);
        return at == calls_.end() ? 0 : at->second;
    }

private:
    bool Hit(Step step) { return ++calls_[step] == nth_ && step == step_; }
    static Status Injected() { return Status::Error("Input/output error (injected)"); }

    PosixFileSystem real_;
    Step step_;
    int nth_;
    std::map<Step, int> calls_;
};

TEST_F(DictionaryEdit, AFailureAtAnyStepLeavesACompleteDictionary) {
    // How many writes an add makes, so that each one can fail in turn.
    int writes = 0;
    {
        WordTree tree;
        Make(English, SmallWords, tree);
        FailingFileSystem counting(Step::None, 0);
        ASSERT_TRUE(AddDictionaryWord(tree, folder_, English, "CAT", counting).ok());
        // A run with nothing failing shows how many Write calls an add of CAT makes; each one is
        // then failed once below.
        writes = counting.Count(Step::Write);
        ASSERT_GE(writes, 3);
    }
    struct Case {
        Step step;
        int nth;
        bool saved;        // the new file is in place
        const char* says;  // part of the message
    };
    // Remove call 1 is the stale temp file's.
    std::vector<Case> cases = {
        {Step::Remove, 1, false, "cannot delete the old"},
        {Step::Create, 1, false, "cannot create"},
        {Step::Flush, 1, false, "cannot flush"},
        {Step::Close, 1, false, "cannot close"},
        {Step::Rename, 1, false, "cannot rename"},
        {Step::FlushFolder, 1, true, "cannot flush the folder"},
        {Step::Read, 1, true, "cannot be read back"},
        {Step::ReadOther, 1, true, "reads back different"},
    };
    // Write n writes half its bytes and then fails, for every n up to the count found above.
    for (int n = 1; n <= writes; ++n) cases.push_back({Step::Write, n, false, "cannot write"});

    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(int(c.step)) + " call " + std::to_string(c.nth));
        WordTree tree;
        Make(English, SmallWords, tree);
        const std::string before = Slurp(Path(English));
        FailingFileSystem failing(c.step, c.nth);
        Status s = AddDictionaryWord(tree, folder_, English, "CAT", failing);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
        // Failures after the rename report the word as saved and leave the complete new
        // dictionary; failures before it leave the old file byte for byte.
        if (c.saved) {
            EXPECT_NE(s.message().find("CAT added and saved, but"), std::string::npos)
                << s.message();
            EXPECT_EQ(ExpectIntact(English, tree), With(SmallWords, "CAT"));
        } else {
            EXPECT_NE(s.message().find("the dictionary is unchanged"), std::string::npos)
                << s.message();
            EXPECT_EQ(Slurp(Path(English)), before);
            EXPECT_EQ(ExpectIntact(English, tree), SmallWords);
        }
    }
}

TEST_F(DictionaryEdit, AReadOnlyFolderIsRefusedCleanly) {
    // Root is not stopped by missing write rights, so the add could not be refused.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
    WordTree tree;
    Make(English, SmallWords, tree);
    const std::string before = Slurp(Path(English));
    // Only write rights are taken away; reading the folder and its files still works for the
    // checks.
    fs::permissions(folder_,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Status s = AddDictionaryWord(tree, folder_, English, "CAT");
    EXPECT_FALSE(s.ok());
    // The message must name the temp file, which the edit writes before it replaces the
    // dictionary.
    EXPECT_NE(s.message().find("temp.$$$"), std::string::npos) << s.message();
    EXPECT_EQ(Slurp(Path(English)), before);
    EXPECT_EQ(ExpectIntact(English, tree), SmallWords);
}

}  // namespace
}  // namespace tavrel::engine
