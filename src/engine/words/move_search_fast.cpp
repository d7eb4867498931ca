// The fast walk. It finds exactly the candidates of the reference walk, in the same order, but
// goes only where a letter can be laid (the rack, the tiles on the line and the cross words
// decide which children of a tree node can follow), skips subtrees whose words cannot reach the
// board, and adds up scores only for complete candidates. Down lines are searched on a
// transposed copy of the board.
#include <algorithm>

#include "engine/words/move_search_fast.h"
#include "engine/words/move_search.h"

namespace tavrel::engine {

namespace {

constexpr std::uint32_t MakeLatin() {
    std::uint32_t m = 0;
    for (Code c = 'A'; c <= 'Z'; ++c) m |= LetterBit(c);
    return m;
}
constexpr std::uint32_t LatinLetters = MakeLatin();
constexpr std::uint32_t OtherCodes = std::uint32_t(1) << 31;

// Bits set in a word, without a library call on machines built for the plain x86-64 baseline.
inline int BitCount(std::uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return int((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

int LetterMult(Code sq) { return sq == '1' || sq == '6' ? 2 : sq == '2' || sq == '7' ? 3 : 1; }
int WordMult(Code sq) { return sq == '3' || sq == '8' ? 2 : sq == '4' || sq == '9' ? 3 : 1; }

// The value of a letter in a word as the scoring counts it: blanks and non-letters nothing.
int PlainValue(int language, Code x) {
    return IsUpperCode(x) ? LetterValue(language, x) : 0;
}

// The threat of a new tile at (r, c) of one orientation of the board (letters of that
// orientation, squares as they lie), as the word checks work it out.
int Threat(const Board::Layer& L, const Board::Layer& S, int r, int c) {
    auto holds = [&](int x) { return L[std::size_t(x)][std::size_t(c)] != EmptyCode; };
    auto sq = [&](int x) { return S[std::size_t(x)][std::size_t(c)]; };
    int d = 15;
    if (r > 1) {
        int x = r - 1;
        while (x > 1 && !holds(x) && sq(x) != '4') --x;
        if (sq(x) == '4' && !holds(x))
            d = r - x;
        else if (holds(x) && x == r - 1)
            d = 20;
    }
    if (r < BoardSize && d < 20) {
        int x = r + 1;
        while (x < BoardSize && !holds(x) && sq(x) != '4') ++x;
        if (sq(x) == '4' && !holds(x) && x - r < d)
            d = x - r;
        else if (holds(x) && x == r + 1)
            d = 20;
    }
    return d <= 5 ? 10 - d : 0;
}

// Whether the cross word through a square is a word with letter c laid there.
bool CrossWordIsWord(const WordTree& tree, const FastSquare& q, Code c) {
    Code word[MaxWordLength];
    int n = 0;
    for (int i = 0; i < q.above.size() && n < MaxWordLength; ++i) word[n++] = ToUpperCode(q.above[i]);
    if (n < MaxWordLength) word[n++] = ToUpperCode(c);
    for (int i = 0; i < q.below.size() && n < MaxWordLength; ++i) word[n++] = ToUpperCode(q.below[i]);
    return tree.IsWord(word, n);
}

// The letters of `wanted` whose cross word through the square is a word: one walk down to the
// letters above, then each candidate letter's child and the letters below.
std::uint32_t CrossLetters(const WordTree& tree, const FastSquare& q, std::uint32_t wanted) {
    const WordTree::Node* nodes = tree.Nodes();
    auto child = [&](const WordTree::Node& n, Code x) -> const WordTree::Node* {
        const std::uint32_t bit = LetterBit(x);
        if (!(n.childLetters & bit)) return nullptr;
        if (n.childLetters & OtherCodes) {  // codes sharing a bit: look letter by letter
            for (int i = 0; i < n.childCount; ++i)
                if (nodes[n.firstChild + i].letter == x) return &nodes[n.firstChild + i];
            return nullptr;
        }
        return &nodes[n.firstChild + BitCount(n.childLetters & (bit - 1))];
    };
    bool plain = true;  // only tile letters around: the bit walk is exact
    for (int i = 0; i < q.above.size(); ++i) plain &= IsUpperCode(ToUpperCode(q.above[i]));
    for (int i = 0; i < q.below.size(); ++i) plain &= IsUpperCode(ToUpperCode(q.below[i]));
    std::uint32_t found = 0;
    if (!plain) {
        for (std::uint32_t bits = wanted; bits; bits &= bits - 1) {
            const Code c = Code(FirstUpperCode + __builtin_ctz(bits));
            if (CrossWordIsWord(tree, q, c)) found |= LetterBit(c);
        }
        return found;
    }
    const WordTree::Node* at = &nodes[0];
    for (int i = 0; i < q.above.size() && at; ++i) at = child(*at, ToUpperCode(q.above[i]));
    if (!at || (at->childLetters & OtherCodes)) {
        if (!at) return 0;
        for (std::uint32_t bits = wanted; bits; bits &= bits - 1) {
            const Code c = Code(FirstUpperCode + __builtin_ctz(bits));
            if (CrossWordIsWord(tree, q, c)) found |= LetterBit(c);
        }
        return found;
    }
    for (std::uint32_t bits = wanted & at->childLetters; bits; bits &= bits - 1) {
        const Code c = Code(FirstUpperCode + __builtin_ctz(bits));
        const WordTree::Node* n = child(*at, c);
        for (int i = 0; i < q.below.size() && n; ++i) n = child(*n, ToUpperCode(q.below[i]));
        if (n && n->wordEnd) found |= LetterBit(c);
    }
    return found;
}

// The walk of one initial from one start square.
struct FastWalker {
    FastWalker(const FastShared& shared, FastLane& l, std::vector<RecordedCandidate>& out)
        : f(shared), lane(l), found(out), nodes(shared.tree->Nodes()) {}

    const FastShared& f;
    FastLane& lane;
    std::vector<RecordedCandidate>& found;
    const WordTree::Node* nodes;
    int s = 0;

    // Per depth: how the letter was laid (-1 a board tile, 0 a real tile, 1 + n the blank at
    // position n) and whether the word is linked to the board by then. Scores are added up only
    // for complete candidates, which are far fewer than the steps of the walk.
    ShortWord candidate;
    std::array<std::int8_t, MaxWordLength + 1> rackAt{};
    std::array<bool, MaxWordLength + 1> linkedAt{};
    std::uint32_t blankUsed = 0;  // bit n: the blank at position n is laid
    int tilesLaid = 0;
    int blanksLaid = 0;
    std::uint32_t rackBits = 0;   // letters with a free real tile
    std::int64_t steps = 0;

    // Letters some free tile could be laid as on the next square; anything else cannot follow.
    std::uint32_t NextLetters(int p) const {
        if (p >= BoardSize) return 0;
        const Code on = lane.line[std::size_t(p + 1)];
        if (on != EmptyCode) return LetterBit(on);
        std::uint32_t avail = rackBits | OtherCodes;
        if (blanksLaid < f.blanks) avail |= LatinLetters | LetterBit(BlankCode);
        if (f.blanks > 0 && !(blankUsed & 1u)) avail |= f.nationalReach;
        const FastSquare& q = lane.squares[std::size_t(p + 1)];
        if (q.hasCross && !f.firstMove) avail &= q.crossLetters | OtherCodes;
        return avail;
    }

    bool CrossOk(int p, Code c) {
        FastSquare& q = lane.squares[std::size_t(p)];
        if (IsUpperCode(c)) return (q.crossLetters & LetterBit(c)) != 0;
        std::uint8_t& known = q.crossState[c];
        if (known == 0) known = CrossWordIsWord(*f.tree, q, c) ? 1 : 2;
        return known == 1;
    }

    // Takes a tile for letter c the way the rack scan does; returns -1 when none, else the
    // rackAt code, with `x` the letter as laid.
    int TakeTile(Code c, Code& x) {
        x = c;
        if (lane.realCount[c] > 0) {
            if (--lane.realCount[c] == 0) rackBits &= ~LetterBit(c);
            return 0;
        }
        if (f.blanks == 0) return -1;
        int n = -1;
        if (c > BlankCode) {
            for (int i = f.blanks - 1; i >= 0; --i)  // the last free blank the scan passes
                if (!(blankUsed & (1u << i))) {
                    n = i;
                    break;
                }
        } else if (c == BlankCode) {
            for (int i = 0; i < f.blanks; ++i)  // a blank is the wanted letter itself
                if (!(blankUsed & (1u << i))) {
                    n = i;
                    break;
                }
        } else if (f.blankReach[c] && !(blankUsed & 1u)) {
            n = 0;  // the scan stops at the first blank
        }
        if (n < 0) return -1;
        blankUsed |= 1u << n;
        ++blanksLaid;
        if (c != BlankCode) x = ToLowerCode(c);
        return n + 1;
    }

    void Undo(int d) {
        const int rack = rackAt[std::size_t(d)];
        if (rack == 0) {
            const Code x = candidate.letters[std::size_t(d - 1)];
            if (lane.realCount[x]++ == 0) rackBits |= LetterBit(x);
            --tilesLaid;
        } else if (rack > 0) {
            blankUsed &= ~(1u << (rack - 1));
            --blanksLaid;
            --tilesLaid;
        }
    }

    void Walk(int n) {
        linkedAt[0] = false;
        rackBits = f.rackBits;
        Visit(f.tree->InitialNode(n), 1);
    }

    // Lays the node's letter at depth d if it fits there, weighs the word it ends, and goes on
    // to the children that could be laid on the next square.
    void Visit(const WordTree::Node& node, int d) {
        ++steps;
        const int p = s + d - 1;
        if (p > BoardSize) return;
        const Code c = node.letter;
        const Code on = lane.line[std::size_t(p)];
        const FastSquare& q = lane.squares[std::size_t(p)];
        bool linked = linkedAt[std::size_t(d - 1)];
        Code x = c;
        int rack = -1;
        if (on != EmptyCode) {
            if (on != c) return;
            linked = true;
        } else {
            const bool cross = q.hasCross && !f.firstMove;
            if (cross && !CrossOk(p, c)) return;
            rack = TakeTile(c, x);
            if (rack < 0) return;
            ++tilesLaid;
            linked |= cross;
        }
        rackAt[std::size_t(d)] = std::int8_t(rack);
        candidate.letters[std::size_t(d - 1)] = x;
        candidate.length = std::uint8_t(d);
        if (f.firstMove) linked = lane.row == CentreSquare && s <= CentreSquare && p >= CentreSquare;
        linkedAt[std::size_t(d)] = linked;
        // A word not yet linked to the board must reach the next square that links it; when no
        // word below is that long, nothing below can be played.
        bool descend = true;
        if (!linked) {
            const int a = lane.anchorAfter[std::size_t(p)];
            descend = a <= BoardSize && node.longest >= a - s + 1;
            // Nor when no word below has, at the linking square's depth, a letter that square
            // takes (the next square itself is left to the child filter).
            if (descend && a - p <= WordTree::DeepLevels + 1 && a - p >= 2)
                descend = (node.lettersBelow[std::size_t(a - p - 2)] & lane.anchorLetters[std::size_t(a)]) != 0;
        } else if (d >= 2 && tilesLaid > 0 && node.wordEnd &&
                   (p == BoardSize || lane.line[std::size_t(p + 1)] == EmptyCode)) {
            Found(d);
        }
        const std::uint32_t next = descend && d < MaxWordLength ? node.childLetters & NextLetters(p) : 0;
        if (next) {
            const WordTree::Node* children = nodes + node.firstChild;
            if (next & OtherCodes) {
                // Letters beyond the tile codes share one bit: try every child in order.
                for (int i = 0; i < node.childCount; ++i) Visit(children[i], d + 1);
            } else {
                for (std::uint32_t bits = next; bits; bits &= bits - 1) {
                    const std::uint32_t below = (bits & (0u - bits)) - 1;
                    Visit(children[BitCount(node.childLetters & below)], d + 1);
                }
            }
        }
        Undo(d);
    }

    // A complete, linked candidate: its score and value, kept for OfferMove.
    void Found(int d) {
        int mainSum = 0, wordMult = 1, newTiles = 0, crossTotal = 0, crossCount = 0, crossLength = 0;
        int tileUse = 0, threat = 0;
        for (int i = 1; i <= d; ++i) {
            const int p = s + i - 1;
            const FastSquare& q = lane.squares[std::size_t(p)];
            if (lane.line[std::size_t(p)] != EmptyCode) {
                mainSum += q.boardValue;
                continue;
            }
            const Code x = candidate.letters[std::size_t(i - 1)];
            const int v = f.valueOf[x];
            mainSum += v * q.mainLetterMult;
            wordMult *= q.mainWordMult;
            ++newTiles;
            tileUse += f.tileUseOf[x];
            threat = std::max<int>(threat, q.threat);
            if (q.hasCross && !f.firstMove) {
                crossTotal += (q.crossOthers + v * q.crossLetterMult) * q.crossWordMult;
                ++crossCount;
                crossLength = std::max<int>(crossLength, q.crossLength);
            }
        }
        int score = mainSum * wordMult;
        if (newTiles == RackSize) score += 50;
        const int total = score + crossTotal;
        int value = total;
        if (f.computer) {
            const int L = std::max(d, crossLength);
            int wordValue = -L * f.lengthBias * 2 + f.opennessBias * crossCount * 2 + tileUse - threat;
            if (wordMult > 2) wordValue += 10;
            value += wordValue;
        }
        found.push_back({total, value, candidate, std::uint8_t(s)});
    }
};

}  // namespace

void FastSearch::Prepare(const WordTree& tree, const Board& b, const WordContext& ctx, const RackLetterSet& rackSet,
                         bool computer) {
    FastShared& f = shared_;
    f.tree = &tree;
    f.squares = &b.BoardSquares;
    f.language = ctx.Language;
    f.firstMove = ctx.FirstMove;
    f.computer = computer;
    f.lengthBias = ctx.WordLengthBias;
    f.opennessBias = ctx.OpennessBias;
    f.letters[0] = b.BoardLetters;
    for (int r = 0; r <= BoardSize + 1; ++r)
        for (int c = 0; c <= BoardSize + 1; ++c)
            f.letters[1][std::size_t(r)][std::size_t(c)] = b.BoardLetters[std::size_t(c)][std::size_t(r)];
    for (int x = 0; x < 256; ++x) {
        f.valueOf[std::size_t(x)] = std::int8_t(PlainValue(f.language, Code(x)));
        const Code key = IsLowerCode(Code(x)) ? BlankCode : Code(x);
        f.tileUseOf[std::size_t(x)] = IsUpperCode(key) ? std::int8_t(TileUseValue[std::size_t(LetterIndex(key))]) : 0;
    }
    const ShortWord& rack = rackSet.RackLetters;
    f.distinct = rackSet.DistinctRackLetters;
    f.realCount.fill(0);
    f.blanks = 0;
    f.rackSize = rack.size();
    f.rackBits = 0;
    f.placeable = 0;
    for (int i = 0; i < rack.size(); ++i) {
        f.placeable |= LetterBit(rack[i]);
        if (rack[i] == BlankCode) {
            ++f.blanks;
        } else {
            ++f.realCount[rack[i]];
            f.rackBits |= LetterBit(rack[i]);
        }
    }
    f.nationalReach = 0;
    for (int c = 0; c < 64; ++c) {
        bool between = false;
        for (int i = 0; i < rack.size(); ++i) between |= rack[i] > c && rack[i] < BlankCode;
        f.blankReach[std::size_t(c)] = !between;
        if (!between && IsUpperCode(Code(c))) f.nationalReach |= LetterBit(Code(c));
    }
    if (f.blanks > 0) f.placeable |= LatinLetters | LetterBit(BlankCode) | f.nationalReach;
}

void FastSearch::SearchLine(int index, FastLane& lane) {
    const FastShared& f = shared_;
    const SearchLineEntry entry = (*order_)[std::size_t(index)];
    const int row = entry.line;
    const WordTree& tree = *f.tree;
    const Board::Layer& L = f.letters[entry.direction];
    const Board::Layer& S = *f.squares;
    std::vector<RecordedCandidate>& found = found_;
    found.clear();
    lane.orientation = entry.direction;
    lane.row = row;
    lane.line.fill(EmptyCode);
    lane.realCount = f.realCount;
    auto holds = [&](int r, int c) { return L[std::size_t(r)][std::size_t(c)] != EmptyCode; };
    for (int c = 1; c <= BoardSize; ++c) {
        const Code on = L[std::size_t(row)][std::size_t(c)];
        lane.line[std::size_t(c)] = ToUpperCode(on);
        FastSquare& q = lane.squares[std::size_t(c)];
        const Code mainSq = S[std::size_t(row)][std::size_t(c)];
        q.mainLetterMult = std::uint8_t(LetterMult(mainSq));
        q.mainWordMult = std::uint8_t(WordMult(mainSq));
        q.boardValue = std::int8_t(IsLowerCode(on) ? 0 : PlainValue(f.language, ToUpperCode(on)));
        q.hasCross = false;
        if (on != EmptyCode) continue;
        q.threat = std::int8_t(Threat(L, S, row, c));
        q.hasCross = holds(row - 1, c) || holds(row + 1, c);
        if (!q.hasCross || f.firstMove) continue;
        // The cross word runs down column c of this orientation; scoring it reads the premium
        // with row and column exchanged, as the board is transposed around it.
        int t = row;
        while (t > 1 && holds(t - 1, c)) --t;
        q.above.Clear();
        q.below.Clear();
        int others = 0;
        for (int r = t; r < row; ++r) {
            const Code y = L[std::size_t(r)][std::size_t(c)];
            q.above.Push(y);
            others += IsLowerCode(y) ? 0 : PlainValue(f.language, y);
        }
        for (int r = row + 1; r <= BoardSize && holds(r, c); ++r) {
            const Code y = L[std::size_t(r)][std::size_t(c)];
            q.below.Push(y);
            others += IsLowerCode(y) ? 0 : PlainValue(f.language, y);
        }
        q.crossOthers = std::int16_t(others);
        q.crossLength = std::uint8_t(q.above.size() + 1 + q.below.size());
        const Code crossSq = S[std::size_t(c)][std::size_t(row)];
        q.crossLetterMult = std::uint8_t(LetterMult(crossSq));
        q.crossWordMult = std::uint8_t(WordMult(crossSq));
        q.crossState.fill(0);
        q.crossLetters = CrossLetters(tree, q, f.placeable & ~OtherCodes);
    }
    // The first square after each square that would link a word to the board.
    lane.anchorAfter[BoardSize] = BoardSize + 1;
    for (int p = BoardSize - 1; p >= 0; --p) {
        const int q = p + 1;
        const bool anchor = f.firstMove ? (row == CentreSquare && q == CentreSquare)
                                        : (lane.line[std::size_t(q)] != EmptyCode || lane.squares[std::size_t(q)].hasCross);
        lane.anchorAfter[std::size_t(p)] = anchor ? q : lane.anchorAfter[std::size_t(q)];
        if (anchor) {
            const Code on = lane.line[std::size_t(q)];
            lane.anchorLetters[std::size_t(q)] =
                f.firstMove ? ~0u
                : on != EmptyCode ? LetterBit(on) | OtherCodes
                                  : lane.squares[std::size_t(q)].crossLetters | OtherCodes;
        }
    }

    FastWalker w(f, lane, found);
    const int initialCount = int(tree.Initials().size());
    for (int s = 1; s <= BoardSize - 1; ++s) {
        w.s = s;
        if (s > 1 && holds(row, s - 1)) continue;
        if (holds(row, s)) {
            const int n = tree.InitialPosition(ToUpperCode(L[std::size_t(row)][std::size_t(s)]));
            if (n > 0 && Code(tree.Initials()[std::size_t(n - 1)]) != SentinelInitial) w.Walk(n);
            continue;
        }
        if (!StartCanTouch(L, row, s, f.rackSize, f.firstMove)) continue;
        if (f.blanks > 0) {
            for (int n = 1; n < initialCount; ++n) w.Walk(n);
        } else {
            for (int i = 0; i < f.distinct.size(); ++i) {
                const int n = tree.InitialPosition(f.distinct[i]);
                if (n > 0) w.Walk(n);
            }
        }
    }
    lane.steps += w.steps;
}

std::int64_t FastSearch::Run(const std::array<SearchLineEntry, 30>& order,
                             const std::function<bool(int, const std::vector<RecordedCandidate>&)>& replay) {
    order_ = &order;
    lane_.steps = 0;
    for (int i = 0; i < SearchLineCount; ++i) {
        SearchLine(i, lane_);
        if (!replay(i, found_)) break;
    }
    return lane_.steps;
}

Move FastSearch::Build(const RecordedCandidate& c, int row, int orientation) const {
    const Board::Layer& L = shared_.letters[std::size_t(orientation)];
    Move m;
    m.Score = c.score;
    m.Value = c.value;
    m.Word = c.word;
    m.Direction = orientation;
    m.Row = orientation == 0 ? row : c.start;
    m.Col = orientation == 0 ? c.start : row;
    m.CrossCount = 0;
    if (shared_.firstMove) return m;
    auto at = [&](int r, int col) { return L[std::size_t(r)][std::size_t(col)]; };
    for (int i = 0; i < c.word.size(); ++i) {
        const int p = c.start + i;
        if (at(row, p) != EmptyCode || (at(row - 1, p) == EmptyCode && at(row + 1, p) == EmptyCode)) continue;
        if (m.CrossCount >= MaxCrossWords) break;
        int t = row;
        while (t > 1 && at(t - 1, p) != EmptyCode) --t;
        std::string word;
        for (int r = t; r <= BoardSize; ++r) {
            if (r == row) {
                word += char(c.word[i]);
            } else {
                if (r > row && at(r, p) == EmptyCode) break;
                word += char(at(r, p));
            }
        }
        m.CrossWords[std::size_t(m.CrossCount++)].Assign(DisplayLower(word, shared_.language));
    }
    return m;
}

}  // namespace tavrel::engine
