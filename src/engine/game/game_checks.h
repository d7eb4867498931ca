#pragma once

#include "engine/common/status.h"
#include "engine/game/game.h"

namespace tavrel::engine {

// What must hold between two turns of any game: every tile of the language's set lies in
// exactly one place (bag, a rack, the board), the bag count is the number of tiles in the bag,
// each seat's score is the sum of its move-list lines, and no tile of a turn is left lying.
Status CheckGameInvariants(const Game& game);

// The points of a move-list line: "23<tab>…", "0<tab>…", "(-5)<tab>…" or "(12)<tab>…".
bool ListLinePoints(const std::string& line, int& points);

}  // namespace tavrel::engine
