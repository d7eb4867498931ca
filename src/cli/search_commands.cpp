// solve, anagram, bench-search: the move search and the Tools finder from a terminal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "cli/common.h"
#include "engine/board/board_text.h"
#include "engine/words/anagram.h"

namespace tavrel::cli {

namespace {

using namespace tavrel::engine;

// Options of the solve command as CLI11 fills them; bench-search builds one with defaults, so it
// ranks as a hint at level 4. The two bias fields reach the search only when computer is set,
// because SearchOnce passes zero otherwise.
struct SolveOptions {
    CommonOptions common;
    std::string boardFile;
    std::string rack;
    bool firstMove = false;
    bool computer = false;
    int lengthBias = 0;
    int opennessBias = 0;
    int level = 4;
    std::uint64_t seed = 1;
    bool all = false;
    int reps = 0;
    bool reference = false;
    std::string gameFile;
};

// Scans only rows and columns 1..15, skipping the frame. Any code other than EmptyCode, a tile of
// this turn included, counts as a word on the board.
bool BoardIsEmpty(const Board& board) {
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c)
            if (board.letter(r, c) != EmptyCode) return false;
    return true;
}

// One search of a position; the same seed gives the same candidates and the same choice.
struct Position {
    Board board;
    std::string rack;
    bool firstMove = false;
};

// Each call builds its own context, board copy, checks, Random and search, so calls share no state
// and the timing loops can rerun it at will. When offered is non-null, every candidate passed to
// onOffer is appended in order; when steps is non-null, it receives the search's treeSteps.
Move SearchOnce(const WordTree& tree, int language, const Position& pos, const SolveOptions& o,
                std::uint64_t seed, std::vector<Move>* offered, std::int64_t* steps = nullptr) {
    WordContext ctx;
    ctx.tree = &tree;
    ctx.Language = language;
    ctx.FirstMove = pos.firstMove;
    ctx.WordLengthBias = o.computer ? o.lengthBias : 0;
    ctx.OpennessBias = o.computer ? o.opennessBias : 0;
    // The checks get a local copy, so whatever they do to it leaves pos.board as loaded for the
    // next repeat.
    Board board = pos.board;
    WordChecks checks(ctx, board);
    Random random(seed);
    MoveSearch search(checks, random);
    search.kind = o.reference ? SearchKind::Reference : SearchKind::Fast;
    if (offered) search.hooks.onOffer = [offered](const Move& m) { offered->push_back(m); };
    // Every slot starts as EmptyCode and the rack letters fill it from the front: a rack of 5
    // letters takes slots 0..4 and leaves the rest empty.
    Tiles::RackSlots slots;
    slots.fill(EmptyCode);
    std::copy(pos.rack.begin(), pos.rack.end(), slots.begin());
    SearchPolicy policy;
    policy.computer = o.computer;
    policy.SkillLevel = o.level;
    policy.PassCount = 0;
    policy.BagCount = 1;  // as if the bag held tiles
    search.Run(PrepareRackLetters(slots), policy);
    if (steps) *steps = search.treeSteps;
    return search.BestMove;
}

// Reads the file, parses its letters layer and then the rack, and returns false at the first step
// that fails. pos may already be partly filled by then. The position counts as a first move when
// asked for or when the board holds no letter.
bool LoadPosition(const std::string& file, const std::string& rackText, bool firstMove, int language,
                  Position& pos) {
    std::string text;
    if (!ReadTextFile(file, text)) return false;
    if (Status s = ParseBoardText(text, language, pos.board); !s) {
        std::cerr << "tavrel-cli: " << file << ": " << s.message() << "\n";
        return false;
    }
    std::string error;
    if (!ParseRack(rackText, language, pos.rack, error)) {
        std::cerr << "tavrel-cli: " << error << "\n";
        return false;
    }
    pos.firstMove = firstMove || BoardIsEmpty(pos.board);
    return true;
}

// A --game takes precedence over every other solve option. Otherwise --lang, --board and --rack
// are all needed. The output is the candidates (only with --all) and then the best move, always
// last. With --reps, further searches are timed and their median, minimum and maximum are printed
// in milliseconds.
int RunSolve(const SolveOptions& o) {
    if (!o.gameFile.empty()) return SolveSavedGame(o.gameFile, o.common.dataDir, o.seed);
    if (o.common.language.empty() || o.boardFile.empty() || o.rack.empty())
        return Fail("solve needs --lang, --board and --rack, or --game");
    WordTree tree;
    int language = 0;
    if (!LoadTree(o.common, language, tree)) return 1;
    Position pos;
    if (!LoadPosition(o.boardFile, o.rack, o.firstMove, language, pos)) return 1;
    std::vector<Move> offered;
    // The vector is passed only with --all, so the onOffer hook is installed only then.
    const Move best = SearchOnce(tree, language, pos, o, o.seed, o.all ? &offered : nullptr);
    for (const auto& m : offered) std::cout << MoveLine(m, language) << "\n";
    std::cout << MoveLine(best, language) << "\n";
    if (o.reps > 0) {
        std::vector<double> times;
        for (int i = 0; i < o.reps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // The same seed as the printed search, so each repeat does the same work.
            SearchOnce(tree, language, pos, o, o.seed, nullptr);
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // reps > 0 here, so times is never empty. Index size/2 of the sorted times is the middle
        // value for an odd count and the upper middle for an even one: with 4 repeats it is
        // times[2].
        std::printf("search %.3f %.3f %.3f\n", times[times.size() / 2], times.front(), times.back());
    }
    return 0;
}

// Converts the letters to Latin-1 and maps each to its upper-case code, keeping '#' as the pattern
// wildcard. It then checks the length, sets the shortest word and the optional key letter, lets
// solve_anagram fill the lines, and prints them as UTF-8 followed by their count.
int RunAnagram(const CommonOptions& common, const std::string& letters, int minimum, const std::string& key) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(common, language, tree)) return 1;
    auto latin1 = Utf8ToLatin1(letters);
    if (!latin1) return Fail("letters '" + letters + "' are not Latin text");
    ToolState tools;
    for (char ch : *latin1) {
        // '#' is kept as it is, since it is the pattern's any-letter mark and not a letter of the
        // language.
        if (ch == '#') {
            tools.ToolLetters += '#';
            continue;
        }
        auto code = ParseDisplayWord(Latin1ToUtf8(std::string(1, ch)), language);
        if (!code || code->size() != 1) return Fail("'" + Latin1ToUtf8(std::string(1, ch)) + "' is not a letter");
        // Lower-case input is folded to upper case, so the letters' case does not matter.
        tools.ToolLetters += char(ToUpperCode(Code((*code)[0])));
    }
    if (tools.ToolLetters.size() > std::size_t(MaxWordLength)) return Fail("at most 15 letters");
    if (minimum > 0) tools.ToolNoChars = minimum;
    init_tls_word(tools);
    // Once init_tls_word has filled ToolSorted, the minimum is capped at its size, but never below
    // 1: letters "ABC" with --min 5 give ToolNoChars 3.
    if (minimum > 0) tools.ToolNoChars = std::min<int>(minimum, std::max(1, tools.ToolSorted.size()));
    // The key must parse to exactly one letter and appear in ToolDistinct. ToolKeyIndex is its
    // 1-based position there: if ToolDistinct were "AER", key 'e' would give 2.
    if (!key.empty()) {
        auto code = ParseDisplayWord(key, language);
        const auto at = code && code->size() == 1
                            ? tools.ToolDistinct.view().find(char(ToUpperCode(Code((*code)[0]))))
                            : std::string_view::npos;
        if (at == std::string_view::npos) return Fail("key letter '" + key + "' is not among the letters");
        tools.ToolKeyIndex = int(at) + 1;
    }
    std::vector<std::string> lines;
    solve_anagram(tools, tree, language, lines);
    for (const auto& l : lines) std::cout << Latin1ToUtf8(l) << "\n";
    std::cout << "total " << lines.size() << "\n";
    return 0;
}

