#include "cli/common.h"

#include <cstdlib>

namespace tavrel::cli {

std::string ResolveDataDir(const std::string& option) {
    std::string dir = option;
    if (dir.empty())
        if (const char* env = std::getenv("TAVREL_DATA_DIR"); env && *env) dir = env;
    if (dir.empty()) dir = TAVREL_DEFAULT_DATA_DIR;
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
