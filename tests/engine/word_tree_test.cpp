/*
 * Tests the word tree file: the exact bytes of a small worked example, rebuilding a file from its
 * enumerated words, the per-word prefix encoding of WriteWordEntry, refusal of broken files while
 * the loaded tree stays, and the entry limit. Entries are numbered from 1, and each word adds only
 * the letters it does not share with the word before. The end sentinel is written as a word, so it
 * takes entries too. Loads always go through LoadFromBytes (or LoadDictionary) with a name that
 * must appear in any error message.
 */
#include "engine/words/word_tree.h"

#include <gtest/gtest.h>

namespace tavrel::engine {
namespace {

// The words AB, ABC, ABD and B.
std::string SmallFile() {
    // The four words are written as literal bytes and only the sentinel through WriteWordEntry, so
    // comparing with EncodeDictionary checks the encoder against a file it did not build.
    std::string bytes = "\xBE\x01\x9D\xBC\x03\xBB\x03\xBD\x01";
    WriteWordEntry(bytes, EndSentinel, "B");
    return bytes;
}

TEST(WordTree, WorkedExampleByteForByte) {
    EXPECT_EQ(EncodeDictionary({"AB", "ABC", "ABD", "B"}), SmallFile());
    WordTree t;
    ASSERT_TRUE(t.LoadFromBytes(SmallFile(), "small").ok());
    // 17 is 5 entries for the words (A, B, C, D, then the lone B) plus 12 for the sentinel.
    ASSERT_EQ(t.EntryCount(), 17);
    const std::string letters = "ABCDB[ZORVENDIL07";
    const int depths[] = {1, 2, 3, 3, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Among entries 1 to 5 the skip is the next entry no deeper than the current one: entry 2 (B
    // of AB) skips C and D to entry 5.
    const int skips[] = {5, 5, 4, 5, 6, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 0};
    for (int k = 1; k <= 17; ++k) {
        EXPECT_EQ(t.TreeLetter(k), Code(letters[std::size_t(k - 1)])) << k;
        EXPECT_EQ(t.TreeDepth(k), depths[k - 1]) << k;
        EXPECT_EQ(t.TreeSkip(k), skips[k - 1]) << k;
        // Only entries 2 to 5 end words; none of the sentinel's entries does.
        EXPECT_EQ(t.TreeWordEnd(k), k >= 2 && k <= 5) << k;
    }
    EXPECT_EQ(t.WordCount(), 4);
    EXPECT_EQ(t.Initials(), "AB[");
    EXPECT_EQ(t.FirstEntry('A'), 1);
    EXPECT_EQ(t.FirstEntry('B'), 5);
    EXPECT_EQ(t.FirstEntry('['), 6);
    // An initial with no words gives 0, as entry numbers start at 1.
    EXPECT_EQ(t.FirstEntry('C'), 0);
    for (const char* w : {"AB", "ABD", "B", "ABC"}) EXPECT_TRUE(t.IsWord(w)) << w;
    // The empty word and a 16-letter word are simply not found.
    for (const char* w : {"A", "ABE", "ABCD", "C", "", "BA", "ABCDEFGHIJKLMNOP"})
        EXPECT_FALSE(t.IsWord(w)) << w;
}

// Enumeration must give the words back in order, and encoding them again must give the same bytes.
TEST(WordTree, EnumerationRewritesTheFileUnchanged) {
    const std::vector<std::string> words = {"=RGER", "AA", "AAH", "AB", "ABA", "ABACUS", "B",
                                            "BE", "BEE", "Q", "QI", "ZZZ"};
    const std::string file = EncodeDictionary(words);
    WordTree t;
    ASSERT_TRUE(t.LoadFromBytes(file, "round").ok());
    EXPECT_EQ(t.AllWords(), words);
    EXPECT_EQ(EncodeDictionary(t.AllWords()), file);
    // Loading a smaller dictionary after a larger one answers as if it came first.
    WordTree fresh;
    ASSERT_TRUE(fresh.LoadFromBytes(SmallFile(), "small").ok());
    ASSERT_TRUE(t.LoadFromBytes(SmallFile(), "small").ok());
    // AAH, QI and =RGER exist only in the larger file, so they show whether the second load left
    // entries from the first behind.
    for (const char* w : {"AB", "ABC", "B", "AAH", "QI", "=RGER"})
        EXPECT_EQ(t.IsWord(w), fresh.IsWord(w)) << w;
    EXPECT_EQ(t.AllWords(), fresh.AllWords());
}

TEST(WordTree, WriteWordEntryCases) {
    struct Case {
        const char* word;
        const char* previous;
        std::string bytes;
    };
    // A word equal to the previous one, or a prefix of it, writes nothing. B after nothing and BE
    // after AB share no letters, so both begin with the same two bytes and BE adds one for E.
    const Case cases[] = {
        {"AB", "AB", ""},
        {"A", "AB", ""},
        {"ABC", "AB", "\xBC\x03"},
        {"B", "", "\xBD\x01"},
        {"BE", "AB", std::string("\xBD\x01\x9A", 3)},
        {"[ZORVENDIL07", "B", std::string("\xA4\x01\x85\x90\x8D\x89\x9A\x91\x9B\x96\x93\xCF\xC8")},
    };
    for (const auto& c : cases) {
        std::string out;
        WriteWordEntry(out, c.word, c.previous);
        EXPECT_EQ(out, c.bytes) << c.word << " after " << c.previous;
    }
}

// Each broken file must fail with the file name and its own reason in the message, while the tree
// loaded earlier still has its four words and still finds ABD.
TEST(WordTree, BrokenFilesAreRejectedAndTheOldTreeStays) {
    const std::string good = SmallFile();
    std::string tooLong;
    WriteWordEntry(tooLong, "ABCDEFGHIJKLMNOP", "");  // 16 letters
    tooLong += good.substr(0, 0);
    WriteWordEntry(tooLong, EndSentinel, "A");
    struct Case {
        const char* what;
        std::string bytes;
        const char* expect;  // part of the message
    };
    const Case cases[] = {
        {"position 0", std::string("\xBE\x00", 2) + good.substr(2), "offset 1"},
        {"position 16", std::string("\xBE\x10") + good.substr(2), "outside 1..15"},
        {"jump two levels", std::string("\xBE\x01\xBD\x03") + good.substr(9), "skips past"},
        {"sixteen letters", tooLong, "longer than 15"},
        {"no sentinel", good.substr(0, 9), "no end sentinel"},
        {"cut inside a word", good.substr(0, 1), "ends inside a word"},
        {"continuation first", std::string("\x9D") + good, "does not start with a word"},
        {"out of order", EncodeDictionary({"B"}).substr(0, 2) + "\xBE\x01" + good.substr(9),
         "out of order"},
        {"word after sentinel", good + "\xBD\x01", "after the end sentinel"},
        {"empty", "", "no end sentinel"},
    };
    WordTree t;
    ASSERT_TRUE(t.LoadFromBytes(good, "good").ok());
    for (const auto& c : cases) {
        Status s = t.LoadFromBytes(c.bytes, "bad.vy1");
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.message().find("bad.vy1"), std::string::npos) << c.what << ": " << s.message();
        EXPECT_NE(s.message().find(c.expect), std::string::npos) << c.what << ": " << s.message();
        EXPECT_EQ(t.WordCount(), 4) << c.what;
        EXPECT_TRUE(t.IsWord("ABD")) << c.what;
    }
    // A missing file fails too and leaves the 17 entries.
    EXPECT_FALSE(t.LoadDictionary("/nonexistent/dir/x.vy1").ok());
    EXPECT_EQ(t.EntryCount(), 17);
}

TEST(WordTree, EntryLimitAndEofMark) {
    // 0x1A ends the file like the end of the file.
    WordTree t;
    // The bytes after 0x1A are never read, so the garbage after it does no harm.
    EXPECT_TRUE(t.LoadFromBytes(SmallFile() + "\x1A garbage", "eof").ok());

    // Fill the tree to just under the limit with 15-letter words counting in base 26.
    auto shared = [](const std::string& a, const std::string& b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        return std::int32_t(i);
    };
    const std::int32_t sentinelEntries = std::int32_t(EndSentinel.size());
    // Each letter place runs only from A to Y before carrying, so no generated word contains Z.
    std::string bytes, prev, w(15, 'A');
    std::int32_t entries = 0;
    while (true) {
        const std::int32_t cost = 15 - shared(w, prev);
        // Stop before a word that would leave no room for the sentinel.
        if (entries + cost + sentinelEntries > MaxTreeEntries) break;
        WriteWordEntry(bytes, w, prev);
        entries += cost;
        prev = w;
        int p = 14;
        while (w[std::size_t(p)] == 'Y') w[std::size_t(p--)] = 'A';
        w[std::size_t(p)]++;
    }
    std::string full = bytes;
    WriteWordEntry(full, EndSentinel, prev);
    ASSERT_TRUE(t.LoadFromBytes(full, "full").ok());
    EXPECT_EQ(t.EntryCount(), entries + sentinelEntries);

    // One more word that brings the count to exactly one over.
    const std::int32_t needed = MaxTreeEntries + 1 - entries - sentinelEntries;
    ASSERT_TRUE(needed >= 1 && needed <= 15);
    std::string over = bytes;
    const std::string last(std::size_t(needed), 'Z');
    WriteWordEntry(over, last, prev);
    WriteWordEntry(over, EndSentinel, last);
    Status s = t.LoadFromBytes(over, "over");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("more than 700000 entries"), std::string::npos) << s.message();
    // The refused file leaves the count from the full load.
    EXPECT_EQ(t.EntryCount(), entries + sentinelEntries);
}

}  // namespace
}  // namespace tavrel::engine
