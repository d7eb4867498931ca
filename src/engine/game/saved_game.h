#pragma once

#include <string>
#include <string_view>

#include "engine/common/status.h"
#include "engine/game/game.h"

namespace tavrel::engine {

// The text of a saved game (Latin-1 bytes, CR LF lines) for the game as it stands at `now`.
std::string SavedGameText(const Game& game, double now);

// Writes the game to a file; the old file stays whole if the write fails.
Status SaveGame(Game& game, const std::string& path);

// Reads a saved game and, only when all of it is valid (and its language's dictionary loads),
// puts it in place of the running state; the caller then resumes play with PlayGame. On any
// error nothing changes and the message names the line at fault.
Status LoadGame(Game& game, const std::string& path);
Status LoadGameFromBytes(Game& game, std::string_view bytes, std::string_view name);

// Only checks a saved game: ok, or what is wrong.
Status CheckSavedGame(const Game& game, std::string_view bytes, std::string_view name);

// The elapsed time as the file writes it: 23 characters of scientific notation.
std::string ElapsedTimeText(double days);

}  // namespace tavrel::engine
