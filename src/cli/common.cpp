/*
 * Shared helpers of the terminal commands. They find the dictionary folder and a language's file
 * in it, add and resolve --lang, load a tree with any failure printed, and report errors on stderr
 * with exit code 1. LoadTree chains ResolveLanguage, ResolveDataDir and DictionaryPath, so every
 * command finds its files the same way. The second block turns a typed rack into tile codes, reads
 * a whole text file and formats a move as one output line.
 */
#include "cli/common.h"

#include <cstdlib>

namespace tavrel::cli {

// The option wins, then a non-empty TAVREL_DATA_DIR, then the build default. A trailing '/' is
// added so DictionaryPath can append a file name directly; for example, "data" becomes "data/".
std::string ResolveDataDir(const std::string& option) {
    std::string dir = option;
    if (dir.empty())
        if (const char* env = std::getenv("TAVREL_DATA_DIR"); env && *env) dir = env;
    if (dir.empty()) dir = TAVREL_DEFAULT_DATA_DIR;
    // When every source is empty the result stays "", and dictionary paths become bare file names
    // relative to the working directory.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string DictionaryPath(const std::string& dataDir, int language) {
    return dataDir + std::string(engine::Languages[std::size_t(language)].FileName);
}

void AddLanguageOptions(CLI::App& command, CommonOptions& options) {
    command.add_option("--lang", options.language, "Language: 0..6 or its name")->required();
    command.add_option("--data-dir", options.dataDir, "Folder of the dictionary files");
}

int ResolveLanguage(const CommonOptions& options) {
    auto lang = engine::ParseLanguage(options.language);
    if (!lang)
        throw CLI::ValidationError("--lang", "no language '" + options.language +
                                                 "' (use 0..6 or a name such as \"English (US)\")");
    return *lang;
}

// language is set before loading, so the caller has it even when the load fails. ResolveLanguage
// may throw CLI::ValidationError, which passes out of this function.
bool LoadTree(const CommonOptions& options, int& language, engine::WordTree& tree) {
    language = ResolveLanguage(options);
    const std::string path = DictionaryPath(ResolveDataDir(options.dataDir), language);
    if (engine::Status s = tree.LoadDictionary(path); !s) {
        std::cerr << "tavrel-cli: cannot load dictionary: " << s.message() << "\n";
        return false;
    }
    return true;
}

int Fail(const std::string& message) {
    std::cerr << "tavrel-cli: " << message << "\n";
    return 1;
}

}  // namespace tavrel::cli

namespace tavrel::cli {

// Each byte of the Latin-1 text is handled alone. '?' becomes BlankCode. Any other character must
// parse to exactly one code that has a non-zero tile count in the language, and it is stored
// upper-cased. For example, "ab?" gives A, B and a blank. The size check comes last, so an 8-tile
// rack fails only after every tile is accepted.
bool ParseRack(const std::string& text, int language, std::string& rack, std::string& error) {
    auto latin1 = engine::Utf8ToLatin1(text);
    if (!latin1) {
        error = "rack '" + text + "' is not Latin text";
        return false;
    }
    rack.clear();
    for (char ch : *latin1) {
        if (ch == '?') {
            rack += char(engine::BlankCode);
            continue;
        }
        auto code = engine::ParseDisplayWord(engine::Latin1ToUtf8(std::string(1, ch)), language);
        if (!code || code->size() != 1) {
            error = "'" + engine::Latin1ToUtf8(std::string(1, ch)) + "' is not a tile of " +
                    std::string(engine::Languages[std::size_t(language)].DisplayName);
            return false;
        }
        // Upper-casing before the tile-count lookup lets a lower-case letter count as its tile.
        const engine::Code x = engine::ToUpperCode(engine::Code((*code)[0]));
        if (engine::TileCounts[std::size_t(language)][std::size_t(engine::LetterIndex(x))] == 0) {
            error = "'" + engine::Latin1ToUtf8(std::string(1, ch)) + "' is not a tile of " +
                    std::string(engine::Languages[std::size_t(language)].DisplayName);
            return false;
        }
        rack += char(x);
    }
    if (rack.size() > std::size_t(engine::RackSize)) {
        error = "a rack holds at most 7 tiles";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text) {
    if (engine::Status s = engine::ReadWholeFile(path, text); !s) {
        std::cerr << "tavrel-cli: " << s.message() << "\n";
        return false;
    }
    return true;
}

// The fields are space-separated: score, value, the word in display form, row, column, then
// "across" for Direction 0 and "down" otherwise, then each of the CrossCount cross words. A move
// with an empty word prints "none".
std::string MoveLine(const engine::Move& move, int language) {
    if (move.Word.Empty()) return "none";
    std::string line = std::to_string(move.Score) + " " + std::to_string(move.Value) + " " +
                       engine::DisplayUtf8(move.Word.view(), language) + " " + std::to_string(move.Row) +
                       " " + std::to_string(move.Col) + " " + (move.Direction == 0 ? "across" : "down");
    for (int i = 0; i < move.CrossCount; ++i)
        line += " " + engine::Latin1ToUtf8(move.CrossWords[std::size_t(i)].view());
    return line;
}

}  // namespace tavrel::cli