// Median and minimum of repeated searches of one position, in milliseconds.
std::pair<double, double> TimeSearch(const WordTree& tree, int language, const Position& pos, SolveOptions o,
                                     SearchKind kind, int reps) {
    // o is a copy, so switching the search kind here leaves the caller's options alone.
    o.reference = kind == SearchKind::Reference;
    std::vector<double> times;
    for (int i = 0; i < reps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Seeds 1, 2, 3… vary the search order between repeats. Callers pass reps of at least 1,
        // so times is never empty below.
        SearchOnce(tree, language, pos, o, std::uint64_t(i) + 1, nullptr);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// Takes the .txt files of the folder in sorted path order. For each one it reads the rack from a
// "# rack:" line, which ParseBoardText skips as a comment, and loads the board. It then runs one
// reference search to count candidates and steps and one fast search to count steps, times both
// kinds, and prints one table row. The first unreadable or invalid file ends the whole run with 1.
int RunBenchSearch(const CommonOptions& common, const std::string& folder, int reps) {
    WordTree tree;
    int language = 0;
    if (!LoadTree(common, language, tree)) return 1;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error_code the iterator does not throw. A folder that cannot be opened yields no
    // entries, sets ec, and is reported below as having no positions.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) return Fail("no positions (*.txt) in " + folder);
    std::sort(files.begin(), files.end());
    std::printf("%-18s %-8s %10s %10s %10s %9s %9s %9s %7s\n", "position", "rack", "candidates", "ref_steps",
                "fast_steps", "ref_ms", "fast_ms", "fast_min", "ratio");
    for (const auto& file : files) {
        std::string text;
        if (!ReadTextFile(file.string(), text)) return 1;
        std::string rack;
        // The rack is the text after "# rack:" up to the line end, trimmed of leading spaces and
        // of trailing spaces and CR: "# rack: AEIRST?\r" gives "AEIRST?". With no newline after
        // it, end is npos and substr takes the rest of the text.
        if (const std::size_t p = text.find("# rack:"); p != std::string::npos) {
            const std::size_t end = text.find('\n', p);
            rack = text.substr(p + 7, end - p - 7);
            rack.erase(0, rack.find_first_not_of(' '));
            rack.erase(rack.find_last_not_of(" \r") + 1);
        }
        Position pos;
        if (!LoadPosition(file.string(), rack, false, language, pos)) return 1;
        SolveOptions o;
        std::vector<Move> offered;
        std::int64_t refSteps = 0, fastSteps = 0;
        o.reference = true;
        // Candidates are counted from the reference search only, with seed 1.
        SearchOnce(tree, language, pos, o, 1, &offered, &refSteps);
        o.reference = false;
        SearchOnce(tree, language, pos, o, 1, nullptr, &fastSteps);
        // The reference is slow: fewer repeats of it.
        const auto ref = TimeSearch(tree, language, pos, o, SearchKind::Reference, std::max(3, reps / 4));
        const auto fast = TimeSearch(tree, language, pos, o, SearchKind::Fast, reps);
        // The ratio column is the reference median divided by the fast median.
        std::printf("%-18s %-8s %10zu %10lld %10lld %9.3f %9.3f %9.3f %6.1fx\n", file.stem().string().c_str(),
                    rack.c_str(), offered.size(), static_cast<long long>(refSteps), static_cast<long long>(fastSteps),
                    ref.first, fast.first, fast.second, ref.first / fast.first);
    }
    return 0;
}

// Turns a nonzero return code into CLI::RuntimeError, so CLI11 ends the program with that code.
void Check(int code) {
    if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

// The option values live in shared_ptrs captured by the callbacks, so the storage CLI11 writes
// into during parsing outlives this function and is still there when a callback runs.
void RegisterSearchCommands(CLI::App& app) {
    auto o = std::make_shared<SolveOptions>();
    auto* solve = app.add_subcommand("solve", "The best move for a position and a rack, or for a saved game");
    solve->add_option("--lang", o->common.language, "Language: 0..6 or its name");
    solve->add_option("--data-dir", o->common.dataDir, "Folder of the dictionary files");
    solve->add_option("--board", o->boardFile, "Board text file (15 lines of 15; '.' empty)");
    solve->add_option("--rack", o->rack, "Rack letters, '?' a blank");
    solve->add_option("--game", o->gameFile, "A saved game (.vy2): the hint for the seat to move");
    solve->add_flag("--first-move", o->firstMove, "No word on the board yet (implied by an empty board)");
    solve->add_flag("--computer", o->computer, "Rank as a Computer (score plus evaluation) instead of a hint");
    solve->add_option("--long", o->lengthBias, "Computer's word length bias")->check(CLI::Range(-2, 2));
    solve->add_option("--open", o->opennessBias, "Computer's openness bias")->check(CLI::Range(-2, 2));
    solve->add_option("--level", o->level, "Computer's skill level")->check(CLI::Range(0, 4));
    solve->add_option("--seed", o->seed, "Random seed (search order, equal-value coin)");
    solve->add_flag("--all", o->all, "First print every candidate offered, in order");
    solve->add_option("--reps", o->reps, "Time the search this many times")->check(CLI::NonNegativeNumber);
    solve->add_flag("--reference", o->reference, "Use the straightforward reference search");
    solve->callback([o] { Check(RunSolve(*o)); });

    auto common = std::make_shared<CommonOptions>();
    auto letters = std::make_shared<std::string>();
    auto minimum = std::make_shared<int>(0);
    auto key = std::make_shared<std::string>();
    auto* anagram = app.add_subcommand("anagram", "Anagrams of letters, or words matching a pattern ('#' any letter)");
    AddLanguageOptions(*anagram, *common);
    anagram->add_option("letters", *letters, "Up to 15 letters; '#' makes it a pattern")->required();
    anagram->add_option("--min", *minimum, "Shortest word listed")->check(CLI::Range(1, 15));
    anagram->add_option("--key", *key, "A letter every listed word must contain");
    anagram->callback([common, letters, minimum, key] { Check(RunAnagram(*common, *letters, *minimum, *key)); });

    auto benchCommon = std::make_shared<CommonOptions>();
    benchCommon->language = "English (US)";
    // TAVREL_BENCH_DIR must be defined at build time; the default folder is its positions
    // subfolder.
    auto folder = std::make_shared<std::string>(std::string(TAVREL_BENCH_DIR) + "/positions");
    // An odd default count makes size/2 the exact middle of the sorted times.
    auto reps = std::make_shared<int>(21);
    auto* bench = app.add_subcommand("bench-search", "Time the full hint search on the benchmark positions");
    bench->add_option("--lang", benchCommon->language, "Language: 0..6 or its name");
    bench->add_option("--data-dir", benchCommon->dataDir, "Folder of the dictionary files");
    bench->add_option("--positions", *folder, "Folder of position files");
    bench->add_option("--reps", *reps, "Searches per position")->check(CLI::PositiveNumber);
    bench->callback([benchCommon, folder, reps] { Check(RunBenchSearch(*benchCommon, *folder, *reps)); });
}

}  // namespace tavrel::cli
