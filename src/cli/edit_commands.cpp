// add-word, delete-word: editing a dictionary from the terminal.
#include <memory>

#include "cli/common.h"
#include "engine/words/dictionary_edit.h"

namespace tavrel::cli {

namespace {

using engine::WordTree;

// The typed word (display letters, UTF-8, either case) in upper codes, uncut.
bool ParseWord(const std::string& typed, int language, std::string& word) {
    // Fails only when the display letters do not parse. Each code is then upper-cased in place, so
    // "ärger" and "ÄRGER" give the same word.
    auto codes = engine::ParseDisplayWord(typed, language);
    if (!codes) return false;
    for (auto& ch : *codes) ch = char(engine::ToUpperCode(engine::Code(ch)));
    word = std::move(*codes);
    return true;
}

std::string NotLetters(const std::string& typed, int language) {
    return "'" + typed + "' is not made of letters of " +
           std::string(engine::Languages[std::size_t(language)].DisplayName);
}

// The dictionary loads before the word is parsed, so an unknown language or an unloadable file is
// reported first. The word count printed is read from the tree after AddDictionaryWord returns.
int RunAddWord(const CommonOptions& options, const std::string& typed) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(options, language, tree)) return 1;
    std::string word;
    if (!ParseWord(typed, language, word)) return Fail(NotLetters(typed, language));
    const std::string folder = ResolveDataDir(options.dataDir);
    if (engine::Status s = engine::AddDictionaryWord(tree, folder, language, word); !s)
        return Fail(s.message());
    std::cout << engine::DisplayUtf8(word, language) << " added; " << tree.WordCount()
              << " words in " << engine::DictionaryFilePath(folder, language) << "\n";
    return 0;
}

// Deletion takes two checks. CheckWordToDelete vets the upper-case codes against the loaded tree,
// and only then is the word handed to DeleteDictionaryWord in DisplayUpper form. The first failing
// step ends the run with exit code 1.
int RunDeleteWord(const CommonOptions& options, const std::string& typed) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(options, language, tree)) return 1;
    std::string word;
    if (!ParseWord(typed, language, word)) return Fail(NotLetters(typed, language));
    if (engine::Status s = engine::CheckWordToDelete(tree, language, word); !s)
        return Fail(s.message());
    const std::string folder = ResolveDataDir(options.dataDir);
    if (engine::Status s = engine::DeleteDictionaryWord(tree, folder, language,
                                                        engine::DisplayUpper(word, language));
        !s)
        return Fail(s.message());
    std::cout << engine::DisplayUtf8(word, language) << " deleted; " << tree.WordCount()
              << " words in " << engine::DictionaryFilePath(folder, language) << "\n";
    return 0;
}

// Turns a non-zero result into CLI::RuntimeError so CLI11 exits with that code.
void Check(int code) {
    if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

void RegisterEditCommands(CLI::App& app) {
    // Each command has its own options and word, held in shared_ptrs that the callbacks keep alive
    // after registration.
    auto addOptions = std::make_shared<CommonOptions>();
    auto addWord = std::make_shared<std::string>();
    auto* add = app.add_subcommand("add-word", "Add a word to a dictionary file");
    AddLanguageOptions(*add, *addOptions);
    add->add_option("word", *addWord, "The word, in the language's letters (such as ÄRGER)")
        ->required();
    add->callback([addOptions, addWord] { Check(RunAddWord(*addOptions, *addWord)); });

    auto deleteOptions = std::make_shared<CommonOptions>();
    auto deleteWord = std::make_shared<std::string>();
    auto* del = app.add_subcommand("delete-word", "Delete a word from a dictionary file");
    AddLanguageOptions(*del, *deleteOptions);
    del->add_option("word", *deleteWord, "The word, in the language's letters")->required();
    del->callback(
        [deleteOptions, deleteWord] { Check(RunDeleteWord(*deleteOptions, *deleteWord)); });
}

}  // namespace tavrel::cli
