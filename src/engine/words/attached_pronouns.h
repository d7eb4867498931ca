#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/words/hunspell_expand.h"

namespace tavrel::engine {

// Spanish verb forms with pronouns attached (cómelo, lavarse, dándole), which word games do not
// allow, told apart in an expanded hunspell dictionary. They come three ways: affix classes that
// only attach pronouns, single rules of a conjugation class (infinitive + se, gerund + se), and
// stems listed whole for irregular verbs (darlo, estarse).
class AttachedPronouns {
  public:
    explicit AttachedPronouns(const HunspellDictionary& dictionary);
    bool Has(const HunspellForm& form) const;

  private:
    std::unordered_set<const AffixClass*> classes_;
    std::unordered_set<const AffixRule*> rules_;
    std::unordered_set<std::u32string> stems_;
};

// Ends in -ar, -er, -ir or -ír.
bool IsSpanishInfinitive(std::u32string_view word);

}  // namespace tavrel::engine
