#pragma once

#include <array>
#include <vector>

#include "engine/common/random.h"
#include "engine/words/letters.h"

namespace tavrel::engine {

inline constexpr int RackSize = 7;
inline constexpr int BagSize = 120;
inline constexpr int MaxSeats = 4;

// The tiles that are not on the board: four seven-slot racks and the 120-position bag.
// Positions, not a count, are the bag: a drawn tile leaves a space where it lay.
struct Tiles {
    using RackSlots = std::array<Code, RackSize>;
    std::array<RackSlots, MaxSeats + 1> Rack;  // seats 1..4; index 0 unused
    std::array<Code, BagSize> Bag;             // positions 1..120 at index 0..119
    int BagCount = 0;
    int BagTotal = 0;
    bool BagFaceUp = true;

    Tiles() {
        for (auto& r : Rack) r.fill(EmptyCode);
        Bag.fill(EmptyCode);
    }
    Code& rack(int seat, int slot) { return Rack[std::size_t(seat)][std::size_t(slot - 1)]; }
    Code rack(int seat, int slot) const { return Rack[std::size_t(seat)][std::size_t(slot - 1)]; }
    Code& bag(int position) { return Bag[std::size_t(position - 1)]; }
    Code bag(int position) const { return Bag[std::size_t(position - 1)]; }
};

// Fills the bag with a language's full set, padded with spaces; sets BagCount and BagTotal.
void FillBag(Tiles& tiles, int language);
// Takes the tile at a random non-empty position; the bag must hold a tile. Returns the code
// and, through `position`, where it lay.
Code DrawTile(Tiles& tiles, Random& random, int* position = nullptr);
// Puts a tile at a random empty position and returns that position.
int ReturnTile(Tiles& tiles, Random& random, Code tile);
// 500 swaps of two random positions.
void ShuffleBag(Tiles& tiles, Random& random);

// First slot 1..7 of the seat's rack holding exactly `code` (a space finds an empty slot); 0 if none.
int FindInRack(const Tiles& tiles, int seat, Code code);
// Empties the slot holding `code`; a lower code removes a blank. Returns the slot, 0 if none.
int RemoveFromRack(Tiles& tiles, int seat, Code code);
// Fills the seat's empty slots from the bag while it holds tiles; returns the slots filled.
std::vector<int> TopUpRack(Tiles& tiles, Random& random, int seat);
// Number of tiles on a rack.
int RackTileCount(const Tiles& tiles, int seat);

// A Computer's exchange when it passes (the bag must hold a tile): every tile but blanks, S and
// a Q-U pair goes back, never more than the bag holds; the rack is refilled before the thrown
// tiles return, so they cannot come straight back. Returns the tiles thrown back.
std::vector<Code> ComputerExchange(Tiles& tiles, Random& random, int seat);

// The rack sorted by code, and its distinct letters, for the move search.
struct RackLetterSet {
    ShortWord RackLetters;
    ShortWord DistinctRackLetters;
};
RackLetterSet PrepareRackLetters(const Tiles::RackSlots& rack);

}  // namespace tavrel::engine
