// soak: many self-play games in every language, checked after every turn, each saved and
// reloaded at a random turn and played on to see that it goes on the same way.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/common.h"
#include "cli/console_host.h"
#include "engine/game/game_checks.h"
#include "engine/game/saved_game.h"

namespace tavrel::cli {

namespace {

using namespace tavrel::engine;

// A host whose clock stands still, so that a saved game and its replay read the same times.
class SoakHost : public ConsoleHost {
public:
    double Now() override { return 46000.0; }
};

// The saved-game text and the Random state at the start of one turn. A replay restores both before
// going on.
struct Snapshot {
    std::string text;
    Random random;
    bool resumable;  // no pass cycle under way: resuming starts it afresh, as a saved game does
};

// Shared by all worker threads: the counters are atomic, and problems is guarded by mutex. Only
// the first 20 problem texts are kept, while violations counts every one.
struct Totals {
    std::atomic<long long> games{0}, turns{0}, violations{0}, reloads{0};
    std::mutex mutex;
    std::vector<std::string> problems;
    void Problem(std::string text) {
        ++violations;
        std::lock_guard lock(mutex);
        if (problems.size() < 20) problems.push_back(std::move(text));
    }
};

// Plays self-play games in one language on two Game objects, each with its own host: game_ for the
// original and replay_ for the resumed copy. PlayOne reuses both for every game, so one Soaker
// serves all of a thread's games in that language.
class Soaker {
public:
    Soaker(const WordTree& tree, int language, Totals& totals) : totals_(totals), game_(host_), replay_(replayHost_) {
        for (Game* g : {&game_, &replay_}) {
            g->tree = tree;
            g->state.CurrentLanguage = language;
            g->prefs.Options = Options{};
            g->prefs.Options.SoundEffects() = false;
            g->prefs.Options.PlayFast() = true;
        }
    }

    // Derives seat setup and options from seed ^ 0x5EED, so a seed always sets up the same game.
    // The game is checked at each turn start and end, and a snapshot is taken at each turn start.
    // It is aborted past 1000 snapshots. The game is then resumed in replay_ from a randomly
    // chosen resumable snapshot, and each turn of the replay is compared with the original.
    void PlayOne(std::uint64_t seed) {
        Random pick(seed ^ 0x5EEDu);
        // Every seat draws its three settings even when it stays empty, so the number of draws
        // from pick does not depend on the seat count.
        const int seats = pick.Uniform(2, 4);
        for (int s = 1; s <= MaxSeats; ++s) {
            PlayerSettings& p = game_.prefs.Seat(s);
            p.Name = "Computer " + std::to_string(s);
            p.PlayerType = s <= seats ? SeatType::Computer : SeatType::None;
            p.SkillLevel = pick.Uniform(0, 4);
            p.WordLengthBias = pick.Uniform(-2, 2);
            p.OpennessBias = pick.Uniform(-2, 2);
        }
        game_.prefs.Options.BlankExchange() = pick.Coin();
        const std::string where = "language " + std::to_string(game_.state.CurrentLanguage) + " seed " + std::to_string(seed);
        std::vector<Snapshot> snapshots;
        // The hooks capture locals by reference and are used only while PlayGame runs within this
        // call. At a turn start, snapshots.size() is that turn's 0-based index.
        host_.onTurnStarting = [&](Game& g) {
            Check(g, where, int(snapshots.size()));
            snapshots.push_back({SavedGameText(g, host_.Now()), g.random, g.state.FirstPasser == 0});
            if (snapshots.size() > 1000) g.state.AbortRequested = true;
        };
        host_.onTurnEnded = [&](Game& g) { Check(g, where, int(snapshots.size())); };
        game_.fixedSeed = seed;
        game_.StartGame();
        game_.PlayGame();
        Check(game_, where, int(snapshots.size()));
        if (snapshots.size() > 1000) totals_.Problem(where + ": the game never ended");
        ++totals_.games;
        totals_.turns += static_cast<long long>(snapshots.size());
        // The finished game's text is stored last. The loop below stops before the last index, so
        // this entry is never a resume point, only the target of the final comparison.
        snapshots.push_back({SavedGameText(game_, host_.Now()), game_.random, true});

        // Resume from a random turn and follow the original to its end.
        std::vector<std::size_t> resumable;
        for (std::size_t i = 0; i + 1 < snapshots.size(); ++i)
            if (snapshots[i].resumable) resumable.push_back(i);
        if (resumable.empty()) return;
        const std::size_t from = resumable[std::size_t(pick.Uniform(0, int(resumable.size()) - 1))];
        if (Status s = LoadGameFromBytes(replay_, snapshots[from].text, where); !s) {
            totals_.Problem(where + ": the saved game of turn " + std::to_string(from + 1) + " does not load: " + s.message());
            return;
        }
        // Restoring the Random state with the text lets the replay draw the same numbers the
        // original drew from that turn on.
        replay_.random = snapshots[from].random;
        std::size_t at = from;
        bool same = true;
        // at starts at from, so the replay's first turn start must reproduce snapshot from itself,
        // and each later turn start must match the next snapshot. With from = 3, turn starts are
        // compared with snapshots 3, 4, 5… A mismatch, or running past the snapshots, aborts the
        // replay.
        replayHost_.onTurnStarting = [&](Game& g) {
            if (at >= snapshots.size() || SavedGameText(g, replayHost_.Now()) != snapshots[at].text) {
                same = false;
                g.state.AbortRequested = true;
            }
            ++at;
        };
        replay_.PlayGame();
        // After the replay ends, its final text must also equal that of the finished original.
        if (same && SavedGameText(replay_, replayHost_.Now()) != snapshots.back().text) same = false;
        if (!same)
            totals_.Problem(where + ": the game resumed at turn " + std::to_string(from + 1) + " went another way at turn " +
                            std::to_string(at));
        ++totals_.reloads;
    }

private:
    void Check(const Game& g, const std::string& where, int turn) {
        if (Status s = CheckGameInvariants(g); !s) totals_.Problem(where + " turn " + std::to_string(turn) + ": " + s.message());
    }

