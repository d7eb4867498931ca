/*
 * Tests of the bag and rack helpers. CountAll is used as a conservation check: it tallies every
 * non-empty tile in the bag and in every seat's rack. Filling, shuffling, drawing, returning and
 * exchanging may move tiles around but must never change that tally. Other tests pin which tiles
 * ComputerExchange throws back and how rack lookups and letter sets behave.
 */
#include "engine/board/rack_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavrel::engine {
namespace {

// Seats run from 1 to MaxSeats and rack slots from 1 to RackSize through the rack accessor.
std::map<Code, int> CountAll(const Tiles& t) {
    std::map<Code, int> n;
    for (Code x : t.Bag)
        if (x != EmptyCode) ++n[x];
    for (int s = 1; s <= MaxSeats; ++s)
        for (int k = 1; k <= RackSize; ++k)
            if (t.rack(s, k) != EmptyCode) ++n[t.rack(s, k)];
    return n;
}

TEST(RackBag, PortugueseFillsTheBagAndShufflingOnlyPermutes) {
    Tiles t;
    Random random(7);
    FillBag(t, 5);
    // Language 5's 120 tiles fill the bag with no empty slot left.
    EXPECT_EQ(t.BagTotal, 120);
    EXPECT_EQ(t.BagCount, 120);
    EXPECT_EQ(std::count(t.Bag.begin(), t.Bag.end(), EmptyCode), 0);
    const auto before = CountAll(t);
    ShuffleBag(t, random);
    EXPECT_EQ(CountAll(t), before);
}

TEST(RackBag, NoTileIsLostOrDuplicated) {
    for (int language = 0; language < LanguageCount; ++language) {
        Tiles t;
        Random random(std::uint64_t(language) + 100);
        FillBag(t, language);
        const auto full = CountAll(t);
        // 2000 random steps mix four operations on random seats, and the tally and bag count are
        // checked after every step.
        for (int step = 0; step < 2000; ++step) {
            const int seat = random.Uniform(1, MaxSeats);
            switch (random.Uniform(0, 3)) {
                case 0: TopUpRack(t, random, seat); break;
                case 1: {
                    const int k = random.Uniform(1, RackSize);
                    const Code x = t.rack(seat, k);
                    // A tile goes back only from a filled slot and only when the bag has room.
                    if (x != EmptyCode && t.BagCount < BagSize) {
                        t.rack(seat, k) = EmptyCode;
                        ReturnTile(t, random, x);
                    }
                    break;
                }
                case 2:
                    // An exchange is tried only when the bag holds at least one tile.
                    if (t.BagCount > 0) ComputerExchange(t, random, seat);
                    break;
                default: ShuffleBag(t, random); break;
            }
            ASSERT_EQ(CountAll(t), full) << "language " << language << " step " << step;
            // BagCount must always equal the number of non-empty bag slots.
            ASSERT_EQ(t.BagCount, BagSize - std::count(t.Bag.begin(), t.Bag.end(), EmptyCode));
        }
    }
}

// From the cases: blanks, S tiles and a Q paired with a U are kept. The other tiles go, but never
// more than the bag holds.
TEST(RackBag, ComputerExchangeKeepsBlanksSAndAQuPair) {
    struct Case {
        const char* rack;
        int bagCount;
        const char* thrown;  // sorted
    };
    const Case cases[] = {
        {"QUS@AET", 2, "AE"},     // only as many as the bag holds; T stays
        {"QUS@AET", 50, "AET"},
        {"QAEIOSS", 50, "AEIOQ"},  // a Q without a U goes
        {"@@SSSSS", 50, ""},
    };
    for (const auto& c : cases) {
        Tiles t;
        Random random(3);
        // A bag of exactly bagCount tiles, none of which appear in the racks of these cases.
        for (int i = 1; i <= c.bagCount; ++i) t.bag(i) = 'X';
        t.BagCount = c.bagCount;
        for (int k = 1; k <= RackSize; ++k) t.rack(1, k) = Code(c.rack[k - 1]);
        auto thrown = ComputerExchange(t, random, 1);
        std::string got(thrown.begin(), thrown.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.thrown) << c.rack;
        // Each thrown tile is swapped for a drawn one, so the bag count ends where it began.
        EXPECT_EQ(t.BagCount, c.bagCount) << c.rack;
        // Thrown tiles are back in the bag, none of them on the rack again.
        EXPECT_EQ(int(std::count(t.Rack[1].begin(), t.Rack[1].end(), 'X')),
                  std::min<int>(int(got.size()), c.bagCount))
            << c.rack;
    }
}

TEST(RackBag, RackLookupsAndLetters) {
    Tiles t;
    // Slots 1 to 7 read "TE@ A E": a blank in slot 3 and spaces in slots 4 and 6. FindInRack
    // returns the first matching slot counted from 1, or 0 when there is none.
    for (int k = 1; k <= RackSize; ++k) t.rack(2, k) = Code("TE@ A E"[k - 1]);
    EXPECT_EQ(FindInRack(t, 2, 'E'), 2);
    EXPECT_EQ(FindInRack(t, 2, ' '), 4);
    EXPECT_EQ(FindInRack(t, 2, 'Z'), 0);
    // A lower-case letter asks for a blank, so slot 3 is emptied, not the real E in slot 2.
    EXPECT_EQ(RemoveFromRack(t, 2, 'e'), 3);  // a blank's letter takes the blank
    EXPECT_EQ(t.rack(2, 3), ' ');
    auto set = PrepareRackLetters(t.Rack[2]);
    // RackLetters is sorted and keeps duplicates, DistinctRackLetters keeps one of each, and
    // neither holds the spaces.
    EXPECT_EQ(set.RackLetters.view(), "AEET");
    EXPECT_EQ(set.DistinctRackLetters.view(), "AET");
}

}  // namespace
}  // namespace tavrel::engine
