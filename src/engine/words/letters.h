#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::engine {

// One byte per letter everywhere: upper codes '='..'Z' (61..90) are tiles, '@' the blank,
// a lower code (upper + 32) a letter played by a blank, upper + 64 a tile of this turn.
using Code = unsigned char;

inline constexpr int MaxWordLength = 15;
inline constexpr int LanguageCount = 7;
inline constexpr int LetterCodeCount = 30;  // '='..'Z'
inline constexpr Code FirstUpperCode = '=';
inline constexpr Code LastUpperCode = 'Z';
inline constexpr Code BlankCode = '@';
inline constexpr Code SentinelInitial = '[';
inline constexpr Code EmptyCode = ' ';
inline constexpr int LaidThisTurnOffset = 64;

constexpr bool IsUpperCode(Code x) { return x >= 61 && x <= 90; }
constexpr bool IsLowerCode(Code x) { return x >= 93 && x <= 122; }
constexpr Code ToUpperCode(Code x) { return IsLowerCode(x) ? Code(x - 32) : x; }
constexpr Code ToLowerCode(Code x) { return IsUpperCode(x) ? Code(x + 32) : x; }
constexpr Code ComplementByte(Code x) { return Code(~x); }
// Index 0..29 of an upper code in the per-letter tables.
constexpr int LetterIndex(Code upper) { return int(upper) - int(FirstUpperCode); }

// A word of up to 15 letter codes held by value, for the hot paths (no allocation).
struct ShortWord {
    std::uint8_t length = 0;
    std::array<Code, MaxWordLength> letters{};

    ShortWord() = default;
    explicit ShortWord(std::string_view text) { Assign(text); }
    void Assign(std::string_view text) {
        length = std::uint8_t(text.size() < std::size_t(MaxWordLength) ? text.size() : MaxWordLength);
        for (std::size_t i = 0; i < length; ++i) letters[i] = Code(text[i]);
    }
    void Clear() { length = 0; }
    // Appends one letter; letters past 15 are dropped.
    void Push(Code x) {
        if (length < MaxWordLength) letters[length++] = x;
    }
    bool Empty() const { return length == 0; }
    int size() const { return length; }
    Code operator[](int i) const { return letters[std::size_t(i)]; }  // 0-based
    Code& operator[](int i) { return letters[std::size_t(i)]; }
    std::string_view view() const {
        return {reinterpret_cast<const char*>(letters.data()), length};
    }
    std::string str() const { return std::string(view()); }
    friend bool operator==(const ShortWord& a, const ShortWord& b) { return a.view() == b.view(); }
};

// Words travel as byte strings of letter codes, at most 15 long.
std::string UpperWord(std::string_view word);
// Latin-1 display forms; `language` decides what '?' and '_' show.
std::string DisplayUpper(std::string_view word, int language);
std::string DisplayLower(std::string_view word, int language);

struct Language {
    std::string_view FileName;
    std::string_view DisplayName;
};

inline constexpr std::array<Language, LanguageCount> Languages = {{
    {"English(UK).vy1", "English (UK)"},
    {"English(US).vy1", "English (US)"},
    {"OSPD.VY1", "OSPD"},
    {"French.vy1", "French"},
    {"German.vy1", "German"},
    {"Portuguese.vy1", "Portuguese"},
    {"Spanish.vy1", "Spanish"},
}};

