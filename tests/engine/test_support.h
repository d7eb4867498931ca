#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine::testing {

// Words in dictionary order (bytes compared unsigned), each once.
inline std::vector<std::string> SortedWords(std::vector<std::string> words) {
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// A word tree from a list of words in upper codes, in any order.
inline WordTree MakeTree(std::vector<std::string> words) {
    WordTree tree;
    Status s = tree.LoadFromBytes(EncodeDictionary(SortedWords(std::move(words))), "test");
    if (!s) throw std::runtime_error(s.message());
    return tree;
}

// Lays `word` on the board from (r, c), across or down, as plain board bytes.
inline void Put(Board& b, int r, int c, std::string_view word, bool down = false, int offset = 0) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const Code x = Code(Code(word[i]) + offset);
        if (down)
            b.letter(r + int(i), c) = x;
        else
            b.letter(r, c + int(i)) = x;
    }
}
// The same as tiles laid this turn.
inline void Lay(Board& b, int r, int c, std::string_view word, bool down = false) {
    Put(b, r, c, word, down, LaidThisTurnOffset);
}

}  // namespace tavrel::engine::testing
