/*
 * Runs the reference move search and hands the fast search its results. Run resets the best move,
 * draws a random order of the 30 lines, then either hands everything to FastSearch or walks each
 * line itself, transposing the shared board for down lines. On each line, SearchLine picks start
 * squares, SearchInitial walks the tree entries of one initial, and NextCandidate lays letters
 * from the line or the rack. UseRackLetter and ReleaseRackLetters record which rack tile sits at
 * which depth. The row and start square live in checks_->State, where the cross checks and the
 * scoring read them, so they must be set before those calls.
 */
#include "engine/words/move_search.h"

#include "engine/words/move_search_fast.h"

namespace tavrel::engine {

MoveSearch::MoveSearch(WordChecks& checks, Random& random)
    : checks_(&checks), random_(&random) {}

MoveSearch::~MoveSearch() = default;

// Walks the squares s, s+1, ... up to rackCount of them, stopping at the board edge. A square
// counts as touching if a neighbour in the next row up or down holds a tile (row 1 has only row 2,
// row 15 only row 14), or if it is on the centre row on a first move, or if the square right of it
// holds a tile. For example, with rackCount 2 and s 3, squares 3 and 4 are tried, and also columns
// 4 and 5 of the row.
bool StartCanTouch(const Board::Layer& letters, int r, int s, int rackCount, bool firstMove) {
    auto holds = [&](int row, int col) { return letters[std::size_t(row)][std::size_t(col)] != EmptyCode; };
    for (int i = 1;; ++i) {
        const int y = s + i - 1;
        bool touching;
        if (r == 1)
            touching = holds(2, y);
        else if (r == BoardSize)
            touching = holds(BoardSize - 1, y);
        else
            touching = holds(r - 1, y) || holds(r + 1, y) || (firstMove && r == CentreSquare);
        if (!touching && s + i <= BoardSize) touching = holds(r, s + i);
        if (touching) return true;
        if (i >= rackCount || s + i > BoardSize) return false;
    }
}

// A Value of -100 is the bar the first candidate must beat; an equal value goes to the tie-break
// in Offer. Setting Score to 0 keeps the skill cut-off in Run waiting until a scoring move is
// kept.
void ResetBestMove(Move& move) {
    move.Score = 0;
    move.Value = -100;
    move.Word.Clear();
    move.CrossCount = 0;
}

void BuildSearchOrder(SearchOrderTable& order, Random& random) {
    order.fill({});
    auto freeSlot = [&] {
        int a;
        do {
            a = random.Uniform(1, SearchLineCount);
        } while (order[std::size_t(a - 1)].line != 0);
        return a;
    };
    for (int i = 1; i <= BoardSize; ++i) {
        const int a = freeSlot();
        order[std::size_t(a - 1)].line = std::uint8_t(i);
        const int b = freeSlot();
        order[std::size_t(b - 1)].line = std::uint8_t(i);
        const bool aAcross = random.Coin();
        order[std::size_t(a - 1)].direction = aAcross ? 0 : 1;
        order[std::size_t(b - 1)].direction = aAcross ? 1 : 0;
    }
}

// Everything a caller reads (BestMove, SearchOrder, treeSteps) is reset here, before either walk
// starts.
void MoveSearch::Run(const RackLetterSet& rack, const SearchPolicy& policy) {
    rack_ = rack;
    policy_ = policy;
    treeSteps = 0;
    ResetBestMove(BestMove);
    BuildSearchOrder(SearchOrder, *random_);
    if (kind == SearchKind::Fast) {
        RunFast();
        return;
    }
    Board& board = checks_->board();
    for (int i = 1; i <= SearchLineCount; ++i) {
        const SearchLineEntry entry = SearchOrder[std::size_t(i - 1)];
        checks_->State.SearchRow = entry.line;
        SearchDirection = entry.direction;
        if (SearchDirection == 0) {
            SearchLine();
        } else {
            // Transposing a second time puts the board back before the next line and before the
            // caller sees it.
            TransposeBoard(board);
            SearchLine();
            TransposeBoard(board);
        }
        if (hooks.stopAfterLine && hooks.stopAfterLine()) return;
        // The cut-off needs (SkillLevel + 1) * 6 lines. For example, level 1 may stop after 12
        // lines, while level 4 needs all 30.
        if (policy_.computer && i >= (policy_.SkillLevel + 1) * 6 && policy_.PassCount == 0 &&
            policy_.BagCount > 0 && BestMove.Score > 0)
            return;
    }
}

void MoveSearch::RunFast() {
    // The FastSearch is made on the first fast run and kept for the runs after it.
    if (!fast_) fast_ = std::make_unique<FastSearch>();
    fast_->Prepare(*checks_->context().tree, checks_->board(), checks_->context(), rack_, policy_.computer);
    // FastSearch::Run stops as soon as this returns false. The index is 0-based, so i counts lines
    // the same way as Run's loop.
    treeSteps = fast_->Run(SearchOrder, [this](int index, const std::vector<RecordedCandidate>& found) {
        const SearchLineEntry entry = SearchOrder[std::size_t(index)];
        for (const RecordedCandidate& c : found) {
            // Candidate is set so that it holds the word being offered, as it does in the
            // reference walk.
            Candidate = c.word;
            Offer(c.value, c.word.size(), [&] { return fast_->Build(c, entry.line, entry.direction); });
        }
        const int i = index + 1;
        if (hooks.stopAfterLine && hooks.stopAfterLine()) return false;
        return !(policy_.computer && i >= (policy_.SkillLevel + 1) * 6 && policy_.PassCount == 0 &&
                 policy_.BagCount > 0 && BestMove.Score > 0);
    });
}

void MoveSearch::SearchLine() {
    const Board& b = checks_->board();
    const int r = checks_->State.SearchRow;
    const WordTree& tree = *checks_->context().tree;
    const bool firstMove = checks_->context().FirstMove;
    auto holds = [&](int row, int col) { return b.letter(row, col) != EmptyCode; };
    // A word needs at least two squares, so it cannot start on the last column.
    for (int s = 1; s <= BoardSize - 1; ++s) {
        checks_->State.SearchStart = s;
        // A tile just before s would make it part of the word, so the word could not start at s.
        if (s > 1 && holds(r, s - 1)) continue;
        if (holds(r, s)) {
            const int n = tree.InitialPosition(ToUpperCode(b.letter(r, s)));
            if (n > 0 && Code(tree.Initials()[std::size_t(n - 1)]) != SentinelInitial) SearchInitial(n);
            continue;
        }
        if (StartCanTouch(b.BoardLetters, r, s, rack_.RackLetters.size(), firstMove)) SearchRackInitials();
    }
}

void MoveSearch::SearchRackInitials() {
    const WordTree& tree = *checks_->context().tree;
    const ShortWord& distinct = rack_.DistinctRackLetters;
    bool blank = false;
    for (int i = 0; i < distinct.size(); ++i) blank |= distinct[i] == BlankCode;
    if (blank) {
        // The last entry of Initials only bounds the range of the one before it, since
        // SearchInitial reads Initials()[n], so it is never walked.
        for (int n = 1; n < int(tree.Initials().size()); ++n) SearchInitial(n);
        return;
    }
    for (int i = 0; i < distinct.size(); ++i) {
        const int n = tree.InitialPosition(distinct[i]);
        if (n > 0) SearchInitial(n);
    }
}

void MoveSearch::SearchInitial(int n) {
    const WordTree& tree = *checks_->context().tree;
    ScoringState& st = checks_->State;
    TileUsedAt.fill(0);
    TilesUnused = rack_.RackLetters.size();
    // The entries of initial n run from its first entry up to the first entry of the next initial.
    TreeCursor = tree.FirstEntry(Code(tree.Initials()[std::size_t(n - 1)]));
    TreeStop = tree.FirstEntry(Code(tree.Initials()[std::size_t(n)]));
    Line line;
    line.fill(EmptyCode);
    const Board& b = checks_->board();
    // The line holds upper codes, so a tile that a blank played on the board still matches the
    // tree letter. Columns 0 and 16 stay EmptyCode.
    for (int c = 1; c <= BoardSize; ++c) line[std::size_t(c)] = ToUpperCode(b.letter(st.SearchRow, c));
    const bool computer = policy_.computer;
    while (TreeCursor != TreeStop) {
        NextCandidate(line);
        if (!CandidateFound) continue;
        if (!checks_->CheckCrossWords(Candidate)) continue;
        // Connected on its own path: it covers a tile of the line, crosses a word, or opens.
        bool covers = false;
        for (int d = 1; d <= Candidate.size(); ++d)
            covers |= line[std::size_t(st.SearchStart + d - 1)] != EmptyCode;
        if (!covers && st.CrossCount == 0 && !checks_->context().FirstMove) continue;
        checks_->ScoreWord(st.SearchRow, st.SearchStart, Candidate);
        const std::int32_t total = st.WordScore + st.CrossTotal;
        OfferMove(total, computer ? total + st.WordValue : total);
    }
}

void MoveSearch::NextCandidate(const Line& line) {
    const WordTree& tree = *checks_->context().tree;
    const int s = checks_->State.SearchStart;
    const int rackCount = rack_.RackLetters.size();
    CandidateFound = false;
    while (!CandidateFound && TreeCursor != TreeStop) {
        ++treeSteps;
        Code c = tree.TreeLetter(TreeCursor);
        const int d = tree.TreeDepth(TreeCursor);
        const int p = s + d - 1;
        // Tiles laid at this depth or deeper belong to the branch just left, so they go back to
        // the rack.
        ReleaseRackLetters(d);
        bool fits = false;
        if (p <= BoardSize) {
            const Code onLine = line[std::size_t(p)];
            fits = onLine == c || (onLine == EmptyCode && UseRackLetter(c, d));
        }
        if (!fits) {
            // Skips the whole subtree, since no word below can fit here.
            TreeCursor = tree.TreeSkip(TreeCursor);
            continue;
        }
        Candidate.letters[std::size_t(d - 1)] = c;
        Candidate.length = std::uint8_t(d);
        // A single letter is no move: it is found as the main word of the other line.
        if (d >= 2 && TilesUnused < rackCount && (p == BoardSize || line[std::size_t(p + 1)] == EmptyCode))
            CandidateFound = tree.TreeWordEnd(TreeCursor);
        // Moves on in tree order, to the first child or else the next entry.
        ++TreeCursor;
    }
}

// Returns true if a tile is found for the letter. A matching real tile is preferred; otherwise the
// last free blank seen before a tile above the letter, and the letter becomes its lower code. For
// example, with rack "@@AE" and 'C', the scan passes both blanks and 'A', stops at 'E', and takes
// blank 1. TileUsedAt stores the depth so that ReleaseRackLetters can undo it.
bool MoveSearch::UseRackLetter(Code& letter, int depth) {
    const ShortWord& rack = rack_.RackLetters;
    int blank = -1;
    for (int i = 0; i < rack.size(); ++i) {
        if (TileUsedAt[std::size_t(i)] == 0) {
            if (rack[i] == BlankCode) blank = i;
            if (rack[i] == letter) {
                TileUsedAt[std::size_t(i)] = depth;
                --TilesUnused;
                return true;
            }
        }
        if (rack[i] > letter) break;
    }
    if (blank < 0) return false;
    TileUsedAt[std::size_t(blank)] = depth;
    letter = ToLowerCode(letter);
    --TilesUnused;
    return true;
}

void MoveSearch::ReleaseRackLetters(int depth) {
    for (int i = 0; i < rack_.RackLetters.size(); ++i) {
        if (TileUsedAt[std::size_t(i)] >= depth) {
            TileUsedAt[std::size_t(i)] = 0;
            ++TilesUnused;
        }
    }
}

Move MoveSearch::CandidateMove(std::int32_t score, std::int32_t value) const {
    const ScoringState& st = checks_->State;
    Move m;
    m.Score = score;
    m.Value = value;
    m.Word = Candidate;
    m.Direction = SearchDirection;
    m.CrossCount = st.CrossCount;
    for (int i = 0; i < st.CrossCount; ++i) m.CrossWords[std::size_t(i)] = st.CrossList[std::size_t(i)];
    // Down lines were searched on the transposed board, so row and column swap back. The cross
    // words come from the State of the last ScoreWord, so this must run right after scoring.
    m.Row = SearchDirection == 0 ? st.SearchRow : st.SearchStart;
    m.Col = SearchDirection == 0 ? st.SearchStart : st.SearchRow;
    return m;
}

void MoveSearch::OfferMove(std::int32_t score, std::int32_t value) {
    // The move is built only for the hook or when it is taken. On an equal value the shorter word
    // wins; if that does not decide, a coin toss does.
    Offer(value, Candidate.size(), [&] { return CandidateMove(score, value); });
}

}  // namespace tavrel::engine
