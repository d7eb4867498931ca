// selfplay, check --game, and solve --game: whole games and saved games from a terminal.
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <memory>
#include <sstream>

#include "cli/common.h"
#include "cli/console_host.h"
#include "engine/board/board_text.h"
#include "engine/game/saved_game.h"

namespace tavrel::cli {

namespace {

using namespace tavrel::engine;

// Splits on commas without trimming. An empty string gives no items, "a,,b" gives "a", "" and "b",
// and a trailing comma adds nothing.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

// Empty levels, lengthBiases and opennessBiases mean every seat takes the defaults. saveAt holds
// the raw TURN and FILE values; the command callback turns them into saveAtTurn and saveFile.
struct SelfplayOptions {
    CommonOptions common;
    std::string seats = "computer,computer";
    std::string levels, lengthBiases, opennessBiases;
    std::uint64_t seed = 1;
    int games = 1;
    int saveAtTurn = 0;
    std::string saveFile;
    std::vector<std::string> saveAt;
    bool quiet = false;
    bool reference = false;
    bool showBoard = false;
};

// Every seat from 1 to MaxSeats is reset and then filled from item s-1 of each list, or from the
// defaults: "none", MaxSkillLevel, and bias 0. For example, --seats computer,person --levels 2
// gives seat 1 level 2, seat 2 level MaxSkillLevel, and the remaining seats none. The function
// fails on a non-numeric list item, an unknown kind, an out-of-range value, or when every seat is
// None.
bool SetUpSeats(const SelfplayOptions& o, Preferences& prefs) {
    const auto seats = SplitList(o.seats);
    if (seats.empty() || seats.size() > std::size_t(MaxSeats)) {
        std::cerr << "tavrel-cli: --seats lists 1 to 4 seats\n";
        return false;
    }
    auto ints = [](const std::string& list, std::vector<int>& out) {
        for (const auto& item : SplitList(list)) {
            try {
                // std::stoi throws only when no number starts the item or the value overflows, so
                // an empty item such as the middle one in "1,,2" fails the whole list.
                out.push_back(std::stoi(item));
            } catch (...) {
                return false;
            }
        }
        return true;
    };
    std::vector<int> levels, longs, opens;
    if (!ints(o.levels, levels) || !ints(o.lengthBiases, longs) || !ints(o.opennessBiases, opens)) {
        std::cerr << "tavrel-cli: --levels, --long and --open take comma-separated numbers\n";
        return false;
    }
    for (int s = 1; s <= MaxSeats; ++s) {
        PlayerSettings& p = prefs.Seat(s);
        p = PlayerSettings{};
        p.Name = "Player " + std::to_string(s);
        const std::size_t i = std::size_t(s - 1);
        // An empty item from --seats, as in "computer,,person", is none of the three kinds and
        // fails below.
        const std::string kind = i < seats.size() ? seats[i] : "none";
        if (kind == "computer") p.PlayerType = SeatType::Computer;
        else if (kind == "person") p.PlayerType = SeatType::Person;
        else if (kind == "none") p.PlayerType = SeatType::None;
        else {
            std::cerr << "tavrel-cli: a seat is computer, person or none, not '" << kind << "'\n";
            return false;
        }
        p.SkillLevel = i < levels.size() ? levels[i] : MaxSkillLevel;
        p.WordLengthBias = i < longs.size() ? longs[i] : 0;
        p.OpennessBias = i < opens.size() ? opens[i] : 0;
        if (p.SkillLevel < MinSkillLevel || p.SkillLevel > MaxSkillLevel || p.WordLengthBias < MinBias ||
            p.WordLengthBias > MaxBias || p.OpennessBias < MinBias || p.OpennessBias > MaxBias) {
            std::cerr << "tavrel-cli: levels are 0..4, biases -2..2\n";
            return false;
        }
    }
    if (std::all_of(prefs.Players.begin(), prefs.Players.end(),
                    [](const PlayerSettings& p) { return p.PlayerType == SeatType::None; })) {
        std::cerr << "tavrel-cli: No players selected\n";
        return false;
    }
    return true;
}

// scores is indexed by seat number from 1 to MaxSeats, and index 0 stays 0. error holds the
// message of a failed save.
struct GameResult {
    std::string output;  // the move lines and the final line
    std::array<int, MaxSeats + 1> scores{};
    long long turns = 0;
    std::string error;
};

// One thread's games: one game object (a copy of the dictionary) plays game after game, each
// seeded from the run's seed and its index, so that every game replays alone.
class Player {
public:
    // Host output goes into lines_, so each game's text is gathered and printed later in game
    // order. The result of SetUpSeats is not checked here because RunSelfplay has already run it
    // on the same options.
    Player(const SelfplayOptions& o, const WordTree& tree, int language) : o_(o), game_(host_) {
        host_.out = &lines_;
        host_.quiet = o.quiet;
        game_.DataFolder = ResolveDataDir(o.common.dataDir);
        game_.state.CurrentLanguage = language;
        game_.searchKind = o.reference ? SearchKind::Reference : SearchKind::Fast;
        game_.tree = tree;
        SetUpSeats(o, game_.prefs);
        game_.prefs.Options = Options{};
        game_.prefs.Options.SoundEffects() = false;
        game_.prefs.Options.PlayFast() = true;
    }

