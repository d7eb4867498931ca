#pragma once

#include <string>
#include <string_view>

#include "engine/common/file_system.h"
#include "engine/common/status.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

// The new dictionary is written under this name in the data folder, then renamed over the old.
inline constexpr std::string_view EditTempFileName = "temp.$$$";
inline constexpr int MinAddedWordLength = 2;

// The data folder joined with a language's dictionary file name.
std::string DictionaryFilePath(const std::string& dataFolder, int language);

// Refusals of the Dictionary page, shared by every face of the editor; `word` in upper codes.
// Adding: 2..15 letters, each one the language has tiles for, not in the dictionary yet.
Status CheckWordToAdd(const WordTree& tree, int language, std::string_view word);
// Deleting: 2..15 letters (one-letter words head the sections) and in the dictionary.
Status CheckWordToDelete(const WordTree& tree, int language, std::string_view word);

// Both edits rewrite the whole dictionary of `language` in `dataFolder` from `tree` (which must
// hold that dictionary) and reload `tree` from the new file. On an error before the new file is
// in place, the file on disk and `tree` are exactly as they were. The rare error after that
// point (the folder cannot be flushed, the file cannot be read back) says the change was saved,
// and `tree` then holds the dictionary that was written.

// Adds `word` (upper codes); refused as CheckWordToAdd says, or when the dictionary is full.
Status AddDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                         std::string_view word, FileSystem& fs);
Status AddDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                         std::string_view word);

// Removes every word whose DisplayUpper form equals `displayWord` (Latin-1) byte for byte. A word
// that matches none rewrites the file unchanged.
Status DeleteDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                            std::string_view displayWord, FileSystem& fs);
Status DeleteDictionaryWord(WordTree& tree, const std::string& dataFolder, int language,
                            std::string_view displayWord);

}  // namespace tavrel::engine
