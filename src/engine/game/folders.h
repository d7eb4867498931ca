#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/words/letters.h"

namespace tavrel::engine {

inline constexpr std::string_view CompanyFolder = "Brellick Software/";
inline constexpr std::string_view ProductFolder = "Tavrel (Classic)/";
inline constexpr std::string_view DataDirVariable = "TAVREL_DATA_DIR";
inline constexpr std::string_view MissingFileName = "Missing File";
inline constexpr std::string_view AllDictionariesMissing = "All Dictionaries Missing";

// The environment, injected so that tests do not depend on the real one: a variable's value,
// or nullopt when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view)>;
Environment SystemEnvironment();

// Both folders end with '/'.
struct Folders {
    std::string ProgramFolder;
    std::string DataFolder;
};

// The folder of the program file ("./" when the path names no folder).
std::string FolderOf(std::string_view programFile);
// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share; empty when neither is known.
std::string CommonDataFolder(const Environment& env);
// Appends the program's own sub-folders, or takes the program folder when there is no data folder.
void CompleteDataFolder(Folders& folders);
// Both folders for this run. A non-empty `dataDirOption` (--data-dir), else TAVREL_DATA_DIR,
// names the data folder outright; otherwise it is the completed user data folder.
Folders SetUpFolders(std::string_view programFile, std::string_view dataDirOption,
                     const Environment& env);

// The languages of this run: a copy of `Languages` whose names the dictionary check may mark.
struct RunLanguage {
    std::string FileName;
    std::string DisplayName;
};
using LanguageTable = std::array<RunLanguage, LanguageCount>;
LanguageTable DefaultLanguageTable();

bool IsLanguagePresent(const LanguageTable& table, int language);

// Marks every language whose dictionary file is not in `dataFolder` "Missing File". Returns
// false when none exists (the caller shows "All Dictionaries Missing" and ends); otherwise moves
// `currentLanguage` to the first present language if it names a missing one.
bool CheckDictionaries(const std::string& dataFolder, LanguageTable& table, int& currentLanguage);

// `language` when it is in range and present, else the first present language (0 when none).
// Used on the "Dictionary" preference, which is read after the check.
int RedirectLanguage(const LanguageTable& table, int language);

}  // namespace tavrel::engine