    // Only game 0 saves. It does so when the turn counter, raised in TurnStarting, reaches
    // saveAtTurn, before that turn is played. Each game is seeded with seed + index; for example,
    // seed 1 and index 3 give 4. Seats that are not occupied keep a score of 0.
    void Play(int index, GameResult& out) {
        lines_.str("");
        int turn = 0;
        // The lambda captures turn, out and index by reference, and it is replaced on every Play
        // call before the next game starts.
        host_.onTurnStarting = [&](Game& g) {
            ++turn;
            if (index == 0 && o_.saveAtTurn > 0 && turn == o_.saveAtTurn && !o_.saveFile.empty())
                if (Status s = SaveGame(g, o_.saveFile); !s) out.error = s.message();
        };
        game_.fixedSeed = o_.seed + std::uint64_t(index);
        game_.StartGame();
        game_.PlayGame();
        out.turns = turn;
        lines_ << "final";
        for (int s = 1; s <= MaxSeats; ++s) {
            if (!game_.IsOccupied(s)) continue;
            out.scores[std::size_t(s)] = game_.state.seat(s).Score;
            lines_ << " " << game_.state.seat(s).Score;
        }
        lines_ << "\n";
        if (o_.showBoard) lines_ << BoardToText(game_.board, game_.state.CurrentLanguage);
        out.output = lines_.str();
    }

private:
    // This is a reference, so the options must outlive the Player. RunSelfplay's caller owns them.
    const SelfplayOptions& o_;
    ConsoleHost host_;
    std::ostringstream lines_;
    // Declared after host_, because it is constructed from host_ in the initializer list and
    // members are built in declaration order.
    Game game_;
};

int RunSelfplay(const SelfplayOptions& o) {
    const int language = ResolveLanguage(o.common);
    WordTree tree;
    int lang = 0;
    if (!LoadTree(o.common, lang, tree)) return 1;
    Preferences seats;
    if (!SetUpSeats(o, seats)) return 1;
    std::vector<GameResult> results(std::size_t(o.games));
    // Games are independent and each is seeded alone, so a long run plays them on both cores.
    const int threads = o.games > 1 ? int(std::min(2u, std::max(1u, std::thread::hardware_concurrency()))) : 1;
    std::atomic<int> next{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        Player player(o, tree, language);
        // fetch_add hands out each index exactly once, so every results slot is written by one
        // thread only. With 5 games on 2 threads the indices 0 to 4 are split between them.
        for (int i; (i = next.fetch_add(1)) < o.games;) player.Play(i, results[std::size_t(i)]);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    // The calling thread is one of the workers. Results are read only after every pool thread has
    // joined.
    worker();
    for (auto& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<long long> totals(MaxSeats + 1, 0);
    long long turns = 0;
    // Results are checked in game order, and the first one holding an error ends the run through
    // Fail.
    for (const auto& r : results) {
        if (!r.error.empty()) return Fail(r.error);
        // With --quiet and more than one game only the summary prints; a single game always prints
        // its lines.
        if (!o.quiet || o.games == 1) std::cout << r.output;
        turns += r.turns;
        for (int s = 1; s <= MaxSeats; ++s) totals[std::size_t(s)] += r.scores[std::size_t(s)];
    }
    // Each occupied seat's average is its total divided by the number of games. The elapsed time
    // includes building each thread's Player.
    if (o.games > 1) {
        std::printf("games %d turns %lld seconds %.3f games_per_second %.1f average", o.games, turns, seconds,
                    o.games / seconds);
        for (int s = 1; s <= MaxSeats; ++s)
            if (seats.Seat(s).PlayerType != SeatType::None) std::printf(" %.1f", double(totals[std::size_t(s)]) / o.games);
        std::printf("\n");
    }
    return 0;
}

// A game object for reading a saved game from the data folder's dictionaries.
bool LoadSaved(const std::string& file, const std::string& dataDir, ConsoleHost& host, Game& game) {
    game.DataFolder = ResolveDataDir(dataDir);
    int first = 0;
    CheckDictionaries(game.DataFolder, game.languages, first);
    std::string bytes;
    if (!ReadTextFile(file, bytes)) return false;
    (void)host;
    if (Status s = LoadGameFromBytes(game, bytes, file); !s) {
        std::cerr << "tavrel-cli: " << s.message() << "\n";
        return false;
    }
    return true;
}

// Prints "ok" or the reason the saved game failed the check, and exits with 1 on failure.
int RunCheck(const std::string& file, const std::string& dataDir) {
    ConsoleHost host;
    Game game(host);
    game.DataFolder = ResolveDataDir(dataDir);
    int first = 0;
    CheckDictionaries(game.DataFolder, game.languages, first);
    std::string bytes;
    if (!ReadTextFile(file, bytes)) return 1;
    Status s = CheckSavedGame(game, bytes, file);
    std::cout << (s ? std::string("ok") : s.message()) << "\n";
    return s ? 0 : 1;
}

// TakeBackAll runs before SearchHint. The best move is printed with MoveLine, which prints "none"
// when no word was found.
int RunSolveGame(const std::string& file, const std::string& dataDir, std::uint64_t seed) {
    ConsoleHost host;
    Game game(host, seed);
    if (!LoadSaved(file, dataDir, host, game)) return 1;
    game.TakeBackAll();
    const Move best = game.SearchHint();
    std::cout << MoveLine(best, game.state.CurrentLanguage) << "\n";
    return 0;
}

void Check(int code) {
    if (code != 0) throw CLI::RuntimeError(code);
}

}  // namespace

// The public entry point for RunSolveGame, which is in the anonymous namespace.
int SolveSavedGame(const std::string& file, const std::string& dataDir, std::uint64_t seed) {
    return RunSolveGame(file, dataDir, seed);
}

void RegisterGameCommands(CLI::App& app) {
    auto o = std::make_shared<SelfplayOptions>();
    auto* self = app.add_subcommand("selfplay", "Play whole games between Computers");
    AddLanguageOptions(*self, o->common);
    self->add_option("--seats", o->seats, "Seats: computer, person or none, comma-separated (2..4)");
    self->add_option("--levels", o->levels, "Skill levels 0..4 per seat");
    self->add_option("--long", o->lengthBiases, "Word length biases -2..2 per seat");
    self->add_option("--open", o->opennessBiases, "Openness biases -2..2 per seat");
    self->add_option("--seed", o->seed, "Random seed of the first game");
    self->add_option("--games", o->games, "Games to play")->check(CLI::PositiveNumber);
    // expected(2) makes --save-at take exactly two values, so the callback can read saveAt[1]
    // without a bounds check.
    self->add_option("--save-at", o->saveAt, "TURN FILE: save the game before that turn")->expected(2);
    self->add_flag("--quiet", o->quiet, "Print only the summary");
    self->add_flag("--reference", o->reference, "Use the reference move search");
    self->add_flag("--show-board", o->showBoard, "Print the board at the end of each game");
    // --save-at is converted before the run. A TURN that is not a number becomes a CLI validation
    // error.
    self->callback([o] {
        if (!o->saveAt.empty()) {
            try {
                o->saveAtTurn = std::stoi(o->saveAt[0]);
            } catch (...) {
                throw CLI::ValidationError("--save-at", "TURN must be a number");
            }
            o->saveFile = o->saveAt[1];
        }
        Check(RunSelfplay(*o));
    });

    auto file = std::make_shared<std::string>();
    auto dataDir = std::make_shared<std::string>();
    // Only selfplay is registered here as a game command; check takes the saved game file and an
    // optional data folder.
    auto* check = app.add_subcommand("check", "Validate a saved game");
    check->add_option("--game", *file, "Saved game (.vy2)")->required();
    check->add_option("--data-dir", *dataDir, "Folder of the dictionary files");
    check->callback([file, dataDir] { Check(RunCheck(*file, *dataDir)); });
}

}  // namespace tavrel::cli
