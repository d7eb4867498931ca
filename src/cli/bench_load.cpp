// bench-load: how long each dictionary takes to load, and the tree's memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

#include "cli/common.h"

namespace tavrel::cli {

namespace {

// Each rep times one load into a new, empty tree. A language whose load fails prints the reason
// and gets no row. The times are sorted, so times[size/2] is the median: with the default 9 reps
// it is the fifth fastest, and with 4 reps it is the upper middle value (index 2).
int RunBenchLoad(const std::string& dataDirOption, int reps) {
    const std::string dataDir = ResolveDataDir(dataDirOption);
    std::printf("%-16s %9s %9s %10s %10s %10s\n", "dictionary", "words", "entries", "median_ms",
                "min_ms", "tree_MiB");
    int loaded = 0;
    for (int language = 0; language < engine::LanguageCount; ++language) {
        const std::string path = DictionaryPath(dataDir, language);
        std::vector<double> times;
        engine::WordTree tree;
        bool ok = true;
        for (int i = 0; i < reps && ok; ++i) {
            engine::WordTree fresh;
            const auto start = std::chrono::steady_clock::now();
            engine::Status s = fresh.LoadDictionary(path);
            const auto stop = std::chrono::steady_clock::now();
            if (!s) {
                std::fprintf(stderr, "tavrel-cli: %s\n", s.message().c_str());
                ok = false;
                break;
            }
            times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
            // Keeps the last successful load, so the printed word, entry and memory figures come
            // from a tree that loaded.
            tree = std::move(fresh);
        }
        if (!ok) continue;
        ++loaded;
        std::sort(times.begin(), times.end());
        std::printf("%-16s %9d %9d %10.2f %10.2f %10.2f\n",
                    std::string(engine::Languages[std::size_t(language)].FileName).c_str(),
                    tree.WordCount(), tree.EntryCount(), times[times.size() / 2], times.front(),
                    double(tree.MemoryBytes()) / (1024.0 * 1024.0));
    }
    // ru_maxrss is divided by 1024 to print MiB. It covers the whole process, including every tree
    // loaded above.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory of this run: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    // The run succeeds when at least one dictionary loaded; otherwise Fail prints the folder and
    // returns 1.
    return loaded > 0 ? 0 : Fail("no dictionary could be loaded from " + dataDir);
}

}  // namespace

void RegisterBenchLoad(CLI::App& app) {
    auto dataDir = std::make_shared<std::string>();
    // The values live in shared_ptrs because CLI11 writes them during parsing, and the callback
    // reads them after RegisterBenchLoad has returned. Loads default to 9 per dictionary.
    auto reps = std::make_shared<int>(9);
    auto* bench = app.add_subcommand("bench-load", "Time to load each dictionary file");
    bench->add_option("--data-dir", *dataDir, "Folder of the dictionary files");
    bench->add_option("--reps", *reps, "Loads per dictionary")->check(CLI::PositiveNumber);
    bench->callback([dataDir, reps] {
        if (int code = RunBenchLoad(*dataDir, *reps)) throw CLI::RuntimeError(code);
    });
}

}  // namespace tavrel::cli
