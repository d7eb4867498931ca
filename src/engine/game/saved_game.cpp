/*
 * Saves and restores a whole game as a fixed order of CR LF lines: language, first-move flag, two
 * board grids, bag, bag counts, elapsed time, search progress, racks, the seat to move, one record
 * per seat, options and hints left. SavedGameText writes those lines, and SaveGame stores them
 * through WriteFileAtomically. Read walks the same order with LineReader, checking each line's
 * form and range, and fills a scratch SavedGame. LoadGameFromBytes applies that scratch only after
 * the whole file has passed and any needed dictionary has loaded, so a failed load leaves the
 * running game as it was.
 */
#include "engine/game/saved_game.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/common/file_io.h"

namespace tavrel::engine {

namespace {

// SavedGameText cuts its text fields to this same limit, so its output reads back.
constexpr std::size_t MaxTextLine = 255;
// Largest word-list count a seat record may declare.
constexpr std::int64_t MaxListLines = 100000;

// The parts of a game a saved game carries, read into scratch before anything is applied.
struct SavedSeat {
    std::vector<std::string> list;
    std::string name;
    PlayerSettings settings;
    SeatState state;
};
struct SavedGame {
    int language = 0;
    bool firstMove = false;
    Board board;
    std::array<Code, BagSize> bag{};
    int bagCount = 0, bagTotal = 0;
    double elapsed = 0;
    std::string progress;
    std::array<Tiles::RackSlots, MaxSeats + 1> racks{};
    int currentPlayer = 1;
    std::array<SavedSeat, MaxSeats + 1> seats;
    Options options;
    int hintsLeft = 0;
};

// Each reader method consumes exactly one line and reports failure through `status`, with an error
// naming that line.
class LineReader {
public:
    LineReader(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

    int lineNumber() const { return line_; }
    Status Error(const std::string& what) const {
        return Status::Error(std::string(name_) + ": line " + std::to_string(line_) + ": " + what);
    }

    // The next line without its CR LF; false at the end of the file or on a broken line end.
    bool Next(std::string_view& out, Status& status) {
        // The count goes up before the checks, so an end-of-file error names the missing line.
        ++line_;
        if (pos_ >= bytes_.size()) {
            status = Error("the file ends too soon");
            return false;
        }
        const std::size_t end = bytes_.find("\r\n", pos_);
        if (end == std::string_view::npos) {
            status = Error("the file ends too soon (no CR LF)");
            return false;
        }
        out = bytes_.substr(pos_, end - pos_);
        pos_ = end + 2;
        // A lone CR or LF inside a line does not match the CR LF form SavedGameText writes.
        if (out.find_first_of("\r\n") != std::string_view::npos) {
            status = Error("a stray line break");
            return false;
        }
        return true;
    }

    bool Integer(std::int64_t lo, std::int64_t hi, std::int64_t& value, Status& status) {
        std::string_view t;
        if (!Next(t, status)) return false;
        // Decimal, as the file writes numbers: an optional minus and no leading zeros.
        const bool negative = !t.empty() && t[0] == '-';
        std::string_view digits = negative ? t.substr(1) : t;
        // A limit of 18 digits keeps the value inside int64 for strtoll. Leading zeros such as
        // "07" and "-0" are refused, so only the form std::to_string writes passes: "-12" parses,
        // while "+12" and " 12" fail.
        bool ok = !digits.empty() && digits.size() <= 18 && (digits.size() == 1 || digits[0] != '0') &&
                  !(negative && digits == "0");
        for (char ch : digits) ok = ok && ch >= '0' && ch <= '9';
        if (!ok) {
            status = Error("'" + std::string(t) + "' is not a number");
            return false;
        }
        value = std::strtoll(std::string(t).c_str(), nullptr, 10);
        if (value < lo || value > hi) {
            status = Error(std::to_string(value) + " is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
            return false;
        }
        return true;
    }
    bool Int(int lo, int hi, int& value, Status& status) {
        std::int64_t v = 0;
        if (!Integer(lo, hi, v, status)) return false;
        value = int(v);
        return true;
    }
    bool Flag(bool& value, Status& status) {
        int v = 0;
        if (!Int(0, 1, v, status)) return false;
        value = v == 1;
        return true;
    }
    bool Text(std::size_t maxLength, std::string& value, Status& status) {
        std::string_view t;
        if (!Next(t, status)) return false;
        if (t.size() > maxLength) {
            status = Error("longer than " + std::to_string(maxLength) + " characters");
            return false;
        }
        value = std::string(t);
        return true;
    }
    bool Fixed(std::size_t length, std::string_view& value, Status& status) {
        if (!Next(value, status)) return false;
        if (value.size() != length) {
            status = Error("needs " + std::to_string(length) + " characters, has " + std::to_string(value.size()));
            return false;
        }
        return true;
    }
    // True only when every byte has been consumed; Read uses it to refuse trailing lines.
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::string_view name_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

// True when the language has at least one tile of this upper-case code.
bool HasTile(int language, Code upper) {
    return IsUpperCode(upper) && TileCounts[std::size_t(language)][std::size_t(LetterIndex(upper))] > 0;
}

// A board byte: empty, a tile, a blank standing for a letter, or a tile of this turn.
bool ValidBoardCode(int language, Code x) {
    if (x == EmptyCode) return true;
    // A this-turn tile is checked as the code beneath the offset. A blank laid this turn is
    // therefore accepted, while a bare BlankCode elsewhere on the board is refused.
    if (IsLaidThisTurn(x)) x = Code(x - LaidThisTurnOffset);
    else if (x == BlankCode) return false;  // a blank on the board always stands for a letter
    if (x == BlankCode) return HasTile(language, BlankCode);
    // A lower-case code is a blank standing for a letter, so the language needs both blanks and
    // that letter.
    if (IsLowerCode(x)) return ToUpperCode(x) != BlankCode && HasTile(language, BlankCode) && HasTile(language, ToUpperCode(x));
    return HasTile(language, x);
}

bool ValidTile(int language, Code x) { return HasTile(language, x); }

// Stops at the first bad line, and g may then be partly filled. Only a full success makes g fit to
// apply.
Status Read(const Game& game, std::string_view bytes, std::string_view name, SavedGame& g) {
    LineReader in(bytes, name);
    Status st;
    std::string_view t;
    if (!in.Int(0, LanguageCount - 1, g.language, st)) return st;
    // A language whose dictionary is missing cannot be played, so the file is refused before any
    // more is read.
    if (game.languages[std::size_t(g.language)].DisplayName == MissingFileName)
        return Status::Error("Saved Game Not Loaded\r\rDictionary - " + game.languages[std::size_t(g.language)].FileName +
                             " is missing");
    const int lang = g.language;
    if (!in.Flag(g.firstMove, st)) return st;
    for (int r = 1; r <= BoardSize; ++r) {
        // The first grid goes in without per-byte checks, while each byte of the second grid, the
        // letters, must be a tile of this language.
        if (!in.Fixed(BoardSize, t, st)) return st;
        g.board.SetSquaresRow(r, t);
    }
    for (int r = 1; r <= BoardSize; ++r) {
        if (!in.Fixed(BoardSize, t, st)) return st;
        for (std::size_t c = 0; c < t.size(); ++c)
            if (!ValidBoardCode(lang, Code(t[c])))
                return in.Error("column " + std::to_string(c + 1) + ": not a tile of this language");
        g.board.SetLettersRow(r, t);
    }
    if (!in.Fixed(BagSize, t, st)) return st;
    int inBag = 0;
    for (std::size_t p = 0; p < t.size(); ++p) {
        const Code x = Code(t[p]);
        if (x != EmptyCode && !ValidTile(lang, x))
            return in.Error("position " + std::to_string(p + 1) + ": not a tile of this language");
        g.bag[p] = x;
        inBag += x != EmptyCode;
    }
    // The count must equal the number of non-empty bag cells; for example, 40 tiles with a stated
    // count of 41 is refused.
    if (!in.Int(0, BagSize, g.bagCount, st)) return st;
    if (g.bagCount != inBag)
        return in.Error("the bag holds " + std::to_string(inBag) + " tiles, not " + std::to_string(g.bagCount));
    if (!in.Int(0, BagSize, g.bagTotal, st)) return st;
    std::string text;
    if (!in.Text(MaxTextLine, text, st)) return st;
    {
        char* end = nullptr;
        errno = 0;
        g.elapsed = std::strtod(text.c_str(), &end);
        while (end && *end == ' ') ++end;
        // The line must be one finite number, and trailing spaces are allowed. strtod skips
        // leading spaces itself, so the leading space ElapsedTimeText writes for a non-negative
        // value reads back.
        if (text.empty() || end == text.c_str() || (end && *end) || errno == ERANGE || !std::isfinite(g.elapsed))
            return in.Error("'" + text + "' is not a time");
    }
    if (!in.Text(MaxTextLine, g.progress, st)) return st;
    for (int s = 1; s <= MaxSeats; ++s) {
        if (!in.Fixed(RackSize, t, st)) return st;
        for (int k = 0; k < RackSize; ++k) {
            const Code x = Code(t[std::size_t(k)]);
            if (x != EmptyCode && !ValidTile(lang, x))
                return in.Error("slot " + std::to_string(k + 1) + ": not a tile of this language");
            g.racks[std::size_t(s)][std::size_t(k)] = x;
        }
    }
    if (!in.Int(1, MaxSeats, g.currentPlayer, st)) return st;
    // Kept so the empty-seat check, which can run only after every seat is read, can name this
    // line.
    const int currentLine = in.lineNumber();
    for (int s = 1; s <= MaxSeats; ++s) {
        SavedSeat& seat = g.seats[std::size_t(s)];
        std::int64_t n = 0;
        if (!in.Integer(0, MaxListLines, n, st)) return st;
        for (std::int64_t i = 0; i < n; ++i) {
            if (!in.Text(MaxTextLine, text, st)) return st;
            seat.list.push_back(text);
        }
        if (!in.Text(MaxSeatNameLength, seat.name, st)) return st;
        int type = 0;
        if (!in.Int(int(SeatType::None), int(SeatType::Person), type, st)) return st;
        seat.settings.PlayerType = SeatType(type);
        if (!in.Int(MinBias, MaxBias, seat.settings.WordLengthBias, st)) return st;
        if (!in.Int(MinBias, MaxBias, seat.settings.OpennessBias, st)) return st;
        if (!in.Int(MinSkillLevel, MaxSkillLevel, seat.settings.SkillLevel, st)) return st;
        int passes = 0;
        // Pass counts may not be negative, while scores may take any int value.
        if (!in.Int(0, std::numeric_limits<int>::max(), passes, st)) return st;
        seat.state.PassCount = passes;
        int score = 0;
        if (!in.Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), score, st)) return st;
        seat.state.Score = score;
        if (!in.Text(MaxTextLine, seat.state.SummaryAverage, st)) return st;
        int best = 0;
        if (!in.Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), best, st)) return st;
        seat.state.BestMoveScore = best;
        if (!in.Text(MaxTextLine, seat.state.SummaryBest, st)) return st;
        if (!in.Text(MaxTextLine, seat.state.SummaryBestLabel, st)) return st;
    }
    if (g.seats[std::size_t(g.currentPlayer)].settings.PlayerType == SeatType::None)
        return Status::Error(std::string(name) + ": line " + std::to_string(currentLine) + ": the seat to move is empty");
    for (int i = 0; i < OptionCount; ++i)
        if (!in.Flag(g.options.Values[std::size_t(i)], st)) return st;
    if (!in.Int(0, HintsPerGame, g.hintsLeft, st)) return st;
    if (!in.AtEnd()) return in.Error("more lines than a saved game has");
    return Status::Ok();
}

// When the name does not fit Latin-1, ASCII bytes are kept and each multi-byte character becomes
// one '?'. Only lead bytes (11xxxxxx) add it and continuation bytes (10xxxxxx) are dropped, so "Ω"
// gives "?".
std::string LatinName(const std::string& utf8) {
    if (auto latin = Utf8ToLatin1(utf8)) return *latin;
    std::string out;
    for (unsigned char ch : utf8)
        if (ch < 0x80) out += char(ch);
        else if ((ch & 0xC0) == 0xC0) out += '?';
    return out;
}

}  // namespace

