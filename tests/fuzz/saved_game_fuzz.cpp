// The saved game reader against any file: a refused file leaves the running game exactly as it
// was; an accepted one writes back as it was read (the elapsed-time line in the writer's own
// notation, since any real number is read) and reads again to the same game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game/saved_game.h"
#include "fuzz_support.h"

using namespace tavrel::engine;
using tavrel::fuzz::ScratchPath;
using tavrel::fuzz::WriteBytes;

namespace {

// A host whose clock stands still and which never waits.
class StillHost : public GameHost {
public:
    double Now() override { return 46000.0; }
    void WaitForPersonMove(Game& game) override { game.state.AbortRequested = true; }
    void WaitForBagPicks(Game&, int) override {}
    std::optional<Code> ChooseBlankLetter(Game&) override { return std::nullopt; }
};

// A data folder with a tiny dictionary for every language, made once.
std::string DataFolder() {
    static const std::string folder = [] {
        const std::string any = ScratchPath("English(UK).vy1");
        const std::string dir = any.substr(0, any.rfind('/') + 1);
        for (const auto& language : Languages)
            WriteBytes(dir + std::string(language.FileName), EncodeDictionary({"AB", "BA"}));
        return dir;
    }();
    return folder;
}

// The input with its line 36 (the elapsed time) written as the writer writes it.
std::string WithTimeAsWritten(std::string_view input, const Game& game, StillHost& host) {
    std::string text(input);
    std::size_t start = 0;
    for (int line = 1; line < 36; ++line) start = text.find("\r\n", start) + 2;
    const std::size_t end = text.find("\r\n", start);
    return text.replace(start, end - start, ElapsedTimeText(host.Now() - game.state.GameStartTime));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    StillHost host;
    Game game(host);
    game.DataFolder = DataFolder();
    game.state.CurrentLanguage = 1;
    FUZZ_CHECK(game.LoadDictionary().ok());
    game.prefs.Seat(1).Name = "Before";
    const std::string before = SavedGameText(game, host.Now());

    if (!LoadGameFromBytes(game, input, "fuzz.vy2").ok()) {
        FUZZ_CHECK(SavedGameText(game, host.Now()) == before);
        return 0;
    }
    const std::string written = SavedGameText(game, host.Now());
    FUZZ_CHECK(written == WithTimeAsWritten(input, game, host));
    Game again(host);
    again.DataFolder = DataFolder();
    FUZZ_CHECK(LoadGameFromBytes(again, written, "again.vy2").ok());
    FUZZ_CHECK(SavedGameText(again, host.Now()) == written);
    return 0;
}
