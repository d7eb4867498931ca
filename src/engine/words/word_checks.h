#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/board/board.h"
#include "engine/words/letters.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

// Codes of a refused move; 0 is accepted.
enum MoveErrorCode : int {
    MoveOk = 0,
    NoTileLaid = 1,
    NotOneWord = 2,
    NotInDictionary = 3,
    MissesCentre = 4,
    NotConnected = 5,
    SingleTileFirst = 6,
    NoWordsFound = 7,
};
inline constexpr std::array<std::string_view, 8> MoveErrorMessages = {
    "",
    "Must play at least one tile or pass",
    "Only one word allowed",
    " - Not in dictionary",
    "Word must cover the centre square",
    "Tiles are not connected",
    "Must play at least two tiles",
    "No words found",
};

// The evaluation credit for placing a tile of each letter, the same in every language.
inline constexpr std::array<std::int32_t, LetterCodeCount> TileUseValue = {
    // =  >  ?  @   A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R   S  T  U  V  W  X  Y  Z
    5, 5, 5, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 5, 0, -5, 0, 0, 3, 5, 5, 5, 5};

// One cross word can stand under each new tile; a move lays at most seven, but a position
// set up by hand may hold more tiles of this turn, so there is room for a whole row.
inline constexpr int MaxCrossWords = BoardSize;

// Results of the last word check and scoring, overwritten by every call.
struct ScoringState {
    std::int32_t SearchRow = 0;
    std::int32_t SearchStart = 0;
    std::int32_t WordScore = 0;
    std::int32_t WordValue = 0;
    std::int32_t Threat = 0;
    std::int32_t CrossCount = 0;
    std::array<ShortWord, MaxCrossWords> CrossList{};  // display-lower form
    std::int32_t CrossTotal = 0;
    bool Connected = false;
    ShortWord FailedCrossWord;
};

// What the word checks read besides the board: the dictionary, the language, whether this is
// the first move, and the biases of the player whose move is weighed.
struct WordContext {
    const WordTree* tree = nullptr;
    int Language = 0;
    bool FirstMove = false;
    int WordLengthBias = 0;
    int OpennessBias = 0;
};

// The word checks and scoring, across only: callers transpose the board for down words.
class WordChecks {
public:
    WordChecks(const WordContext& context, Board& board) : ctx_(&context), board_(&board) {}

    ScoringState State;

    bool CheckCrossWords(const ShortWord& word);
    void ScoreWord(int r, int c, const ShortWord& word);
    std::int32_t ThreatValue(int r, int c) const;

    const WordContext& context() const { return *ctx_; }
    Board& board() const { return *board_; }

private:
    const WordContext* ctx_;
    Board* board_;
};

// Where the tiles laid this turn lie.
struct TilesLaid {
    int count = 0;
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    bool sameRow = true, sameColumn = true;
    int MoveError = MoveOk;
};
TilesLaid ScanTilesLaid(const Board& board);

// Asks which letter a blank laid this turn stands for; returns its lower code, or nothing when
// the player quits meanwhile.
using BlankLetterChooser = std::function<std::optional<Code>()>;

struct MainWordCheck {
    ShortWord mainWord;  // upper codes, named blanks as lower codes
    int start = 0;       // column of its first letter
    bool connected = false;
    int MoveError = MoveOk;
    std::string BadWord;     // display form of the word named by code 3
    std::string DicAddWord;  // the same in upper codes, offered for adding
    bool abandoned = false;  // the player quit while choosing a blank's letter
};

// Reads and checks the main word through (r, c) of row r; `limit` is the column of the last
// tile laid this turn. Scores it into `checks.State` when it passes.
MainWordCheck CheckMainWord(WordChecks& checks, int r, int c, int limit,
                            const BlankLetterChooser& chooseBlank);

}  // namespace tavrel::engine
