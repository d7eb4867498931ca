#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/common/status.h"

namespace tavrel::engine {

// A hunspell .dic/.aff pair unfolded into the words it accepts on their own. Covered: FLAG
// (single characters, long, num, UTF-8), AF aliases, SET UTF-8 and ISO8859-1, PFX/SFX with
// strip, add, conditions and cross products, two suffixes through continuation flags,
// NEEDAFFIX (PSEUDOROOT), CIRCUMFIX, FORBIDDENWORD, ONLYINCOMPOUND and FULLSTRIP. Compounds are
// not made: the game needs the listed words, not every word hunspell would accept.

using AffixFlag = std::uint32_t;

struct AffixRule {
    // One position of a condition: any character, or one of (or none of) `chars`.
    struct ConditionPart {
        bool any = false;
        bool negated = false;
        std::u32string chars;
    };
    std::u32string strip;
    std::u32string add;
    std::vector<AffixFlag> continuation;  // sorted
    std::vector<ConditionPart> condition;
};

struct AffixClass {
    AffixFlag flag = 0;
    bool suffix = false;
    bool crossProduct = false;
    std::vector<AffixRule> rules;
};

struct HunspellStem {
    std::u32string word;
    std::vector<AffixFlag> flags;  // sorted
};

// One accepted word and how it was made; the pointers are null where no affix was used.
struct HunspellForm {
    std::u32string_view word;
    const HunspellStem* stem = nullptr;
    const AffixClass* prefixClass = nullptr;
    const AffixRule* prefix = nullptr;
    const AffixClass* suffixClass = nullptr;
    const AffixRule* suffix = nullptr;
    const AffixClass* outerSuffixClass = nullptr;  // a second suffix, allowed by the first
    const AffixRule* outerSuffix = nullptr;
};

class HunspellDictionary {
  public:
    // Reads both files; on error nothing of them is kept and the message names the file and line.
    Status Parse(std::string_view aff, std::string_view dic, std::string_view affName,
                 std::string_view dicName);

    const std::vector<HunspellStem>& Stems() const { return stems_; }
    const std::vector<AffixClass>& Classes() const { return classes_; }

    // Every word the dictionary accepts outside compounds, stems included; a word made in several
    // ways is visited once per way. Forbidden words are never visited.
    void ForEachForm(const std::function<void(const HunspellForm&)>& visit) const;

  private:
    enum class FlagType { Char, Long, Num, Utf8 };

    // `aliased`: where AF is in use, a flag list is the number of an AF line.
    bool ParseFlags(std::string_view raw, std::vector<AffixFlag>& out, bool aliased) const;
    bool Has(const std::vector<AffixFlag>& flags, AffixFlag f) const;
    void ExpandStem(const HunspellStem& stem,
                    const std::function<void(const HunspellForm&)>& visit) const;

    FlagType flagType_ = FlagType::Char;
    bool utf8_ = false;
    bool fullStrip_ = false;
    std::vector<std::vector<AffixFlag>> aliases_;  // AF lines, numbered from 1
    AffixFlag needAffix_ = 0, forbidden_ = 0, onlyInCompound_ = 0, circumfix_ = 0;
    std::vector<AffixClass> classes_;
    std::unordered_map<AffixFlag, std::vector<std::size_t>> classesByFlag_;
    std::vector<HunspellStem> stems_;
    std::unordered_set<std::u32string> forbiddenWords_;
};

}  // namespace tavrel::engine
