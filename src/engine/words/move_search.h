#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>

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

// The straightforward move search: walks the word tree start square by start square on each of
// the 30 lines, checks each complete candidate's cross words and keeps the best.
class MoveSearch {
public:
    MoveSearch(WordChecks& checks, Random& random) : checks_(&checks), random_(&random) {}

    Move BestMove;
    SearchOrderTable SearchOrder{};
    SearchHooks hooks;
    std::int64_t treeSteps = 0;  // entries examined, for the benchmarks

    // The whole search for a rack: reset, random order, the lines, the skill cut-off.
    void Run(const RackLetterSet& rack, const SearchPolicy& policy);

    // The pieces, for tests and the hint tool.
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
};

}  // namespace tavrel::engine