inline constexpr std::string_view LetterCodes = "=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Tile counts per language, indexed by LetterIndex ('=' '>' '?' '@' 'A'..'Z').
inline constexpr std::array<std::array<int, LetterCodeCount>, LanguageCount> TileCounts = {{
    // =  >  ?  @   A  B  C  D   E  F  G  H  I  J  K  L  M  N   O  P  Q  R  S  T  U  V  W  X  Y  Z
    {0, 0, 0, 2, 9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1},
    {0, 0, 0, 2, 9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1},
    {0, 0, 0, 2, 9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2, 6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1},
    {0, 0, 0, 2, 9, 2, 2, 3, 15, 2, 2, 2, 8, 1, 1, 5, 3, 6, 6, 2, 1, 6, 6, 6, 6, 2, 1, 1, 1, 1},
    {1, 1, 1, 2, 5, 2, 2, 4, 15, 2, 3, 4, 6, 1, 2, 3, 4, 9, 3, 1, 1, 6, 7, 6, 6, 1, 1, 1, 1, 1},
    {0, 0, 2, 3, 14, 3, 4, 5, 11, 2, 2, 2, 10, 2, 0, 5, 6, 4, 10, 4, 1, 6, 8, 5, 7, 2, 0, 1, 0, 1},
    {0, 0, 1, 2, 12, 2, 5, 5, 12, 2, 2, 3, 6, 1, 0, 6, 2, 5, 9, 2, 1, 7, 6, 4, 5, 1, 0, 1, 1, 1},
}};

inline constexpr std::array<std::array<std::int32_t, LetterCodeCount>, LanguageCount> LetterValues = {{
    // =  >  ?  @  A  B  C  D  E  F  G  H  I  J  K   L  M  N  O  P  Q   R  S  T  U  V  W   X  Y   Z
    {0, 0, 0, 0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10},
    {0, 0, 0, 0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10},
    {0, 0, 0, 0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10},
    {0, 0, 0, 0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 10, 1, 2, 1, 1, 3, 8, 1, 1, 1, 1, 4, 10, 10, 10, 10},
    {6, 8, 6, 0, 1, 3, 4, 1, 1, 4, 2, 2, 1, 6, 4, 2, 3, 1, 2, 4, 10, 1, 1, 1, 1, 6, 3, 8, 10, 3},
    {0, 0, 3, 0, 1, 3, 2, 2, 1, 4, 4, 4, 1, 5, 0, 2, 1, 3, 1, 2, 6, 1, 1, 1, 1, 4, 0, 8, 0, 8},
    {0, 0, 8, 0, 1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 0, 1, 3, 1, 1, 3, 5, 1, 1, 1, 1, 4, 0, 8, 4, 10},
}};

struct TileSet {
    std::array<char, 120> tiles{};
    int length = 0;
    constexpr std::string_view view() const { return {tiles.data(), std::size_t(length)}; }
};

constexpr TileSet MakeTileSet(const std::array<int, LetterCodeCount>& counts) {
    TileSet set;
    for (int i = 0; i < LetterCodeCount; ++i)
        for (int n = 0; n < counts[i]; ++n) set.tiles[set.length++] = char(FirstUpperCode + i);
    return set;
}

// Every tile of each language's full set, ascending, blanks as '@'.
inline constexpr std::array<TileSet, LanguageCount> TileSets = {
    MakeTileSet(TileCounts[0]), MakeTileSet(TileCounts[1]), MakeTileSet(TileCounts[2]),
    MakeTileSet(TileCounts[3]), MakeTileSet(TileCounts[4]), MakeTileSet(TileCounts[5]),
    MakeTileSet(TileCounts[6]),
};

inline std::int32_t LetterValue(int language, Code upper) {
    return LetterValues[std::size_t(language)][std::size_t(LetterIndex(upper))];
}

// Language 0..6 from its index or display name ("German", "English (US)", "OSPD", ...).
std::optional<int> ParseLanguage(std::string_view text);

// --- Text at the user's boundary (terminal, word-list files, window) is UTF-8. ---
std::string Latin1ToUtf8(std::string_view latin1);
// Fails on malformed UTF-8 or characters beyond Latin-1.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8);

// The upper display letter of a national code in a language, 0 when the language has none.
Code NationalDisplayUpper(Code code, int language);

// Reads a word typed or shown in display letters (UTF-8) into letter codes. Case is kept:
// 'a' gives the lower code of 'A', 'ä' that of '='. Characters with no code in the language
// fail. `extra` lists further ASCII characters passed through as they are (such as '?').
std::optional<std::string> ParseDisplayWord(std::string_view utf8, int language,
                                            std::string_view extra = {});

// A word in codes (lower codes as lower-case letters) shown as UTF-8 display text.
std::string DisplayUtf8(std::string_view codes, int language);

}  // namespace tavrel::engine
