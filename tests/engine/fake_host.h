/*
 * Helpers for running whole games with no user: FakeHost answers every GameHost call at once,
 * moves a clock it keeps itself, and records sounds and messages. LayHintTiles places the hint's
 * move as a person would and queues the letters for its blanks. SmallEnglish, GameFolder and
 * SetUpGame write an English (US) dictionary into a temp folder and ready a Game on it with two
 * Computer seats. SetUpGame loads language 1, which GameFolder always writes.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game/game.h"
#include "engine/words/word_tree.h"
#include "test_files.h"
#include "test_support.h"

namespace tavrel::engine::testing {

// A host that answers at once and writes down what the game asked of it.
class FakeHost : public GameHost {
public:
    // Time is in days, as Now returns it; a 1000 ms pause adds 1000 / 86400000, about 0.0000116
    // days.
    double clock = 46000.0;  // days
    std::vector<std::string> sounds;
    std::vector<std::string> messages;  // "E:" before an error
    std::function<void(Game&)> personTurn;        // plays a Person's turn
    std::function<void(Game&, int)> bagPicks;     // draws by hand
    std::function<void(Game&)> turnStarting;
    Code blankLetter = 'E';
    std::vector<Code> blankLetters;  // answered first, in order
    int pauses = 0;

    double Now() override { return clock; }
    void PauseWithMessages(int ms) override {
        ++pauses;
        clock += ms / 86400000.0;
    }
    void PlaySoundEffect(std::string_view name, bool) override { sounds.emplace_back(name); }
    void ShowMessageLine(const std::string& text, int, bool error) override {
        messages.push_back((error ? "E:" : "") + text);
    }
    void WaitForPersonMove(Game& game) override {
        if (personTurn) personTurn(game);
        else game.state.AbortRequested = true;
    }
    void WaitForBagPicks(Game& game, int seat) override {
        if (bagPicks) bagPicks(game, seat);
    }
    std::optional<Code> ChooseBlankLetter(Game&) override {
        // Queued letters are used first, one per call from the front; once they run out, every
        // call gets blankLetter.
        if (blankLetters.empty()) return blankLetter;
        const Code x = blankLetters.front();
        blankLetters.erase(blankLetters.begin());
        return x;
    }
    void TurnStarting(Game& game) override {
        if (turnStarting) turnStarting(game);
    }
    // Counts exact matches of a sound name among all sounds played so far.
    int Count(std::string_view sound) const {
        int n = 0;
        for (const auto& s : sounds) n += s == sound;
        return n;
    }
};

// A Person's hand: lays up to `most` tiles of the hint's move and answers its blanks' letters.
inline Move LayHintTiles(Game& g, FakeHost& host, int most = RackSize) {
    // The hint's lower-case codes are its blanks; their upper-case forms are queued in word order,
    // ready for ChooseBlankLetter.
    const Move m = g.SearchHint();
    host.blankLetters.clear();
    for (int i = 0; i < m.Word.size(); ++i)
        if (IsLowerCode(m.Word[i])) host.blankLetters.push_back(ToUpperCode(m.Word[i]));
    // most caps how many tiles are laid, so a test can leave a move only partly placed.
    g.LayMove(m, most);
    return m;
}

// A small English word list that is enough for whole games.
inline const std::vector<std::string>& SmallEnglish() {
    // Built once on the first call and shared by every caller; a function-local static is
    // initialised thread-safely.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w = {
            "AA", "AB", "AD", "AE", "AG", "AH", "AI", "AL", "AM", "AN", "AR", "AS", "AT", "AW", "AX", "AY", "BA",
            "BE", "BI", "BO", "BY", "DA", "DE", "DO", "ED", "EF", "EH", "EL", "EM", "EN", "ER", "ES", "EX", "FA",
            "FE", "GO", "HA", "HE", "HI", "HM", "HO", "ID", "IF", "IN", "IS", "IT", "JO", "KA", "KI", "LA", "LI",
            "LO", "MA", "ME", "MI", "MO", "MU", "MY", "NA", "NE", "NO", "NU", "OD", "OE", "OF", "OH", "OI", "OK",
            "OM", "ON", "OP", "OR", "OS", "OW", "OX", "OY", "PA", "PE", "PI", "PO", "QI", "RE", "SH", "SI", "SO",
            "TA", "TE", "TI", "TO", "UH", "UM", "UN", "UP", "US", "UT", "WE", "WO", "XI", "XU", "YA", "YE", "YO",
            "ZA", "ACE", "ACT", "ADD", "AGE", "AID", "AIR", "ALE", "ALL", "AND", "ANT", "APE", "ARE", "ART",
            "ATE", "BAD", "BAT", "BED", "BEE", "BET", "BIT", "BOX", "BOY", "BUT", "CAB", "CAN", "CAR", "CAT",
            "COT", "DEN", "DIE", "DOG", "DOT", "EAR", "EAT", "EGG", "END", "ERA", "FAR", "FAT", "FEE", "FIN",
            "FOR", "GET", "GOT", "HAT", "HEN", "HER", "HIS", "HOT", "ICE", "INN", "ION", "JAR", "JOT", "KIT",
            "LAD", "LET", "LIE", "LOT", "MAN", "MAT", "MEN", "NET", "NOT", "NUT", "OAT", "ODE", "OIL", "ONE",
            "ORE", "OUR", "OUT", "PAN", "PEN", "PET", "PIN", "POT", "QAT", "RAN", "RAT", "RED", "ROT", "SAT",
            "SEA", "SET", "SIT", "SON", "SUN", "TAN", "TAR", "TEA", "TEN", "TIE", "TIN", "TOE", "TON", "ZOO",
            "CATS", "DOGS", "RATE", "TEAR", "TIRE", "RITE", "TIER", "NOTE", "TONE", "STONE", "NOTES", "ONSET",
            "TONES", "RATES", "STARE", "TEARS", "ASTER", "IRATE", "TRAIN", "SATIRE", "RETAIN", "RETINA",
            "RETAINS", "STAINER", "NASTIER", "RETSINA", "DOTING", "TOASTING", "SEDATION", "QUIET", "QUITE",
            "JUDGE", "VIVID", "WAVE", "WAVES", "FIZZ", "JAZZ", "BUZZ", "KEY", "KEYS", "YAK", "VAN", "VET", "WAX",
            "ZAP", "ZIP", "HEX", "LYNX", "GYM", "JOB", "JOY", "FOX", "FIX", "MIX", "SIX"};
        for (char c = 'A'; c <= 'Z'; ++c) w.emplace_back(1, c);  // each section's one-letter head
        return w;
    }();
    return words;
}

// A data folder holding an English (US) dictionary of the small list (and others on request).
struct GameFolder {
    TempDir dir;
    explicit GameFolder(const std::vector<std::pair<int, std::vector<std::string>>>& extra = {}) {
        // Language 1 is English (US), the one SetUpGame loads; extra writes the other languages'
        // files.
        Put(1, SmallEnglish());
        for (const auto& [language, words] : extra) Put(language, words);
    }
    void Put(int language, std::vector<std::string> words) {
        WriteBytes(dir.File(std::string(Languages[std::size_t(language)].FileName)),
                   EncodeDictionary(SortedWords(std::move(words))));
    }
};

// A game in English (US) on the small list, with two Computers, sounds on, fast play.
inline void SetUpGame(Game& game, const GameFolder& folder, std::uint64_t seed = 1) {
    game.DataFolder = folder.dir.Folder();
    int first = 1;
    // CheckDictionaries fills game.languages from the folder; the language it picks in first is
    // not used, and language 1 is set directly.
    CheckDictionaries(game.DataFolder, game.languages, first);
    game.state.CurrentLanguage = 1;
    // A failed load throws, so a test stops at setup instead of playing with no words.
    if (Status s = game.LoadDictionary(); !s) throw std::runtime_error(s.message());
    game.fixedSeed = seed;
    // Seats 1 and 2 are Computers and every other seat up to MaxSeats is empty, so a game runs
    // without a person.
    for (int s = 1; s <= MaxSeats; ++s) game.prefs.Seat(s).PlayerType = s <= 2 ? SeatType::Computer : SeatType::None;
    game.prefs.Options.PlayFast() = true;
}

}  // namespace tavrel::engine::testing