    Totals& totals_;
    SoakHost host_, replayHost_;
    Game game_;
    Game replay_;
};

// Loads every language's dictionary before any game starts. Jobs are numbered
// 0..LanguageCount·games−1 and handed out through an atomic counter. Job j plays language j %
// LanguageCount with seed + j / LanguageCount, so each language plays seeds seed..seed+games−1
// whatever the thread timing.
int RunSoak(const std::string& dataDirOption, int games, std::uint64_t seed) {
    const std::string dataDir = ResolveDataDir(dataDirOption);
    std::vector<std::unique_ptr<WordTree>> trees(LanguageCount);
    for (int language = 0; language < LanguageCount; ++language) {
        trees[std::size_t(language)] = std::make_unique<WordTree>();
        if (Status s = trees[std::size_t(language)]->LoadDictionary(DictionaryPath(dataDir, language)); !s)
            return Fail("cannot load dictionary: " + s.message());
    }
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    const int jobs = LanguageCount * games;
    std::atomic<int> next{0};
    auto worker = [&] {
        // Each worker creates its Soakers lazily, one per language, so no Game is shared between
        // threads.
        std::vector<std::unique_ptr<Soaker>> soakers(LanguageCount);
        for (int job; (job = next.fetch_add(1)) < jobs;) {
            const int language = job % LanguageCount;
            auto& soaker = soakers[std::size_t(language)];
            if (!soaker) soaker = std::make_unique<Soaker>(*trees[std::size_t(language)], language, totals);
            soaker->PlayOne(seed + std::uint64_t(job / LanguageCount));
        }
    };
    // At most two threads, and at least one even when hardware_concurrency reports 0. The calling
    // thread is itself a worker, so the pool gets threads−1.
    const int threads = int(std::min(2u, std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& p : totals.problems) std::cout << p << "\n";
    std::printf("games %lld turns %lld reloads %lld violations %lld seconds %.1f\n", totals.games.load(),
                totals.turns.load(), totals.reloads.load(), totals.violations.load(), seconds);
    // Any violation, however many were listed, makes the exit code 1.
    return totals.violations == 0 ? 0 : 1;
}

}  // namespace

void RegisterSoak(CLI::App& app) {
    auto dataDir = std::make_shared<std::string>();
    auto games = std::make_shared<int>(50);
    auto seed = std::make_shared<std::uint64_t>(1);
    auto* soak = app.add_subcommand("soak", "Self-play games in every language, checked after every turn");
    soak->add_option("--games", *games, "Games in each language")->check(CLI::PositiveNumber);
    soak->add_option("--seed", *seed, "Seed of the first game");
    soak->add_option("--data-dir", *dataDir, "Folder of the dictionary files");
    soak->callback([dataDir, games, seed] {
        // A nonzero result becomes a CLI11 error carrying that exit code.
        if (int code = RunSoak(*dataDir, *games, *seed)) throw CLI::RuntimeError(code);
    });
}

}  // namespace tavrel::cli
