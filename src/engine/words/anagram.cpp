/*
 * Finds words of a loaded WordTree for the Tools page. Anagram mode lists words spelt from the
 * typed letters, each letter used at most once. Pattern mode lists words as long as the pattern,
 * where '#' matches any letter. init_tls_word turns ToolLetters into sorted and distinct letter
 * lists and sets the control states. solve_anagram then runs a ToolWalk section by section, by
 * initial, and the walk stops once the list is full.
 */
#include "engine/words/anagram.h"

#include <algorithm>

namespace tavrel::engine {

namespace {

// The tree walk shared by both finders, bounded to one initial's section.
class ToolWalk {
public:
    ToolWalk(ToolState& tools, const WordTree& tree, int language, std::vector<std::string>& lines,
             std::size_t limit)
        : tools_(tools), tree_(tree), language_(language), lines_(lines), limit_(limit) {}

    // A word must begin with a typed letter, so only the sections of the distinct letters are
    // walked. used_ is cleared before each section.
    void FindAnagrams() {
        for (int i = 0; i < tools_.ToolDistinct.size(); ++i) {
            used_.fill(0);
            const int n = tree_.InitialPosition(tools_.ToolDistinct[i]);
            if (n > 0) AnagramWalk(n);
        }
    }

    void FindPatternWords() {
        const std::string& p = tools_.ToolLetters;
        if (p.empty()) return;
        // The loop stops below Initials().size() because Bound reads Initials()[n] as the
        // section's end.
        if (Code(p[0]) == PatternBlank) {
            for (int n = 1; n < int(tree_.Initials().size()); ++n) PatternWalk(n);
        } else {
            const int n = tree_.InitialPosition(Code(p[0]));
            if (n > 0 && n < int(tree_.Initials().size())) PatternWalk(n);
        }
    }

private:
    // Section n runs from the first entry of the n-th initial up to, but not including, the first
    // entry of the next initial; n counts from 1.
    void Bound(int n) {
        cursor_ = tree_.FirstEntry(Code(tree_.Initials()[std::size_t(n - 1)]));
        stop_ = tree_.FirstEntry(Code(tree_.Initials()[std::size_t(n)]));
    }

    void Add() {
        if (lines_.size() >= limit_) {
            tools_.ToolListFull = true;
            return;
        }
        lines_.push_back(ToolResultLine(candidate_, language_));
    }

    void AnagramWalk(int n) {
        if (tools_.ToolListFull) return;
        Bound(n);
        while (cursor_ != stop_ && !tools_.ToolListFull) {
            bool found = false;
            // Steps through entries until it reaches a word end the letters allow. Release(d)
            // first frees letters taken at depth d or deeper, as this entry replaces the candidate
            // from depth d on. An entry whose letter is not free is passed with TreeSkip.
            do {
                const Code c = tree_.TreeLetter(cursor_);
                const int d = tree_.TreeDepth(cursor_);
                Release(d);
                if (Use(c, d)) {
                    candidate_.letters[std::size_t(d - 1)] = c;
                    candidate_.length = std::uint8_t(d);
                    found = tree_.TreeWordEnd(cursor_);
                    ++cursor_;
                } else {
                    cursor_ = tree_.TreeSkip(cursor_);
                }
            } while (!found && cursor_ != stop_);
            if (!found || candidate_.size() < tools_.ToolNoChars) continue;
            if (tools_.ToolKeyIndex != 0) {
                const Code key = tools_.ToolDistinct[tools_.ToolKeyIndex - 1];
                const auto word = candidate_.view();
                if (word.find(char(key)) == std::string_view::npos) continue;
            }
            Add();
        }
    }

    void PatternWalk(int n) {
        if (tools_.ToolListFull) return;
        const std::string& P = tools_.ToolLetters;
        const int L = int(P.size());
        Bound(n);
        while (cursor_ != stop_ && !tools_.ToolListFull) {
            bool found = false;
            do {
                const Code c = tree_.TreeLetter(cursor_);
                const int d = tree_.TreeDepth(cursor_);
                // Only entries no deeper than the pattern, whose letter matches the pattern at
                // that depth or stands under a '#', are followed. A word end counts only at the
                // pattern's full length, so "C#T" lists three-letter words only.
                if (d <= L && (Code(P[std::size_t(d - 1)]) == PatternBlank || Code(P[std::size_t(d - 1)]) == c)) {
                    candidate_.letters[std::size_t(d - 1)] = c;
                    candidate_.length = std::uint8_t(d);
                    if (d == L) found = tree_.TreeWordEnd(cursor_);
                    ++cursor_;
                } else {
                    cursor_ = tree_.TreeSkip(cursor_);
                }
            } while (!found && cursor_ != stop_);
            if (found && candidate_.view().find('.') == std::string_view::npos) Add();
        }
    }

