#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/big_buffer.h"
#include "engine/common/status.h"
#include "engine/words/letters.h"

namespace tavrel::engine {

inline constexpr std::int32_t MaxTreeEntries = 700000;
inline constexpr std::string_view EndSentinel = "[ZORVENDIL07";

// The dictionary in memory: one entry per stored letter in depth-first (file) order, with a
// skip link over each entry's subtree. Entries are numbered 1..EntryCount(); the fields of one
// entry sit together so a walk touches one cache line per step.
class WordTree {
public:
    struct Entry {
        Code letter = 0;
        std::uint8_t depth = 0;
        std::uint8_t wordEnd = 0;
        std::uint8_t pad = 0;
        std::int32_t skip = 0;
    };

    // How many levels below a node (from two on) its lettersBelow masks reach: three pays for
    // itself in the walks; more costs load time and memory for little.
    static constexpr int DeepLevels = 3;

    // The same tree with each entry's children side by side, so that a walk can go straight to
    // the children it can use. Node 0 is the root; its children are the initials in order.
    struct Node {
        Code letter = 0;
        std::uint8_t wordEnd = 0;
        std::uint8_t longest = 0;     // the longest word ending in this subtree
        std::uint8_t childCount = 0;
        std::uint32_t childLetters = 0;  // LetterBit of each child
        std::int32_t firstChild = 0;
        // [k]: LetterBit of every letter k + 2 levels below, so that a walk can give up on a
        // subtree some squares before the square that decides it.
        std::array<std::uint32_t, DeepLevels> lettersBelow{};
    };

    WordTree();

    // Replaces the tree with the dictionary file at `path`. On any error the tree is left as it
    // was and the message names the file and, for a malformed file, the byte offset.
    Status LoadDictionary(const std::string& path);
    // The same from bytes already in memory; `name` is used in messages.
    Status LoadFromBytes(std::string_view bytes, std::string_view name);

    // Looks up a word in upper codes, 1..15 letters.
    bool IsWord(const Code* word, int length) const;
    bool IsWord(std::string_view word) const {
        return IsWord(reinterpret_cast<const Code*>(word.data()), int(word.size()));
    }

    // One enumeration step from entry `k`: fills `buffer` (positions 1..15 used) and returns
    // the word's length, or 0 when the section ended first. `k` moves past the word.
    int NextWordFrom(std::int32_t& k, std::array<Code, MaxWordLength + 1>& buffer) const;

    // Every word, in dictionary order, sentinel not included (upper codes).
    std::vector<std::string> AllWords() const;
    // The words of one initial letter, in order.
    std::vector<std::string> SectionWords(Code initial) const;

    Code TreeLetter(std::int32_t k) const { return entries_[std::size_t(k)].letter; }
    int TreeDepth(std::int32_t k) const { return entries_[std::size_t(k)].depth; }
    std::int32_t TreeSkip(std::int32_t k) const { return entries_[std::size_t(k)].skip; }
    bool TreeWordEnd(std::int32_t k) const { return entries_[std::size_t(k)].wordEnd != 0; }
    // Entry of an initial's depth-1 letter, 0 when none; `initial` is '='..'['.
    std::int32_t FirstEntry(Code initial) const {
        return (initial >= FirstUpperCode && initial <= SentinelInitial)
                   ? firstEntry_[std::size_t(initial - FirstUpperCode)]
                   : 0;
    }
    // Position 1.. of an initial in Initials(), 0 when it is none.
    int InitialPosition(Code initial) const;
    const std::string& Initials() const { return initials_; }
    std::int32_t WordCount() const { return wordCount_; }
    std::int32_t EntryCount() const { return entryCount_; }
    bool Empty() const { return entryCount_ == 0; }
    const Entry* Entries() const { return entries_.data(); }
    const Node* Nodes() const { return nodes_.data(); }
    // The node of Initials()[n - 1].
    const Node& InitialNode(int n) const { return nodes_[std::size_t(nodes_[0].firstChild + n - 1)]; }
    std::size_t MemoryBytes() const {
        return entries_.capacity() * sizeof(Entry) + nodes_.capacity() * sizeof(Node);
    }

private:
    void BuildNodes();

    std::vector<Entry, BigBufferAllocator<Entry>> entries_;  // index 0 unused; a spare entry past the end
    std::vector<Node, BigBufferAllocator<Node>> nodes_;
    std::array<std::int32_t, 31> firstEntry_{};
    std::string initials_;
    std::int32_t wordCount_ = 0;
    std::int32_t entryCount_ = 0;
};

// Bit of a letter in a set of letters: upper codes '='..'Z' take bits 0..29; every other code
// shares bit 31, so a set holding it must be looked at letter by letter.
constexpr std::uint32_t LetterBit(Code x) {
    return IsUpperCode(x) ? (std::uint32_t(1) << LetterIndex(x)) : (std::uint32_t(1) << 31);
}

// Appends one word in the file's format, relative to the word written before it.
void WriteWordEntry(std::string& out, std::string_view word, std::string_view previous);

// The whole file for a sorted list of distinct words in upper codes, sentinel added.
std::string EncodeDictionary(const std::vector<std::string>& words);

// Reads a file whole; false with a message on failure.
Status ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace tavrel::engine
