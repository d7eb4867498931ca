#pragma once

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "engine/game/game.h"

namespace tavrel::cli {

// The game host of the terminal: no waits, no sounds. A Person seat plays the move a hint would
// find, laid tile by tile and checked like a move made with the mouse.
class ConsoleHost : public engine::GameHost {
public:
    bool quiet = true;
    std::ostream* out = &std::cout;
    std::function<void(engine::Game&)> onTurnStarting;
    std::function<void(engine::Game&)> onTurnEnded;

    double Now() override;
    void AddMoveListLine(int seat, const std::string& line) override {
        if (!quiet) *out << seat << '\t' << line << '\n';
    }
    void WaitForPersonMove(engine::Game& game) override;
    void WaitForBagPicks(engine::Game& game, int seat) override;
    std::optional<engine::Code> ChooseBlankLetter(engine::Game&) override;
    void TurnStarting(engine::Game& game) override {
        if (onTurnStarting) onTurnStarting(game);
    }
    void TurnEnded(engine::Game& game) override {
        if (onTurnEnded) onTurnEnded(game);
    }

private:
    engine::ShortWord planned_;  // the Person's move being laid, for its blanks' letters
    int blankIndex_ = 0;
};

}  // namespace tavrel::cli