    // ToolUsedAt: per position of ToolSorted, 0 when free, else the depth that took it.
    bool Use(Code letter, int depth) {
        // Example: with ToolSorted "AAB", A at depth 1 takes position 0 and A at depth 2 takes
        // position 1. A B beside that second A is first freed by Release(2) and then takes
        // position 2.
        for (int i = 0; i < tools_.ToolSorted.size(); ++i) {
            if (tools_.ToolSorted[i] == letter && used_[std::size_t(i)] == 0) {
                used_[std::size_t(i)] = depth;
                return true;
            }
        }
        return false;
    }
    void Release(int depth) {
        for (auto& u : used_)
            if (u >= depth) u = 0;
    }

    ToolState& tools_;
    const WordTree& tree_;
    int language_;
    std::vector<std::string>& lines_;
    std::size_t limit_;
    std::int32_t cursor_ = 0;
    std::int32_t stop_ = 0;
    ShortWord candidate_;
    std::array<std::int32_t, MaxWordLength> used_{};
};

}  // namespace

ToolControls init_tls_word(ToolState& tools) {
    if (tools.ToolLetters.size() > std::size_t(MaxWordLength)) tools.ToolLetters.resize(MaxWordLength);
    ToolControls controls;
    controls.patternMode = tools.ToolLetters.find(char(PatternBlank)) != std::string::npos;
    tools.ToolSorted.Clear();
    for (char ch : tools.ToolLetters)
        if (LetterCodes.find(ch) != std::string_view::npos) tools.ToolSorted.Push(Code(ch));
    std::sort(tools.ToolSorted.letters.begin(), tools.ToolSorted.letters.begin() + tools.ToolSorted.length);
    tools.ToolDistinct.Clear();
    for (int i = 0; i < tools.ToolSorted.size(); ++i)
        if (i == 0 || tools.ToolSorted[i] != tools.ToolSorted[i - 1]) tools.ToolDistinct.Push(tools.ToolSorted[i]);
    const int sorted = tools.ToolSorted.size();
    // Lowered only when it exceeds both the letter count and 2. ToolNoChars 5 with "CAT" becomes
    // 3, while ToolNoChars 2 stays 2.
    if (sorted < tools.ToolNoChars && tools.ToolNoChars > 2) tools.ToolNoChars = sorted;
    tools.ToolKeyIndex = 0;
    if (sorted > 1) controls.minimumShown = std::to_string(tools.ToolNoChars);
    controls.minimumUpEnabled = tools.ToolNoChars < sorted;
    controls.minimumDownEnabled = tools.ToolNoChars > 2;
    controls.keyUpEnabled = sorted > 2;
    controls.keyDownEnabled = false;
    return controls;
}

// Anagram mode reads ToolSorted and ToolDistinct as init_tls_word last built them, so that call
// must come first whenever ToolLetters changes.
void solve_anagram(ToolState& tools, const WordTree& tree, int language,
                   std::vector<std::string>& lines, std::size_t limit) {
    tools.ToolListFull = false;
    lines.clear();
    if (tree.Empty()) return;
    ToolWalk walk(tools, tree, language, lines, limit);
    if (tools.ToolLetters.find(char(PatternBlank)) == std::string::npos)
        walk.FindAnagrams();
    else
        walk.FindPatternWords();
}

std::string ToolResultLine(const ShortWord& word, int language) {
    std::string line;
    // Right-aligns the length in two places: " 7<tab>…" for seven letters, "12<tab>…" for twelve.
    if (word.size() <= 9) line += ' ';
    line += std::to_string(word.size());
    line += '\t';
    line += DisplayUpper(word.view(), language);
    return line;
}

}  // namespace tavrel::engine