// Writes a sign (space or '-'), a mantissa with 14 decimals and a four-digit signed exponent. For
// example, 0.5 gives " 5.00000000000000E-0001". A non-finite value is written as zero.
std::string ElapsedTimeText(double days) {
    if (!std::isfinite(days)) days = 0;
    char mantissa[40];
    std::snprintf(mantissa, sizeof mantissa, "%.14E", std::fabs(days));  // d.ddddddddddddddE+xx
    std::string m(mantissa);
    const auto e = m.find('E');
    const int exponent = std::atoi(m.c_str() + e + 1);
    char out[48];
    std::snprintf(out, sizeof out, "%c%sE%c%04d", days < 0 ? '-' : ' ', m.substr(0, e).c_str(), exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return out;
}

// Writes in the order Read expects, cutting each text field to the length Read accepts and turning
// names into Latin-1. The elapsed time runs from GameStartTime to `now`, the difference that
// LoadGameFromBytes later subtracts from Now().
std::string SavedGameText(const Game& game, double now) {
    std::string out;
    auto line = [&](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    auto number = [&](long long v) { line(std::to_string(v)); };
    const GameState& s = game.state;
    number(s.CurrentLanguage);
    number(s.FirstMove ? 1 : 0);
    for (int r = 1; r <= BoardSize; ++r) line(game.board.SquaresRow(r));
    for (int r = 1; r <= BoardSize; ++r) line(game.board.LettersRow(r));
    // The bag and racks are written as raw bytes, one per tile code.
    line(std::string_view(reinterpret_cast<const char*>(game.tiles.Bag.data()), BagSize));
    number(game.tiles.BagCount);
    number(game.tiles.BagTotal);
    line(ElapsedTimeText(now - s.GameStartTime));
    line(s.SearchProgress.substr(0, MaxTextLine));
    for (int seat = 1; seat <= MaxSeats; ++seat)
        line(std::string_view(reinterpret_cast<const char*>(game.tiles.Rack[std::size_t(seat)].data()), RackSize));
    number(s.CurrentPlayer);
    for (int seat = 1; seat <= MaxSeats; ++seat) {
        const SeatState& st = s.seat(seat);
        const PlayerSettings& p = game.Player(seat);
        number(static_cast<long long>(st.PlayerWordList.size()));
        for (const auto& l : st.PlayerWordList) line(l.substr(0, MaxTextLine));
        line(LatinName(p.Name).substr(0, MaxSeatNameLength));
        number(int(p.PlayerType));
        number(p.WordLengthBias);
        number(p.OpennessBias);
        number(p.SkillLevel);
        number(st.PassCount);
        number(st.Score);
        line(st.SummaryAverage.substr(0, MaxTextLine));
        number(st.BestMoveScore);
        line(st.SummaryBest.substr(0, MaxTextLine));
        line(st.SummaryBestLabel.substr(0, MaxTextLine));
    }
    for (bool v : game.prefs.Options.Values) number(v ? 1 : 0);
    number(s.HintsLeft);
    return out;
}

Status SaveGame(Game& game, const std::string& path) {
    return WriteFileAtomically(path, SavedGameText(game, game.Host().Now()));
}

// Checks every line with a throwaway SavedGame and leaves the game untouched.
Status CheckSavedGame(const Game& game, std::string_view bytes, std::string_view name) {
    SavedGame g;
    return Read(game, bytes, name, g);
}

Status LoadGameFromBytes(Game& game, std::string_view bytes, std::string_view name) {
    SavedGame g;
    if (Status st = Read(game, bytes, name, g); !st) return st;
    // Switch dictionaries first: if that fails, nothing else has changed either.
    if (g.language != game.state.CurrentLanguage || game.tree.Empty()) {
        WordTree fresh;
        const std::string path = game.DataFolder + game.languages[std::size_t(g.language)].FileName;
        if (Status st = fresh.LoadDictionary(path); !st) return st;
        game.tree = std::move(fresh);
    }
    GameHost& host = game.Host();
    GameState& s = game.state;
    // Nothing after this point can fail: board, bag, racks, seats and options are replaced and the
    // host repainted.
    game.tiles.BagFaceUp = false;
    s.CurrentLanguage = g.language;
    s.FirstMove = g.firstMove;
    game.board = g.board;
    game.tiles.Bag = g.bag;
    game.tiles.BagCount = g.bagCount;
    game.tiles.BagTotal = g.bagTotal;
    // Moving the start back by the saved elapsed time lets the game clock go on from where it
    // stood.
    s.GameStartTime = host.Now() - g.elapsed;
    host.ShowTilesLeft(g.bagCount);
    host.ShowGameClock(ClockText(g.elapsed));
    s.SearchProgress = g.progress;
    host.ShowBestWord(Latin1ToUtf8(g.progress));
    for (int seat = 1; seat <= MaxSeats; ++seat) game.tiles.Rack[std::size_t(seat)] = g.racks[std::size_t(seat)];
    s.CurrentPlayer = g.currentPlayer;
    for (int seat = 1; seat <= MaxSeats; ++seat) {
        SavedSeat& from = g.seats[std::size_t(seat)];
        PlayerSettings& p = game.prefs.Seat(seat);
        p.PlayerType = from.settings.PlayerType;
        p.WordLengthBias = from.settings.WordLengthBias;
        p.OpennessBias = from.settings.OpennessBias;
        p.SkillLevel = from.settings.SkillLevel;
        p.Name = Latin1ToUtf8(from.name);
        SeatState& st = s.seat(seat);
        st = from.state;
        st.PlayerWordList = std::move(from.list);
        // An empty seat shows no score text.
        st.SummaryScore = p.PlayerType == SeatType::None ? std::string() : std::to_string(st.Score);
        host.ClearMoveList(seat);
        for (const auto& l : st.PlayerWordList) host.AddMoveListLine(seat, Latin1ToUtf8(l));
        host.ShowScores(seat);
    }
    game.prefs.Options = g.options;
    s.HintsLeft = g.hintsLeft;
    // Recounted from the seat types just restored.
    s.PlayerCount = game.CountPlayers();
    host.RepaintBoard();
    host.PaintBag();
    host.PaintRack(s.CurrentPlayer);
    return Status::Ok();
}

Status LoadGame(Game& game, const std::string& path) {
    std::string bytes;
    if (Status st = ReadWholeFile(path, bytes); !st) return st;
    return LoadGameFromBytes(game, bytes, path);
}

}  // namespace tavrel::engine
