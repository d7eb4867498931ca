#include "engine/words/dictionary_edit.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tavrel::engine {

namespace {

// The new file, built in memory so it can be checked before anything on disk changes.
struct NewFile {
    std::string bytes;
    std::string previous;
    std::int64_t entries = 0;

    void Append(std::string_view word) {
        const std::size_t before = bytes.size();
        WriteWordEntry(bytes, word, previous);
        if (bytes.size() == before) return;
        entries += std::int64_t(bytes.size() - before) - 1;  // every byte but the position
        previous.assign(word);
    }
};

// Every word of the tree in dictionary order, section by section, the sentinel left out.
template <class Visit>
void ForEachWord(const WordTree& tree, Visit&& visit) {
    std::array<Code, MaxWordLength + 1> buffer{};
    for (const char initial : tree.Initials()) {
        if (Code(initial) == SentinelInitial) break;
        std::int32_t k = tree.FirstEntry(Code(initial));
        if (k == 0) continue;
        do {
            if (const int length = tree.NextWordFrom(k, buffer))
                visit(std::string_view(reinterpret_cast<const char*>(buffer.data() + 1),
                                       std::size_t(length)));
        } while (k <= tree.EntryCount() && tree.TreeDepth(k) != 1);
    }
}

std::string LanguageName(int language) {
    return std::string(Languages[std::size_t(language)].DisplayName);
}

Status CheckEditable(const WordTree& tree, int language) {
    if (language < 0 || language >= LanguageCount)
        return Status::Error("No language " + std::to_string(language));
    // Rewriting from an empty tree would replace the file with an empty dictionary.
    if (tree.Empty()) return Status::Error("No dictionary is loaded");
    return Status::Ok();
}

Status CheckLength(std::string_view word) {
    if (word.size() < std::size_t(MinAddedWordLength) || word.size() > std::size_t(MaxWordLength))
        return Status::Error("Must be 2 to 15 characters long");
    return Status::Ok();
}

std::string InFolder(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

// Messages of one edit: `action` as in "add ÄRGER", `done` as in "ÄRGER added".
struct EditNames {
    std::string action;
    std::string done;
};

// Writes the finished file in place of the dictionary and reloads `tree` from it.
Status Commit(WordTree& tree, const std::string& dataFolder, int language, NewFile& file,
              const EditNames& names, FileSystem& fs) {
    file.Append(EndSentinel);
    if (file.entries > MaxTreeEntries)
        return Status::Error("Cannot " + names.action + ": the dictionary would have more than " +
                             std::to_string(MaxTreeEntries) + " entries");
    const std::string path = DictionaryFilePath(dataFolder, language);
    WordTree written;
    if (Status s = written.LoadFromBytes(file.bytes, path); !s)
        return Status::Error("Cannot " + names.action + ": the new dictionary would not load (" +
                             s.message() + ")");

    ReplaceOutcome out = ReplaceFile(fs, path, InFolder(dataFolder, EditTempFileName), file.bytes);
    if (!out.replaced)
        return Status::Error("Could not " + names.action +
                             ", the dictionary is unchanged: " + out.status.message());

    // The new file is in place, so the tree follows it whatever happens next. Reading it back
    // (as a reload would) should give exactly what was written and flushed; if it does not,
    // what was written is still the best account of the disk, and the message says so.
    tree = std::move(written);
    const std::string saved = names.done + " and saved, but ";
    std::string back;
    if (Status read = fs.Read(path, back); !read)
        return Status::Error(saved + path + " cannot be read back: " + read.message());
    if (back != file.bytes)
        return Status::Error(saved + path + " reads back different from what was written");
    if (!out.status) return Status::Error(saved + out.status.message());
    return Status::Ok();
}

}  // namespace

std::string DictionaryFilePath(const std::string& dataFolder, int language) {
    return InFolder(dataFolder, Languages[std::size_t(language)].FileName);
}

Status CheckWordToAdd(const WordTree& tree, int language, std::string_view word) {
    if (Status s = CheckEditable(tree, language); !s) return s;
    if (Status s = CheckLength(word); !s) return s;
    for (const char ch : word) {
        const Code c = Code(ch);
        if (!IsUpperCode(c) || c == BlankCode ||
            TileCounts[std::size_t(language)][std::size_t(LetterIndex(c))] == 0)
            return Status::Error(DisplayUtf8(std::string(1, ch), language) +
                                 " is not a letter of " + LanguageName(language));
    }
    if (tree.IsWord(word))
        return Status::Error(DisplayUtf8(word, language) + " is already in the dictionary");
    return Status::Ok();
}

Status CheckWordToDelete(const WordTree& tree, int language, std::string_view word) {
    if (Status s = CheckEditable(tree, language); !s) return s;
    if (Status s = CheckLength(word); !s) return s;
    if (!tree.IsWord(word))
        return Status::Error(DisplayUtf8(word, language) + " is not in the dictionary");
    return Status::Ok();
}

Status AddDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                         std::string_view word, FileSystem& fs) {
    if (Status s = CheckWordToAdd(tree, language, word); !s) return s;
    NewFile file;
    bool added = false;
    ForEachWord(tree, [&](std::string_view treeWord) {
        if (!added && treeWord > word) {
            file.Append(word);
            added = true;
        }
        file.Append(treeWord);
    });
    if (!added) file.Append(word);
    const std::string shown = DisplayUtf8(word, language);
    return Commit(tree, dataFolder, language, file, {"add " + shown, shown + " added"}, fs);
}

Status AddDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                         std::string_view word) {
    PosixFileSystem fs;
    return AddDictionaryWord(tree, dataFolder, language, word, fs);
}

Status DeleteDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                            std::string_view displayWord, FileSystem& fs) {
    if (Status s = CheckEditable(tree, language); !s) return s;
    NewFile file;
    ForEachWord(tree, [&](std::string_view treeWord) {
        if (DisplayUpper(treeWord, language) != displayWord) file.Append(treeWord);
    });
    const std::string shown = Latin1ToUtf8(displayWord);
    return Commit(tree, dataFolder, language, file, {"delete " + shown, shown + " deleted"}, fs);
}

Status DeleteDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                            std::string_view displayWord) {
    PosixFileSystem fs;
    return DeleteDictionaryWord(tree, dataFolder, language, displayWord, fs);
}

}  // namespace tavrel::engine
