/*
 * Tests the anagram solver on small hand-built trees. Solve prepares a ToolState through
 * init_tls_word, sets the key index afterwards, runs solve_anagram and keeps only the words from
 * its result lines. The first test covers plain letters, '#' pattern letters, a key letter and the
 * result limit. The second shows how init_tls_word adjusts the minimum length.
 */
#include "engine/words/anagram.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace tavrel::engine {
namespace {

std::vector<std::string> Solve(const WordTree& tree, const std::string& letters, int noChars = 2,
                               int keyIndex = 0, std::size_t limit = SIZE_MAX, bool* full = nullptr) {
    ToolState tools;
    tools.ToolNoChars = noChars;
    tools.ToolLetters = letters;
    init_tls_word(tools);
    tools.ToolKeyIndex = keyIndex;
    std::vector<std::string> lines;
    solve_anagram(tools, tree, 1, lines, limit);
    if (full) *full = tools.ToolListFull;
    std::vector<std::string> words;
    // Result lines read "length<tab>word", so the text after the tab is the word; with no tab,
    // npos + 1 wraps to 0 and the whole line is kept.
    for (auto& l : lines) words.push_back(l.substr(l.find('\t') + 1));
    return words;
}

using V = std::vector<std::string>;

TEST(Anagram, AnagramsPatternsAndLimits) {
    WordTree tree = testing::MakeTree({"A", "C", "T", "B", "AT", "ACT", "CAT", "TAC", "CATS", "AA",
                                       "BAA", "ABBA", "COT", "CUT", "CT", "CAB", "TA"});
    struct Case {
        std::string letters;
        int noChars, key;
        V words;
    };
    // Key 2 picks the second distinct letter: CAT gives ACT, so C is the key and AT and TA drop
    // out. Key 0 means no key letter.
    const Case cases[] = {
        {"CAT", 2, 0, {"ACT", "AT", "CAT", "CT", "TA", "TAC"}},  // initials in ToolDistinct order
        {"TCA", 3, 0, {"ACT", "CAT", "TAC"}},
        {"AAB", 2, 0, {"AA", "BAA"}},                      // one B: no ABBA
        {"CAT", 2, 2, {"ACT", "CAT", "CT", "TAC"}},        // key letter C
        {"C#T", 2, 0, {"CAT", "COT", "CUT"}},
        {"#A#", 2, 0, {"BAA", "CAB", "CAT", "TAC"}},
        {"###", 2, 0, {"ACT", "BAA", "CAB", "CAT", "COT", "CUT", "TAC"}},
        {"Z##", 2, 0, {}},
        {"", 2, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Solve(tree, c.letters, c.noChars, c.key), c.words) << c.letters;
    bool full = false;
    // A limit of 2 stops after ACT and BAA and sets the full flag.
    EXPECT_EQ(Solve(tree, "###", 2, 0, 2, &full), V({"ACT", "BAA"}));
    EXPECT_TRUE(full);
}

TEST(Anagram, MinimumLengthFollowsTheLetters) {
    struct Case {
        std::string letters;
        int before, after;
    };
    // From 4, CAT lowers the minimum to 3 and C lowers it to 1, yet C keeps a minimum of 2, and
    // CATS keeps 3.
    const Case cases[] = {{"CAT", 4, 3}, {"C", 4, 1}, {"C", 2, 2}, {"CATS", 3, 3}};
    for (const auto& c : cases) {
        ToolState tools;
        tools.ToolNoChars = c.before;
        tools.ToolLetters = c.letters;
        init_tls_word(tools);
        EXPECT_EQ(tools.ToolNoChars, c.after) << c.letters << " from " << c.before;
    }
    WordTree tree = testing::MakeTree({"C", "CAT"});
    EXPECT_EQ(Solve(tree, "C", 4), V({"C"}));  // one letter typed: one-letter words listed
    ToolState tools;
    tools.ToolLetters = "CAT";
    auto controls = init_tls_word(tools);
    EXPECT_EQ(tools.ToolDistinct.view(), "ACT");
    EXPECT_EQ(controls.minimumShown, "2");
    EXPECT_TRUE(controls.keyUpEnabled);
    EXPECT_EQ(ToolResultLine(ShortWord("CATS"), 1), " 4\tCATS");
    // The length is right-aligned in two characters before the tab.
    EXPECT_EQ(ToolResultLine(ShortWord("ABCDEFGHIJ"), 1), "10\tABCDEFGHIJ");
}

}  // namespace
}  // namespace tavrel::engine
