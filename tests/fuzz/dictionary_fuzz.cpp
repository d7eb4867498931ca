// The dictionary loader against any bytes: a refused file leaves the loaded tree as it was; an
// accepted one gives a tree that keeps every promise the walks rely on, answers lookups like a
// plain set of its words, and writes back to the very bytes it came from.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/words/word_tree.h"
#include "fuzz_support.h"

using namespace tavrel::engine;

namespace {

constexpr unsigned char EofMark = 0x1A;

// Everything a load sets, copied out so that two trees can be compared.
struct TreeImage {
    std::vector<WordTree::Entry> entries;  // 1..n and the spare stop entry
    std::vector<WordTree::Node> nodes;
    std::string initials;
    std::vector<std::int32_t> firstEntry;
    std::int32_t wordCount = 0;

    explicit TreeImage(const WordTree& t) : initials(t.Initials()), wordCount(t.WordCount()) {
        const std::size_t n = std::size_t(t.EntryCount());
        entries.assign(t.Entries() + 1, t.Entries() + n + 2);
        nodes.assign(t.Nodes(), t.Nodes() + n + 1);
        for (int c = FirstUpperCode; c <= SentinelInitial; ++c)
            firstEntry.push_back(t.FirstEntry(Code(c)));
    }
};

bool SameEntry(const WordTree::Entry& a, const WordTree::Entry& b) {
    return a.letter == b.letter && a.depth == b.depth && a.wordEnd == b.wordEnd && a.skip == b.skip;
}
bool SameNode(const WordTree::Node& a, const WordTree::Node& b) {
    return a.letter == b.letter && a.wordEnd == b.wordEnd && a.longest == b.longest &&
           a.childCount == b.childCount && a.childLetters == b.childLetters &&
           a.firstChild == b.firstChild && a.lettersBelow == b.lettersBelow;
}
bool Same(const TreeImage& a, const TreeImage& b) {
    return std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                      SameEntry) &&
           std::equal(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), b.nodes.end(), SameNode) &&
           a.initials == b.initials && a.firstEntry == b.firstEntry && a.wordCount == b.wordCount;
}

// What the bytes say entry by entry, read straight from the format: the letter and whether a
// word starts there (with its position byte as depth).
struct ByteEntry {
    Code letter;
    bool start;
    int position;
};
std::vector<ByteEntry> ReadEntries(std::string_view file) {
    std::vector<ByteEntry> out;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const Code x = Code(~Code(file[i]));
        if (IsUpperCode(x) || x == SentinelInitial) {
            out.push_back({x, true, i + 1 < file.size() ? Code(file[i + 1]) : 0});
            ++i;
        } else {
            out.push_back({ToUpperCode(x), false, 0});
        }
    }
    return out;
}

// The words the child lists spell, in order, checking each node's summary fields on the way.
// `below[j]` gathers the letters exactly j levels under the node.
int WalkNodes(const WordTree::Node* nodes, std::int32_t id, std::string& prefix,
              std::vector<std::string>& words, std::array<std::uint32_t, MaxWordLength + 2>& below) {
    const WordTree::Node& node = nodes[id];
    int longest = node.wordEnd ? int(prefix.size()) : 0;
    if (node.wordEnd) words.push_back(prefix);
    below.fill(0);
    for (int i = 0; i < node.childCount; ++i) {
        const WordTree::Node& child = nodes[node.firstChild + i];
        below[1] |= LetterBit(child.letter);
        if (id == 0 && child.letter == SentinelInitial) continue;
        prefix.push_back(char(child.letter));
        std::array<std::uint32_t, MaxWordLength + 2> under{};
        longest = std::max(longest, WalkNodes(nodes, node.firstChild + i, prefix, words, under));
        for (std::size_t j = 2; j < below.size(); ++j) below[j] |= under[j - 1];
        prefix.pop_back();
    }
    FUZZ_CHECK(below[1] == node.childLetters);
    FUZZ_CHECK(id == 0 || node.longest == longest);
    for (int k = 0; k < WordTree::DeepLevels; ++k)
        FUZZ_CHECK(id == 0 || node.lettersBelow[std::size_t(k)] == below[std::size_t(k + 2)]);
    return longest;
}

