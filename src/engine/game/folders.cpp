/*
 * Works out the program and data folders for a run, and which dictionaries exist there. Variables
 * are read through the injected Environment. SetUpFolders takes an explicit data folder first;
 * otherwise it builds one from XDG_DATA_HOME or HOME plus the program's sub-folders, falling back
 * to the program folder. CheckDictionaries then marks missing languages in the table, and
 * RedirectLanguage keeps the current language on one that exists.
 */
#include "engine/game/folders.h"

#include <cstdlib>

#include "engine/common/file_io.h"

namespace tavrel::engine {

namespace {

std::string WithSlash(std::string folder) {
    // An empty folder stays empty, so "no folder" passes through unchanged instead of becoming
    // "/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string Variable(const Environment& env, std::string_view name) {
    auto value = env ? env(name) : std::nullopt;
    // A missing Environment and an unset variable both give an empty string, the same as a
    // variable set to nothing.
    return value ? *value : std::string();
}

}  // namespace

Environment SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

std::string FolderOf(std::string_view programFile) {
    const auto slash = programFile.rfind('/');
    if (slash == std::string_view::npos) return "./";
    // The slash is kept: "/opt/game/run" gives "/opt/game/".
    return std::string(programFile.substr(0, slash + 1));
}

std::string CommonDataFolder(const Environment& env) {
    // A relative XDG_DATA_HOME is to be ignored.
    if (std::string xdg = Variable(env, "XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return WithSlash(std::move(xdg));
    if (std::string home = Variable(env, "HOME"); !home.empty())
        return WithSlash(std::move(home)) + ".local/share/";
    return {};
}

void CompleteDataFolder(Folders& folders) {
    // With no user folder, the program folder is used as it is, without the sub-folders.
    if (folders.DataFolder.empty())
        folders.DataFolder = folders.ProgramFolder;
    else
        folders.DataFolder =
            WithSlash(folders.DataFolder) + std::string(CompanyFolder) + std::string(ProductFolder);
}

Folders SetUpFolders(std::string_view programFile, std::string_view dataDirOption,
                     const Environment& env) {
    Folders folders;
    folders.ProgramFolder = FolderOf(programFile);
    std::string chosen(dataDirOption);
    if (chosen.empty()) chosen = Variable(env, DataDirVariable);
    if (!chosen.empty()) {
        // A chosen folder is used without the program's sub-folders.
        folders.DataFolder = WithSlash(std::move(chosen));
        return folders;
    }
    folders.DataFolder = CommonDataFolder(env);
    CompleteDataFolder(folders);
    return folders;
}

LanguageTable DefaultLanguageTable() {
    LanguageTable table;
    for (int i = 0; i < LanguageCount; ++i) {
        table[std::size_t(i)].FileName = std::string(Languages[std::size_t(i)].FileName);
        table[std::size_t(i)].DisplayName = std::string(Languages[std::size_t(i)].DisplayName);
    }
    return table;
}

bool IsLanguagePresent(const LanguageTable& table, int language) {
    return language >= 0 && language < LanguageCount &&
           table[std::size_t(language)].DisplayName != MissingFileName;
}

bool CheckDictionaries(const std::string& dataFolder, LanguageTable& table, int& currentLanguage) {
    bool any = false;
    for (RunLanguage& language : table) {
        // dataFolder ends with '/', so the file name is appended directly; a missing language
        // keeps its FileName and only its DisplayName changes.
        if (IsRegularFile(dataFolder + language.FileName))
            any = true;
        else
            language.DisplayName = std::string(MissingFileName);
    }
    if (!any) return false;
    currentLanguage = RedirectLanguage(table, currentLanguage);
    return true;
}

int RedirectLanguage(const LanguageTable& table, int language) {
    if (IsLanguagePresent(table, language)) return language;
    for (int i = 0; i < LanguageCount; ++i)
        if (IsLanguagePresent(table, i)) return i;
    return 0;
}

}  // namespace tavrel::engine
