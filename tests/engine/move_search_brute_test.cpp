// The move search against a brute-force enumerator written independently here: every word of a
// small dictionary tried at every place on every line, checked square by square.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/words/move_search.h"
#include "fake_host.h"

namespace tavrel::engine {
namespace {


// Blanks are held as lower-case codes, so any lower-case letter scores 0. Every other letter takes
// its language 1 value.
int Value(Code x) { return IsLowerCode(x) ? 0 : LetterValue(1, x); }
// Premium squares are digit codes. Here '1' or '6' doubles a letter and '2' or '7' triples it; in
// WordMult, '3' or '8' doubles the word and '4' or '9' triples it. Any other square multiplies by
// 1.
int LetterMult(Code sq) { return sq == '1' || sq == '6' ? 2 : sq == '2' || sq == '7' ? 3 : 1; }
int WordMult(Code sq) { return sq == '3' || sq == '8' ? 2 : sq == '4' || sq == '9' ? 3 : 1; }

// Best score over every legal placement, blanks standing in left to right once the real tiles of
// a letter are spent (the order in which the search lays them).
int BruteBest(const WordTree& tree, const Board& board, std::string_view rack, bool firstMove) {
    int best = 0;
    // Direction 1 swaps the row and column indices inside at, so the same loop walks columns as
    // lines without separate code.
    for (int dir = 0; dir < 2; ++dir) {
        auto at = [&](int r, int c) -> Code {
            // Squares off the board read as empty, so words touching an edge need no special case.
            if (r < 1 || r > 15 || c < 1 || c > 15) return EmptyCode;
            return dir == 0 ? board.letter(r, c) : board.letter(c, r);
        };
        for (int r = 1; r <= 15; ++r) {
            for (const auto& w : testing::SmallEnglish()) {
                const int len = int(w.size());
                if (len < 2) continue;  // a single tile is the word of the other line
                for (int s = 1; s + len - 1 <= 15; ++s) {
                    // The word must fill its span exactly: the squares just before and just after
                    // it must be empty, or the placement would really be a longer word.
                    if (at(r, s - 1) != EmptyCode || at(r, s + len) != EmptyCode) continue;
                    if (firstMove && (r != 8 || s > 8 || s + len <= 8)) continue;
                    std::map<Code, int> left;
                    for (char x : rack) ++left[Code(x)];
                    int newTiles = 0, main = 0, mult = 1, crosses = 0;
                    // On the first move, covering the centre replaces the need to touch an
                    // existing tile.
                    bool ok = true, connected = firstMove;
                    for (int i = 0; i < len && ok; ++i) {
                        const int c = s + i;
                        const Code on = at(r, c);
                        const Code sq = board.square(r, c);
                        if (on != EmptyCode) {
                            // A tile already on the board must match the word's letter through its
                            // upper-case form. Its value counts once with no premium, because
                            // premiums apply only to squares covered by this move.
                            ok = ToUpperCode(on) == Code(w[std::size_t(i)]);
                            connected = true;
                            main += Value(on);
                            continue;
                        }
                        Code x = Code(w[std::size_t(i)]);
                        if (left[x] > 0) {
                            --left[x];
                        } else if (left['@'] > 0) {
                            --left['@'];
                            // A blank keeps the letter in lower case, so Value scores it 0 both
                            // here and in any cross word.
                            x = ToLowerCode(x);
                        } else {
                            ok = false;
                            break;
                        }
                        ++newTiles;
                        main += Value(x) * LetterMult(sq);
                        mult *= WordMult(sq);
                        // The cross word through this square.
                        int top = r, bottom = r;
                        while (at(top - 1, c) != EmptyCode) --top;
                        while (at(bottom + 1, c) != EmptyCode) ++bottom;
                        // A new tile with no neighbour above or below forms no cross word, so it
                        // adds nothing beyond the main word.
                        if (top == bottom) continue;
                        std::string cross;
                        int crossScore = 0;
                        for (int k = top; k <= bottom; ++k) {
                            const Code y = k == r ? x : at(k, c);
                            cross += char(ToUpperCode(y));
                            // Within a cross word only the new tile's square multiplies a letter,
                            // and the whole cross word then takes that square's word multiplier.
                            // For example, a new A (1) on a '2' square below a T (1) scores 1×3+1
                            // = 4.
                            crossScore += k == r ? Value(y) * LetterMult(sq) : Value(y);
                        }
                        // Any cross word missing from the dictionary rejects the whole placement,
                        // because ok ends the loop.
                        ok = tree.IsWord(cross);
                        connected = true;
                        crosses += crossScore * WordMult(sq);
                    }
                    // A placement that uses no rack tile, or that touches nothing on a later move,
                    // is not a move.
                    if (!ok || newTiles == 0 || !connected) continue;
                    // The main word is multiplied by the product of the word premiums under the
                    // new tiles. Cross words already carry their own multipliers, and laying all 7
                    // tiles adds 50.
                    const int total = main * mult + (newTiles == 7 ? 50 : 0) + crosses;
                    best = std::max(best, total);
                }
            }
        }
    }
    return best;
}

// Each position is reached by playing the search's own best moves, so every comparison happens on
// a board the search built. Seeds keep advancing until 60 positions have been compared.
TEST(MoveSearch, AgreesWithABruteForceEnumerator) {
    WordTree tree = testing::MakeTree(testing::SmallEnglish());
    int positions = 0;
    for (std::uint64_t seed = 1; positions < 60; ++seed) {
        // Build a position by letting the search play a few moves from random racks.
        WordContext ctx;
        ctx.tree = &tree;
        ctx.Language = 1;
        ctx.FirstMove = true;
        Board board;
        WordChecks checks(ctx, board);
        Random random(seed);
        MoveSearch search(checks, random);
        Tiles tiles;
        FillBag(tiles, 1);
        const int moves = random.Uniform(0, 6);
        for (int turn = 0; turn <= moves; ++turn) {
            // Each turn starts from an empty rack, and the bag is refilled whenever it holds fewer
            // tiles than a rack takes.
            tiles.Rack[1].fill(EmptyCode);
            if (tiles.BagCount < RackSize) FillBag(tiles, 1);
            TopUpRack(tiles, random, 1);
            const auto set = PrepareRackLetters(tiles.Rack[1]);
            const int expected = BruteBest(tree, board, set.RackLetters.view(), ctx.FirstMove);
            search.Run(set, {});
            ASSERT_EQ(search.BestMove.Score, expected)
                << "seed " << seed << " turn " << turn << " rack " << set.RackLetters.str();
            ++positions;
            const Move& m = search.BestMove;
            // A score of 0 means no move was found, so this seed's game stops here.
            if (m.Score == 0) break;
            for (int i = 0; i < m.Word.size(); ++i) {
                Code& sq = m.Direction == 0 ? board.letter(m.Row, m.Col + i) : board.letter(m.Row + i, m.Col);
                // Only empty squares take the word's letters, so tiles already on the board keep
                // their form; for example, a blank stays lower case.
                if (sq == EmptyCode) sq = m.Word[i];
            }
            ctx.FirstMove = false;
        }
    }
}

}  // namespace
}  // namespace tavrel::engine
