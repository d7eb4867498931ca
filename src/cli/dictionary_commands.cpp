// info, lookup, list: reading a dictionary from the terminal.
#include <memory>
#include <vector>

#include "cli/common.h"
#include "engine/words/unicode_text.h"
#include "engine/words/word_list_import.h"

namespace tavrel::cli {

namespace {

using engine::WordTree;

// SentinelInitial is removed from the end of the initials so it is not printed as a letter.
int RunInfo(const CommonOptions& options) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(options, language, tree)) return 1;
    std::string initials = tree.Initials();
    if (!initials.empty() && engine::Code(initials.back()) == engine::SentinelInitial)
        initials.pop_back();
    std::cout << "language: " << engine::Languages[std::size_t(language)].DisplayName << "\n"
              << "file: " << DictionaryPath(ResolveDataDir(options.dataDir), language) << "\n"
              << "words: " << tree.WordCount() << "\n"
              << "entries: " << tree.EntryCount() << "\n"
              << "initials: " << engine::DisplayUtf8(initials, language) << "\n";
    return 0;
}

// A word prints "yes" only when it decodes as UTF-8, FoldToCodes returns a false value for it, and
// the tree holds the folded codes. Any other outcome prints "no". The exit status stays 0 even
// when no word is found.
int RunLookup(const CommonOptions& options, const std::vector<std::string>& words) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(options, language, tree)) return 1;
    for (const auto& typed : words) {
        // Typed as the lists spell it (CORAÇÕES), folded the way the dictionary was made.
        std::u32string text;
        std::string codes;
        const bool found = engine::DecodeUtf8(typed, text) && !engine::FoldToCodes(text, language, codes) &&
                           tree.IsWord(codes);
        std::cout << typed << (found ? " yes" : " no") << "\n";
    }
    return 0;
}

// The letter must parse to exactly one code. That code is upper-cased before the section is
// picked, so "a" and "A" list the same words.
int RunList(const CommonOptions& options, const std::string& letter) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(options, language, tree)) return 1;
    auto codes = engine::ParseDisplayWord(letter, language);
    if (!codes || codes->size() != 1)
        return Fail("'" + letter + "' is not one letter of " +
                    std::string(engine::Languages[std::size_t(language)].DisplayName));
    for (const auto& word : tree.SectionWords(engine::ToUpperCode(engine::Code((*codes)[0]))))
        std::cout << engine::DisplayUtf8(word, language) << "\n";
    return 0;
}

// A non-zero result becomes CLI::RuntimeError, which CLI11 turns into that exit code.
void Check(int code) {
    if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

void RegisterDictionaryCommands(CLI::App& app) {
    // Each sub-command gets its own option object, so the values parsed for one never show up in
    // another. The shared_ptr keeps each object alive for its callback.
    auto options = std::make_shared<CommonOptions>();
    auto* info = app.add_subcommand("info", "Words, tree entries and initials of a dictionary");
    AddLanguageOptions(*info, *options);
    info->callback([options] { Check(RunInfo(*options)); });

    auto lookupOptions = std::make_shared<CommonOptions>();
    auto words = std::make_shared<std::vector<std::string>>();
    auto* lookup = app.add_subcommand("lookup", "Whether each word is in the dictionary");
    AddLanguageOptions(*lookup, *lookupOptions);
    lookup->add_option("words", *words, "Words to look up")->required();
    lookup->callback([lookupOptions, words] { Check(RunLookup(*lookupOptions, *words)); });

    auto listOptions = std::make_shared<CommonOptions>();
    auto letter = std::make_shared<std::string>();
    auto* list = app.add_subcommand("list", "The words of one initial letter, in order");
    AddLanguageOptions(*list, *listOptions);
    list->add_option("letter", *letter, "Initial letter")->required();
    list->callback([listOptions, letter] { Check(RunList(*listOptions, *letter)); });
}

}  // namespace tavrel::cli
