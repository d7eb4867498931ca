#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/words/letters.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

inline constexpr Code PatternBlank = '#';

// The Tools page's anagram and pattern finder.
struct ToolState {
    std::string ToolLetters;  // typed: upper codes and '#', at most 15
    ShortWord ToolSorted;
    ShortWord ToolDistinct;
    std::int32_t ToolNoChars = 2;
    std::int32_t ToolKeyIndex = 0;  // 0, or a position 1.. in ToolDistinct
    bool ToolListFull = false;
};

// How the Tools page's controls stand after the letters changed.
struct ToolControls {
    bool patternMode = false;
    std::string minimumShown;  // the minimum-length display
    bool minimumUpEnabled = false;
    bool minimumDownEnabled = false;
    bool keyUpEnabled = false;
    bool keyDownEnabled = false;
};

ToolControls init_tls_word(ToolState& tools);

// Clears and refills the result lines ("nn<tab>WORD", the word in Latin-1 display form).
// The list refuses lines beyond `limit`; the search then stops and ToolListFull is set.
void solve_anagram(ToolState& tools, const WordTree& tree, int language,
                   std::vector<std::string>& lines,
                   std::size_t limit = std::numeric_limits<std::size_t>::max());

// One result line for a word.
std::string ToolResultLine(const ShortWord& word, int language);

}  // namespace tavrel::engine
