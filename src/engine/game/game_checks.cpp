/*
 * Checks that a Game's tiles and scores agree between turns. It counts each tile code across the
 * bag, every seat's rack and the board, then compares those counts with the current language's
 * tile set. It also checks each seat's score against the points read from its move-list lines. The
 * first mismatch it finds comes back as an error Status that names it.
 */
#include "engine/game/game_checks.h"

#include <array>
#include <charconv>

namespace tavrel::engine {

// Takes the text before the first tab and strips one pair of enclosing parentheses. It accepts the
// rest only if from_chars reads all of it as an int. For example, "(-5)\t…" gives -5, while
// "12x\t…" or an empty first field gives false.
bool ListLinePoints(const std::string& line, int& points) {
    std::string_view first(line);
    first = first.substr(0, first.find('\t'));
    if (first.size() >= 2 && first.front() == '(' && first.back() == ')') first = first.substr(1, first.size() - 2);
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), points);
    return error == std::errc() && end == first.data() + first.size();
}

Status CheckGameInvariants(const Game& game) {
    std::array<int, 256> count{};
    int inBag = 0;
    for (Code x : game.tiles.Bag)
        if (x != EmptyCode) {
            ++count[x];
            ++inBag;
        }
    if (inBag != game.tiles.BagCount)
        return Status::Error("the bag holds " + std::to_string(inBag) + " tiles but counts " +
                             std::to_string(game.tiles.BagCount));
    for (int s = 1; s <= MaxSeats; ++s)
        for (Code x : game.tiles.Rack[std::size_t(s)])
            if (x != EmptyCode) ++count[x];
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c) {
            const Code x = game.board.letter(r, c);
            // A tile laid this turn is an error at once, before any counting, so the counts below
            // only ever see settled tiles.
            if (IsLaidThisTurn(x))
                return Status::Error("a tile of the turn is left at " + std::to_string(r) + "," + std::to_string(c));
            // A board tile with a lower code is counted under BlankCode, because the set lists
            // that tile as a blank.
            if (x != EmptyCode) ++count[IsLowerCode(x) ? BlankCode : x];
        }
    std::array<int, 256> full{};
    // Each character of the language's tile-set text is one tile, so "AAB" means two A tiles and
    // one B tile.
    for (char x : TileSets[std::size_t(game.state.CurrentLanguage)].view()) ++full[Code(x)];
    // All 256 codes are compared, so both a missing tile and a surplus tile are reported.
    for (int x = 0; x < 256; ++x)
        if (count[std::size_t(x)] != full[std::size_t(x)])
            return Status::Error("tile '" + std::string(1, char(x)) + "': " + std::to_string(count[std::size_t(x)]) +
                                 " in play, the set has " + std::to_string(full[std::size_t(x)]));
    // Empty seats are checked too: their empty list sums to 0, so their score must be 0.
    for (int s = 1; s <= MaxSeats; ++s) {
        int total = 0;
        for (const auto& line : game.state.seat(s).PlayerWordList) {
            int points = 0;
            if (!ListLinePoints(line, points)) return Status::Error("seat " + std::to_string(s) + ": a list line without points");
            total += points;
        }
        if (total != game.state.seat(s).Score)
            return Status::Error("seat " + std::to_string(s) + " scores " + std::to_string(game.state.seat(s).Score) +
                                 " but its lines add up to " + std::to_string(total));
    }
    return Status::Ok();
}

}  // namespace tavrel::engine
