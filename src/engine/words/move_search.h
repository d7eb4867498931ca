#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/board/rack_bag.h"
#include "engine/common/random.h"
#include "engine/words/word_checks.h"

namespace tavrel::engine {

// The move to be booked this turn; a Score of 0 means none (a pass).
struct Move {
    std::int32_t Score = 0;
    std::int32_t Value = -100;
    ShortWord Word;  // upper codes, blanks as lower codes
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    std::int32_t Direction = 0;  // 0 across, 1 down
    std::int32_t CrossCount = 0;
    std::array<ShortWord, MaxCrossWords> CrossWords{};  // display-lower form
};

void ResetBestMove(Move& move);

inline constexpr int SearchLineCount = 30;
struct SearchLineEntry {
    std::uint8_t line = 0;       // 1..15
    std::uint8_t direction = 0;  // 0 across, 1 down (searched on the transposed board)
};
using SearchOrderTable = std::array<SearchLineEntry, SearchLineCount>;

// Whether a word starting on the empty square `s` of row `row` (of the letters as they lie) can
// reach a tile within `rackCount` squares: only then is a word searched from there.
bool StartCanTouch(const Board::Layer& letters, int row, int s, int rackCount, bool firstMove);

// Every row once as itself and once as a column, in random order.
void BuildSearchOrder(SearchOrderTable& order, Random& random);

// Who is searching and how far: a Computer ranks by score plus its evaluation and may stop
// early by skill; a hint (a Person) ranks by score alone and searches every line.
struct SearchPolicy {
    bool computer = false;
    int SkillLevel = 4;
    int PassCount = 0;
    int BagCount = 0;
};

// Hooks for the host: every candidate handed to OfferMove (in order), each new best move, and a
// check after every line that may stop the search (the game was aborted or is closing).
struct SearchHooks {
    std::function<void(const Move& candidate)> onOffer;
    std::function<void(const Move& best)> onBestChanged;
    std::function<bool()> stopAfterLine;
};

// Two ways to walk the lines, with the same candidates in the same order: the straightforward
// one (it transposes the shared board for down lines and checks cross words once a candidate is
// complete) is kept as the reference; the fast one works on copies of the board with the cross
// checks and premiums worked out per square beforehand, pruning the walk with them.
enum class SearchKind { Reference, Fast };

class FastSearch;

// The move search: walks the word tree start square by start square on each of the 30 lines and
// keeps the best candidate by its ranking value.
class MoveSearch {
public:
    MoveSearch(WordChecks& checks, Random& random);
    ~MoveSearch();
    MoveSearch(const MoveSearch&) = delete;
    MoveSearch& operator=(const MoveSearch&) = delete;

    SearchKind kind = SearchKind::Fast;

    Move BestMove;
    SearchOrderTable SearchOrder{};
    SearchHooks hooks;
    std::int64_t treeSteps = 0;  // entries examined, for the benchmarks

    // The whole search for a rack: reset, random order, the lines, the skill cut-off.
    void Run(const RackLetterSet& rack, const SearchPolicy& policy);

    // The pieces of the reference walk, for tests.
    void SearchLine();
    void SearchRackInitials();
    void SearchInitial(int n);
    void OfferMove(std::int32_t score, std::int32_t value);

    // The letters placed so far by the walk; the word OfferMove weighs.
    ShortWord Candidate;

private:
    using Line = std::array<Code, BoardSize + 2>;  // columns 1..15, frame spaces at 0 and 16

    void NextCandidate(const Line& line);
    bool UseRackLetter(Code& letter, int depth);
    void ReleaseRackLetters(int depth);
    Move CandidateMove(std::int32_t score, std::int32_t value) const;
    // Weighs a candidate; `build` fills in the full move only when it is needed.
    template <typename Build>
    void Offer(std::int32_t value, int length, const Build& build);

    void RunFast();

    WordChecks* checks_;
    Random* random_;
    RackLetterSet rack_;
    SearchPolicy policy_;
    int SearchDirection = 0;

    std::int32_t TreeCursor = 0;
    std::int32_t TreeStop = 0;
    bool CandidateFound = false;
    std::array<std::int32_t, RackSize> TileUsedAt{};
    int TilesUnused = 0;
    std::unique_ptr<FastSearch> fast_;
};

}  // namespace tavrel::engine

namespace tavrel::engine {

template <typename Build>
void MoveSearch::Offer(std::int32_t value, int length, const Build& build) {
    if (hooks.onOffer) hooks.onOffer(build());
    bool take;
    if (value != BestMove.Value)
        take = value > BestMove.Value;
    else
        take = length < BestMove.Word.size() || random_->Coin();
    if (!take) return;
    BestMove = build();
    if (hooks.onBestChanged) hooks.onBestChanged(BestMove);
}

}  // namespace tavrel::engine
