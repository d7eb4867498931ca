/*
 * Checks the letter-code helpers. It covers case mapping as fixed code ranges and the
 * language-dependent display of punctuation codes. It also covers the 15-character word cap, the
 * per-language tile count, value and set tables, and conversion between UTF-8, Latin-1 and
 * internal codes. Each test calls the helpers directly on literal inputs and compares them with
 * literal expected results.
 */
#include "engine/words/letters.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tavrel::engine {
namespace {

// Case mapping shifts codes by 0x20 within set ranges, so it is not alphabetic. ']' (0x5D) maps up
// to '=' (0x3D) and '@' (0x40) maps down to '`' (0x60). Yet '[' and '\\', right beside ']', stay
// unchanged, so the ranges are not contiguous.
TEST(Letters, CaseFunctionsAreRangeTests) {
    EXPECT_EQ(ToUpperCode(']'), '=');
    EXPECT_EQ(ToLowerCode('='), ']');
    EXPECT_EQ(ToUpperCode('a'), 'A');
    EXPECT_EQ(ToLowerCode('@'), '`');
    for (Code unchanged : {Code('['), Code('0'), Code(' '), Code(130), Code('\\')}) {
        EXPECT_EQ(ToUpperCode(unchanged), unchanged) << int(unchanged);
        EXPECT_EQ(ToLowerCode(unchanged), unchanged) << int(unchanged);
    }
    // ComplementByte flips every bit: 0x41 XOR 0xFF is 0xBE.
    EXPECT_EQ(ComplementByte(0x41), 0xBE);
}

// Languages 0 to 3 show '?' unchanged in upper case and as '_' in lower case, while languages 4 to
// 6 give it a display byte of their own. '=' and '>' show the same bytes in all seven languages.
TEST(Letters, DisplayFormsFollowTheLanguage) {
    struct Case {
        int language;
        const char* upper;  // DisplayUpper("?=>") in Latin-1
        const char* lower;  // DisplayLower("?=>")
    };
    const Case cases[] = {
        {0, "?\xC4\xD6", "_\xE4\xF6"},    {1, "?\xC4\xD6", "_\xE4\xF6"},
        {2, "?\xC4\xD6", "_\xE4\xF6"},    {3, "?\xC4\xD6", "_\xE4\xF6"},
        {4, "\xDC\xC4\xD6", "\xFC\xE4\xF6"}, {5, "\xC7\xC4\xD6", "\xE7\xE4\xF6"},
        {6, "\xD1\xC4\xD6", "\xF1\xE4\xF6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayUpper("?=>", c.language), c.upper) << c.language;
        EXPECT_EQ(DisplayLower("?=>", c.language), c.lower) << c.language;
    }
    // Plain ASCII letters still change case through the display functions.
    EXPECT_EQ(DisplayUpper("abC", 0), "ABC");
    EXPECT_EQ(DisplayLower("AbC", 0), "abc");
}

// Both the stored upper-case word and its two display forms are cut to 15 characters, so 20
// characters in give 15 out.
TEST(Letters, WordsAreCutAtFifteen) {
    const std::string longWord(20, 'a');
    EXPECT_EQ(UpperWord(longWord), std::string(15, 'A'));
    EXPECT_EQ(DisplayUpper(longWord, 0).size(), 15u);
    EXPECT_EQ(DisplayLower(longWord, 0).size(), 15u);
}

TEST(Letters, TileSetsAndValues) {
    // Per-language bag sizes: 100 for languages 0 to 2, 102 for 3 and 4, 120 for 5 and 104 for 6.
    // Each letter-count table must sum to that total, and each sorted TileSets string must hold
    // exactly that many codes.
    const int totals[LanguageCount] = {100, 100, 100, 102, 102, 120, 104};
    for (int lang = 0; lang < LanguageCount; ++lang) {
        const auto& counts = TileCounts[std::size_t(lang)];
        EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), totals[lang]) << lang;
        EXPECT_EQ(TileSets[std::size_t(lang)].length, totals[lang]);
        // The blank '@' is worth 0 in every language, and any letter with no tiles in a language
        // must also be worth 0 there.
        EXPECT_EQ(LetterValue(lang, '@'), 0);
        for (int i = 0; i < LetterCodeCount; ++i) {
            if (counts[std::size_t(i)] == 0) {
                EXPECT_EQ(LetterValues[std::size_t(lang)][std::size_t(i)], 0) << lang << " " << i;
            }
        }
        const auto set = TileSets[std::size_t(lang)].view();
        EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
    }
    EXPECT_EQ(TileCounts[5][std::size_t(LetterIndex('K'))], 0);
    EXPECT_EQ(TileCounts[6][std::size_t(LetterIndex('W'))], 0);
    EXPECT_EQ(TileCounts[5][std::size_t(LetterIndex('Y'))], 0);
    EXPECT_EQ(LetterValue(4, '>'), 8);
    EXPECT_EQ(LetterValue(3, 'K'), 10);
    // LetterCodes holds 29 codes, the same number that bounds the per-letter tables above.
    EXPECT_EQ(LetterCodes.size(), 29u);
}

// Latin-1 bytes above 0x7F become two UTF-8 bytes and come back unchanged. ParseDisplayWord maps
// UTF-8 to internal codes for one language, keeps the case of each letter, and refuses a letter
// that has no tile in that language. Characters listed in its third argument pass through as they
// are.
TEST(Letters, Utf8BoundaryAndParsing) {
    EXPECT_EQ(Latin1ToUtf8("\xC4" "B"), "\xC3\x84" "B");
    EXPECT_EQ(Utf8ToLatin1("\xC3\x84" "B"), std::optional<std::string>("\xC4" "B"));
    EXPECT_FALSE(Utf8ToLatin1("\xE2\x82\xAC"));  // the euro sign is not Latin-1
    EXPECT_EQ(ParseDisplayWord("H\xC3\x84USER", 4), std::optional<std::string>("H=USER"));
    EXPECT_EQ(ParseDisplayWord("ni\xC3\xB1os", 6), std::optional<std::string>("ni_os"));
    EXPECT_FALSE(ParseDisplayWord("\xC3\x84", 0));  // no such tile in English
    EXPECT_EQ(ParseDisplayWord("A?b", 0, "?"), std::optional<std::string>("A?b"));
    EXPECT_EQ(DisplayUtf8("CORA_=ES", 5), "CORA\xC3\xA7\xC3\x84" "ES");
    // ParseLanguage matches names regardless of case, also accepts a number, and gives an empty
    // optional for an unknown name.
    EXPECT_EQ(ParseLanguage("German"), 4);
    EXPECT_EQ(ParseLanguage("english (us)"), 1);
    EXPECT_EQ(ParseLanguage("6"), 6);
    EXPECT_FALSE(ParseLanguage("Klingon"));
}

}  // namespace
}  // namespace tavrel::engine