void CheckAcceptedTree(const WordTree& t, std::string_view file) {
    const std::int32_t n = t.EntryCount();
    const std::vector<ByteEntry> bytes = ReadEntries(file);
    FUZZ_CHECK(n >= 1 && std::size_t(n) == bytes.size() && n <= MaxTreeEntries);

    int wordStarts = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        const ByteEntry& b = bytes[std::size_t(k - 1)];
        const int d = t.TreeDepth(k);
        FUZZ_CHECK(t.TreeLetter(k) == b.letter);
        FUZZ_CHECK(d >= 1 && d <= MaxWordLength);
        FUZZ_CHECK(d <= (k == 1 ? 1 : t.TreeDepth(k - 1) + 1));
        FUZZ_CHECK(b.start ? d == b.position : d == t.TreeDepth(k - 1) + 1);
        wordStarts += b.start ? 1 : 0;
        // A word ends exactly where the next one starts; the last entry ends none.
        FUZZ_CHECK(t.TreeWordEnd(k) == (k < n && bytes[std::size_t(k)].start));
        std::int32_t skip = n;
        for (std::int32_t l = k + 1; l < n; ++l)
            if (t.TreeDepth(l) <= d) {
                skip = l;
                break;
            }
        FUZZ_CHECK(t.TreeSkip(k) == (k == n ? 0 : skip));
        if (d == 1) FUZZ_CHECK(t.FirstEntry(t.TreeLetter(k)) == k);
    }

    // Initials ascend, end with the sentinel's '[' and match FirstEntry both ways.
    const std::string& initials = t.Initials();
    FUZZ_CHECK(!initials.empty() && initials.size() <= 30 &&
               Code(initials.back()) == SentinelInitial);
    for (std::size_t i = 1; i < initials.size(); ++i)
        FUZZ_CHECK(Code(initials[i - 1]) < Code(initials[i]));
    for (int c = FirstUpperCode; c <= SentinelInitial; ++c) {
        const std::int32_t k = t.FirstEntry(Code(c));
        FUZZ_CHECK((k != 0) == (initials.find(char(c)) != std::string::npos));
        if (k != 0) FUZZ_CHECK(t.TreeDepth(k) == 1 && t.TreeLetter(k) == Code(c));
    }

    // The sentinel is the last word: its '[' and then letters one level deeper each.
    const std::int32_t s = t.FirstEntry(SentinelInitial);
    std::string sentinel;
    for (std::int32_t k = s; k <= n; ++k) {
        FUZZ_CHECK(t.TreeDepth(k) == int(k - s + 1) && (k == s) == bytes[std::size_t(k - 1)].start);
        sentinel += char(t.TreeLetter(k));
    }

    const std::vector<std::string> words = t.AllWords();
    FUZZ_CHECK(t.WordCount() == wordStarts - 1 && std::size_t(t.WordCount()) == words.size());

    // Written out again (with the file's own sentinel), the words give the file's bytes.
    std::string rewritten = EncodeDictionary(words);
    std::string standard;
    WriteWordEntry(standard, EndSentinel, words.empty() ? std::string_view() : words.back());
    FUZZ_CHECK(rewritten.size() >= standard.size());
    rewritten.resize(rewritten.size() - standard.size());
    WriteWordEntry(rewritten, sentinel, words.empty() ? std::string_view() : words.back());
    FUZZ_CHECK(rewritten == file);

    // The child lists spell the same words.
    std::vector<std::string> walked;
    std::string prefix;
    std::array<std::uint32_t, MaxWordLength + 2> below{};
    WalkNodes(t.Nodes(), 0, prefix, walked, below);
    FUZZ_CHECK(walked == words);

    // Lookups answer as a set would, for every word, every prefix and one letter more.
    const std::set<std::string> set(words.begin(), words.end());
    FUZZ_CHECK(set.size() == words.size());
    for (std::size_t i = 0; i < words.size() && i < 2000; ++i) {
        const std::string& w = words[i];
        FUZZ_CHECK(t.IsWord(w));
        for (std::size_t len = 1; len < w.size(); ++len)
            FUZZ_CHECK(t.IsWord(std::string_view(w).substr(0, len)) ==
                       set.contains(w.substr(0, len)));
        if (w.size() < std::size_t(MaxWordLength)) {
            const std::string longer = w + w.back();
            FUZZ_CHECK(t.IsWord(longer) == set.contains(longer));
        }
    }
    FUZZ_CHECK(!t.IsWord(sentinel));
}

const std::string& GoodFile() {
    static const std::string file =
        EncodeDictionary({"=", "=RGER", "A", "AA", "AAH", "AB", "ABC", "ABD", "B", "BE", "Z"});
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    WordTree tree;
    FUZZ_CHECK(tree.LoadFromBytes(GoodFile(), "good").ok());
    const TreeImage before(tree);

    const Status status = tree.LoadFromBytes(input, "input");
    if (!status) {
        FUZZ_CHECK(!status.message().empty());
        FUZZ_CHECK(Same(TreeImage(tree), before));
        return 0;
    }
    // A reader stops at 0x1A as at the end of the file.
    std::string_view file = input;
    if (const auto eof = file.find(char(EofMark)); eof != std::string_view::npos)
        file = file.substr(0, eof);
    CheckAcceptedTree(tree, file);

    // The same file loaded into a fresh tree gives the same arrays as loaded over another.
    WordTree fresh;
    FUZZ_CHECK(fresh.LoadFromBytes(input, "input").ok());
    FUZZ_CHECK(Same(TreeImage(fresh), TreeImage(tree)));
    return 0;
}
