/*
 * Checks and scores words laid along a row: the cross words that new tiles form, the main word
 * through a laid tile, the spread of the tiles laid this turn, and a threat measure for open '4'
 * squares (which ScoreWord scores as triple word). Down words are handled by transposing the
 * board, and CheckCrossWords itself transposes it around each ScoreWord call so that a cross word,
 * a column, is scored as a row. All results go into WordChecks::State, which each call overwrites.
 * CheckMainWord sets SearchRow and SearchStart, then calls CheckCrossWords and, when that passes,
 * ScoreWord.
 */
#include "engine/words/word_checks.h"

#include <algorithm>

namespace tavrel::engine {

namespace {
// Any code other than EmptyCode counts as a tile, including tiles marked as laid this turn.
bool HoldsLetter(Code x) { return x != EmptyCode; }
}  // namespace

bool WordChecks::CheckCrossWords(const ShortWord& word) {
    ScoringState& s = State;
    Board& b = *board_;
    s.CrossCount = 0;
    s.CrossTotal = 0;
    s.Connected = false;
    const int R = s.SearchRow;
    const int S = s.SearchStart;
    // No cross words can exist yet, so the move passes only on the centre row and covering the
    // centre column, e.g. S = 5 with four letters covers columns 5..8.
    if (ctx_->FirstMove) {
        s.FailedCrossWord.Clear();
        return R == CentreSquare && S <= CentreSquare && S + word.size() > CentreSquare;
    }
    ShortWord cross;
    bool passed = true;
    // The loop stops at the first cross word that is no word, and `cross` still holds it when the
    // loop ends.
    for (int i = 1; i <= word.size() && passed; ++i) {
        const int y = S + i - 1;
        if (y > BoardSize) break;
        if (!TakesNewTile(b.letter(R, y))) continue;  // an earlier tile's cross word is old
        int t = R;
        // Walks up over the tiles above row R; the loop stops at row 2, and the extra step still
        // reaches a tile on row 1, leaving t at the cross word's top row.
        if (t > 1) {
            while (HoldsLetter(b.letter(t - 1, y)) && t > 2) --t;
            if (HoldsLetter(b.letter(t - 1, y))) --t;
        }
        cross.Clear();
        // Rows t..R-1 are all tiles, so the first gap can only come below R; the new letter is put
        // in at row R.
        for (int row = t; row <= BoardSize; ++row) {
            const Code x = row == R ? word[i - 1] : b.letter(row, y);
            if (row > R && !HoldsLetter(x)) break;
            cross.Push(x);
        }
        // A new tile with no neighbour above or below forms no cross word and does not make the
        // move connected.
        if (cross.size() < 2) continue;
        s.Connected = true;
        const std::string upper = UpperWord(cross.view());
        if (!ctx_->tree->IsWord(upper)) {
            passed = false;
            break;
        }
        // The cross word is added to CrossList before scoring, so ScoreWord's length and openness
        // terms count it. The transpose turns column y into row y, so the word is scored at row y
        // from column t, and the second transpose restores the board.
        TransposeBoard(b);
        if (s.CrossCount < MaxCrossWords) {
            s.CrossList[std::size_t(s.CrossCount)].Assign(DisplayLower(cross.view(), ctx_->Language));
            ++s.CrossCount;
        }
        ScoreWord(y, t, cross);
        s.CrossTotal += s.WordScore;
        TransposeBoard(b);
    }
    // This is set on success too, where it holds the last column read; only a false return gives
    // it meaning.
    s.FailedCrossWord = cross;
    return passed;
}

void WordChecks::ScoreWord(int r, int c, const ShortWord& word) {
    ScoringState& s = State;
    const Board& b = *board_;
    s.Threat = 0;
    int m = 1;
    int n = 0;
    s.WordScore = 0;
    int L = word.size();
    // L is the longest of the word and the cross words recorded so far in State.
    for (int i = 0; i < s.CrossCount; ++i) L = std::max(L, s.CrossList[std::size_t(i)].size());
    // e.g. L = 5, WordLengthBias = 1, OpennessBias = 2 and two cross words give -10 + 8 = -2 as
    // the starting value.
    s.WordValue = -L * ctx_->WordLengthBias * 2 + ctx_->OpennessBias * s.CrossCount * 2;
    for (int i = 1; i <= word.size(); ++i) {
        const int col = c + i - 1;
        if (col > BoardSize) break;
        const Code x = word[i - 1];
        const Code onBoard = b.letter(r, col);
        std::int32_t v = 0;
        // Only an upper code scores, and only when neither the word's code nor the board's code is
        // lower; lower codes are blanks, so v stays 0.
        if (!IsLowerCode(x) && !IsLowerCode(onBoard) && IsUpperCode(x))
            v = LetterValue(ctx_->Language, x);
        int f = 1;
        // Premiums and the tile-use credit apply only on squares that take a new tile, e.g. a new
        // 3-point tile on '2' counts 9, and '3' doubles the whole word.
        if (TakesNewTile(onBoard)) {
            s.Threat = std::max(s.Threat, ThreatValue(r, col));
            // A blank laid as a letter takes the blank's tile-use credit, not the letter's.
            const Code key = IsLowerCode(x) ? BlankCode : x;
            if (IsUpperCode(key)) s.WordValue += TileUseValue[std::size_t(LetterIndex(key))];
            ++n;
            switch (b.square(r, col)) {
                case '1': case '6': f = 2; break;
                case '2': case '7': f = 3; break;
                case '3': case '8': m *= 2; break;
                case '4': case '9': m *= 3; break;
                default: break;
            }
        }
        s.WordScore += v * f;
    }
    // The worst threat among the new squares lowers the evaluation value, never the score.
    s.WordValue -= s.Threat;
    s.WordScore *= m;
    // m > 2 means a triple square or two doubles (m = 4).
    if (m > 2) s.WordValue += 10;
    // The 50-point bonus for seven new tiles is added after the multiplier, so it is never
    // multiplied.
    if (n == 7) s.WordScore += 50;
}

// d is the distance to the nearest open '4' square in column c, above or below row r, or 15 when
// none is found. A tile directly above or below sets d to 20, which yields 0 whatever else was
// found.
std::int32_t WordChecks::ThreatValue(int r, int c) const {
    const Board& b = *board_;
    int d = 15;
    if (r > 1) {
        int x = r - 1;
        while (x > 1 && !HoldsLetter(b.letter(x, c)) && b.square(x, c) != '4') --x;
        if (b.square(x, c) == '4' && !HoldsLetter(b.letter(x, c)))
            d = r - x;
        else if (HoldsLetter(b.letter(x, c)) && x == r - 1)
            d = 20;
    }
    if (r < BoardSize && d < 20) {
        int x = r + 1;
        while (x < BoardSize && !HoldsLetter(b.letter(x, c)) && b.square(x, c) != '4') ++x;
        if (b.square(x, c) == '4' && !HoldsLetter(b.letter(x, c)) && x - r < d)
            d = x - r;
        else if (HoldsLetter(b.letter(x, c)) && x == r + 1)
            d = 20;
    }
    // e.g. an open '4' square three rows away gives 10 - 3 = 7; at six rows or more, or with d =
    // 15, the result is 0.
    return d <= 5 ? 10 - d : 0;
}

// Records the first and last laid squares in reading order, and whether the laid squares share a
// row or a column; a single tile counts as both.
TilesLaid ScanTilesLaid(const Board& board) {
    TilesLaid t;
    for (int r = 1; r <= BoardSize; ++r) {
        for (int c = 1; c <= BoardSize; ++c) {
            if (!IsLaidThisTurn(board.letter(r, c))) continue;
            if (t.count == 0) {
                t.firstRow = r;
                t.firstCol = c;
            } else {
                if (r != t.firstRow) t.sameRow = false;
                if (c != t.firstCol) t.sameColumn = false;
            }
            t.lastRow = r;
            t.lastCol = c;
            ++t.count;
        }
    }
    // Two or more tiles in neither one row nor one column are refused here; gaps between them are
    // left to CheckMainWord's `limit` test.
    if (t.count == 0)
        t.MoveError = NoTileLaid;
    else if (t.count >= 2 && !t.sameRow && !t.sameColumn)
        t.MoveError = NotOneWord;
    return t;
}

MainWordCheck CheckMainWord(WordChecks& checks, int r, int c, int limit,
                            const BlankLetterChooser& chooseBlank) {
    MainWordCheck out;
    const Board& b = checks.board();
    const WordContext& ctx = checks.context();
    // Walks left to the start of the run of tiles; the step after it undoes landing on the empty
    // square before the run.
    int k = c;
    while (HoldsLetter(b.letter(r, k)) && k > 1) --k;
    if (!HoldsLetter(b.letter(r, k))) ++k;
    const int s = k;
    ShortWord word;
    word.Push(b.letter(r, k));
    // Reading also pushes the square just after the run, which is dropped next when empty; a run
    // reaching the last column ends on a tile.
    while (HoldsLetter(b.letter(r, k)) && k < BoardSize) {
        ++k;
        word.Push(b.letter(r, k));
    }
    if (!word.Empty() && word[word.size() - 1] == EmptyCode) --word.length;
    out.start = s;
    // k is the first square past the run (or the last column); when it lies left of the last tile
    // laid this turn, a gap splits the tiles.
    if (k < limit) {
        out.MoveError = NotOneWord;
        return out;
    }
    // A one-letter run is returned without a dictionary check or scoring.
    if (word.size() == 1) {
        out.mainWord = word;
        return out;
    }
    // Tiles of this turn lose their marking offset, and any older tile makes the word connected.
    // Each blank asks the chooser, and an empty answer, or no chooser, abandons the check.
    for (int i = 0; i < word.size(); ++i) {
        Code x = word[i];
        if (IsLaidThisTurn(x))
            x = Code(x - LaidThisTurnOffset);
        else
            out.connected = true;
        if (x == BlankCode) {
            std::optional<Code> chosen = chooseBlank ? chooseBlank() : std::nullopt;
            if (!chosen) {
                out.abandoned = true;
                return out;
            }
            x = *chosen;
        }
        word[i] = x;
    }
    auto nameBadWord = [&](const ShortWord& bad) {
        out.MoveError = NotInDictionary;
        out.BadWord = DisplayUpper(bad.view(), ctx.Language);
        out.DicAddWord = UpperWord(bad.view());
    };
    ScoringState& st = checks.State;
    st.SearchRow = r;
    st.SearchStart = s;
    // CheckCrossWords reads SearchRow and SearchStart, so they are set first; the main word is
    // then scored with the cross words it just recorded.
    if (checks.CheckCrossWords(word)) {
        if (st.Connected || ctx.FirstMove) out.connected = true;
        checks.ScoreWord(r, s, word);
    } else {
        // On a failed cross check the main word is not scored; the error is the centre rule on a
        // first move, otherwise the failing cross word.
        out.connected = true;
        if (ctx.FirstMove)
            out.MoveError = MissesCentre;
        else
            nameBadWord(st.FailedCrossWord);
    }
    // The main word is still looked up after a bad cross word, and its name then replaces the
    // cross word's; a missed centre is never overwritten.
    if (out.MoveError != MissesCentre && !ctx.tree->IsWord(UpperWord(word.view())))
        nameBadWord(word);
    out.mainWord = word;
    return out;
}

}  // namespace tavrel::engine
