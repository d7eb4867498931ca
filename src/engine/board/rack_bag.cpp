/*
 * Manages the tiles off the board. FillBag loads a language's set into the bag, and DrawTile and
 * ReturnTile move single tiles between random bag positions. The rack helpers find, remove and
 * refill slots. ComputerExchange combines them so thrown tiles return only after the rack is
 * refilled, and PrepareRackLetters turns a rack into the sorted letters the move search reads. Bag
 * positions and rack slots are 1-based, and EmptyCode marks a free position or slot.
 */
#include "engine/board/rack_bag.h"

#include <algorithm>
#include <utility>

namespace tavrel::engine {

void FillBag(Tiles& tiles, int language) {
    // The set's codes take the first positions in order and every later position stays EmptyCode,
    // so until a shuffle the bag lies in the set's order.
    const auto set = TileSets[std::size_t(language)].view();
    tiles.Bag.fill(EmptyCode);
    std::copy(set.begin(), set.end(), tiles.Bag.begin());
    tiles.BagTotal = int(set.size());
    tiles.BagCount = int(set.size());
}

Code DrawTile(Tiles& tiles, Random& random, int* position) {
    // A bag that says it holds tiles but has none would loop for ever; the readers keep
    // BagCount true, and this guard keeps a slip from hanging the game.
    if (std::none_of(tiles.Bag.begin(), tiles.Bag.end(), [](Code x) { return x != EmptyCode; }))
        return EmptyCode;
    int p;
    do {
        // Retries until a filled position comes up; the guard above makes sure at least one
        // exists.
        p = random.Uniform(1, BagSize);
    } while (tiles.bag(p) == EmptyCode);
    const Code tile = tiles.bag(p);
    tiles.bag(p) = EmptyCode;
    --tiles.BagCount;
    if (position) *position = p;
    return tile;
}

int ReturnTile(Tiles& tiles, Random& random, Code tile) {
    // A bag with no free position returns 0 without placing the tile.
    if (std::none_of(tiles.Bag.begin(), tiles.Bag.end(), [](Code x) { return x == EmptyCode; }))
        return 0;
    int p;
    do {
        p = random.Uniform(1, BagSize);
    } while (tiles.bag(p) != EmptyCode);
    tiles.bag(p) = tile;
    ++tiles.BagCount;
    return p;
}

void ShuffleBag(Tiles& tiles, Random& random) {
    // Empty positions take part too, so the gaps left by draws are scattered with the tiles; a
    // pair with a equal to b changes nothing.
    for (int i = 0; i < 500; ++i) {
        const int a = random.Uniform(1, BagSize);
        const int b = random.Uniform(1, BagSize);
        std::swap(tiles.bag(a), tiles.bag(b));
    }
}

int FindInRack(const Tiles& tiles, int seat, Code code) {
    for (int k = 1; k <= RackSize; ++k)
        if (tiles.rack(seat, k) == code) return k;
    return 0;
}

int RemoveFromRack(Tiles& tiles, int seat, Code code) {
    // A blank played on the board carries a lower code, so taking it off the rack looks for
    // BlankCode instead.
    const int k = FindInRack(tiles, seat, IsLowerCode(code) ? BlankCode : code);
    if (k) tiles.rack(seat, k) = EmptyCode;
    return k;
}

std::vector<int> TopUpRack(Tiles& tiles, Random& random, int seat) {
    std::vector<int> filled;
    for (int k = 1; k <= RackSize; ++k) {
        // Once the bag is empty, the remaining empty slots are skipped and left empty.
        if (tiles.rack(seat, k) != EmptyCode || tiles.BagCount <= 0) continue;
        const Code tile = DrawTile(tiles, random);
        if (tile == EmptyCode) break;
        tiles.rack(seat, k) = tile;
        filled.push_back(k);
    }
    return filled;
}

int RackTileCount(const Tiles& tiles, int seat) {
    int n = 0;
    for (int k = 1; k <= RackSize; ++k) n += tiles.rack(seat, k) != EmptyCode ? 1 : 0;
    return n;
}

std::vector<Code> ComputerExchange(Tiles& tiles, Random& random, int seat) {
    std::vector<Code> thrown;
    if (tiles.BagCount <= 0) return thrown;
    Tiles::RackSlots keep = tiles.Rack[std::size_t(seat)];
    const int q = FindInRack(tiles, seat, 'Q');
    const int u = FindInRack(tiles, seat, 'U');
    if (q && u) {
        keep[std::size_t(q - 1)] = EmptyCode;
        keep[std::size_t(u - 1)] = EmptyCode;
    }
    int taken = 0;
    for (auto& x : keep) {
        // A tile that stays is cleared from keep, so keep ends holding only the thrown tiles.
        // Stopping at BagCount lets the refill below replace each one from the bag. Example: with
        // 3 in the bag and a rack of Q U S A B C D, Q and U stay as a pair, S stays, A B C are
        // thrown and D stays.
        if (taken >= tiles.BagCount || x == BlankCode || x == 'S') {
            x = EmptyCode;
        } else if (x != EmptyCode) {
            RemoveFromRack(tiles, seat, x);
            ++taken;
        }
    }
    TopUpRack(tiles, random, seat);
    for (Code x : keep) {
        if (x == EmptyCode) continue;
        ReturnTile(tiles, random, x);
        thrown.push_back(x);
    }
    ShuffleBag(tiles, random);
    return thrown;
}

RackLetterSet PrepareRackLetters(const Tiles::RackSlots& rack) {
    RackLetterSet set;
    // The '.' fillers used while choosing a starter are left out, as are empty slots.
    for (Code x : rack)
        if (x != EmptyCode && x != '.') set.RackLetters.Push(x);
    // Sorting brings equal codes together, so the loop below keeps a letter only when it differs
    // from the one before: A E A T gives AAET and AET.
    std::sort(set.RackLetters.letters.begin(), set.RackLetters.letters.begin() + set.RackLetters.length);
    for (int i = 0; i < set.RackLetters.size(); ++i)
        if (i == 0 || set.RackLetters[i] != set.RackLetters[i - 1])
            set.DistinctRackLetters.Push(set.RackLetters[i]);
    return set;
}

}  // namespace tavrel::engine
