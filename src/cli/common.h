#pragma once

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/words/letters.h"
#include "engine/words/move_search.h"
#include "engine/words/word_tree.h"

namespace tavrel::cli {

// Options every dictionary command shares.
struct CommonOptions {
    std::string dataDir;   // --data-dir
    std::string language;  // --lang (index or display name)
};

// The folder holding the dictionaries: --data-dir, else TAVREL_DATA_DIR, else the build's.
std::string ResolveDataDir(const std::string& option);
// Path of a language's dictionary file in that folder.
std::string DictionaryPath(const std::string& dataDir, int language);

// Adds --lang (required) and --data-dir to a sub-command.
void AddLanguageOptions(CLI::App& command, CommonOptions& options);
// The language of --lang; throws CLI::ValidationError when it names none.
int ResolveLanguage(const CommonOptions& options);
// Loads the dictionary of --lang; prints the reason and returns false on failure.
bool LoadTree(const CommonOptions& options, int& language, engine::WordTree& tree);

// Reports an error the way every command does: on stderr, exit code 1.
int Fail(const std::string& message);

// Each command adds itself to the app.
void RegisterDictionaryCommands(CLI::App& app);
void RegisterEditCommands(CLI::App& app);
void RegisterMkdict(CLI::App& app);
void RegisterBenchLoad(CLI::App& app);

}  // namespace tavrel::cli

namespace tavrel::cli {

// A rack typed as text: letters in display form, '?' a blank. Fails with a message.
bool ParseRack(const std::string& text, int language, std::string& rack, std::string& error);
// Reads a whole text file; prints the reason and returns false on failure.
bool ReadTextFile(const std::string& path, std::string& text);
// One line for a move: score value word row col direction cross words.
std::string MoveLine(const engine::Move& move, int language);

void RegisterSearchCommands(CLI::App& app);
void RegisterGameCommands(CLI::App& app);
void RegisterSoak(CLI::App& app);
// The hint for the seat to move in a saved game.
int SolveSavedGame(const std::string& file, const std::string& dataDir, std::uint64_t seed);

}  // namespace tavrel::cli
