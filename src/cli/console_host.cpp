#include "cli/console_host.h"

namespace tavrel::cli {

using namespace tavrel::engine;

double ConsoleHost::Now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
}

void ConsoleHost::WaitForPersonMove(Game& game) {
    const Move plan = game.SearchHint();
    if (plan.Word.Empty()) {
        game.Pass();  // with an empty bag this ends the turn; else an exchange of nothing
        if (!game.state.TurnDone) game.Done(false);
        return;
    }
    planned_ = plan.Word;
    blankIndex_ = 0;
    game.LayMove(plan);
    game.Done(false);
    if (!game.state.TurnDone) {  // should not happen: the hint's move is legal
        game.TakeBackAll();
        game.Pass();
        if (!game.state.TurnDone) game.Done(false);
    }
}

void ConsoleHost::WaitForBagPicks(Game& game, int) {
    for (int p = 1; p <= BagSize && !game.StopRequested(); ++p)
        if (game.tiles.bag(p) != EmptyCode) {
            game.PickFromBag(p);
            if (!FindInRack(game.tiles, game.state.CurrentPlayer, EmptyCode)) break;
        }
}

std::optional<Code> ConsoleHost::ChooseBlankLetter(Game&) {
    // The blanks of the planned word, in the order the check meets them.
    for (int i = blankIndex_; i < planned_.size(); ++i)
        if (IsLowerCode(planned_[i])) {
            blankIndex_ = i + 1;
            return ToUpperCode(planned_[i]);
        }
    return Code('E');
}

}  // namespace tavrel::cli
