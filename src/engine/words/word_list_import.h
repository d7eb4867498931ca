#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/common/status.h"
#include "engine/words/hunspell_expand.h"
#include "engine/words/unicode_text.h"

namespace tavrel::engine {

// Made dictionaries stay below the loader's limit, leaving room for words added in the game.
inline constexpr std::int32_t MaxImportEntries = 690000;

// Why a word read from a source did not make it into the dictionary.
enum class DropReason {
    Capitals,            // against the case rule (proper names, acronyms)
    Characters,          // hyphen, apostrophe, digit or any other non-letter
    Length,              // not 2..15 letters once folded
    MissingTiles,        // needs a letter the language has no tiles for
    StopList,            // listed as a non-word
    NoVowel,             // an abbreviation such as "Nr"
    RomanNumeral,        // three letters or more
    NameOrAbbreviation,  // so marked by the hunspell dictionary given for it
    AttachedPronoun,     // a verb form with pronouns attached (COMELO, LAVARSE)
    LongVerbForm,        // a verb form longer than the rules allow
    Duplicate,           // already kept, from this or an earlier source
};
inline constexpr int DropReasonCount = 11;
std::string_view DropReasonName(DropReason reason);

enum class CaseRule {
    Any,
    LowerOnly,    // no capital at all
    NounCapital,  // a capital only as the first letter (German nouns)
};

struct ImportRules {
    int language = 0;
    CaseRule caseRule = CaseRule::Any;
    bool needVowel = false;
    bool dropRomanNumerals = false;
    // For hunspell sources.
    bool dropAttachedPronouns = false;
    int maxVerbFormLength = 0;  // forms made from an infinitive (-ar, -er, -ir); 0: no limit
    std::unordered_set<std::string> stopWords;              // upper codes
    std::unordered_set<std::string> namesAndAbbreviations;  // UTF-8, spelled as in the list
};

struct ImportStats {
    std::int64_t read = 0;
    std::int64_t kept = 0;  // distinct words, section headers not counted
    std::array<std::int64_t, DropReasonCount> dropped{};
    int headers = 0;  // one-letter words added to head the sections
    std::int32_t entries = 0;
};

// A word in display letters folded into the language's upper codes: accents dropped, national
// letters coded, ß as SS, Œ as OE, Æ as AE. Returns why it cannot be, or nothing when it can.
std::optional<DropReason> FoldToCodes(std::u32string_view word, int language, std::string& codes);

// A stop list: one word a line, '#' starts a comment line.
Status ReadStopList(std::string_view bytes, std::string_view name, int language,
                    std::unordered_set<std::string>& out);

// The capitalised words a hunspell dictionary declines like a proper name (no affixes but a
// genitive s) and its abbreviations (written with a final dot, given here without it), less any
// word it also makes from an ordinary stem.
std::unordered_set<std::string> NamesAndAbbreviations(const HunspellDictionary& dictionary);

// Turns word lists into the bytes of a dictionary file.
class WordListImport {
  public:
    explicit WordListImport(ImportRules rules) : rules_(std::move(rules)) {}

    // One word a line. `asGiven` skips the case rule and the stop, vowel, numeral and name
    // checks: for a hand-made list of words to add.
    Status AddWordList(std::string_view bytes, TextEncoding encoding, std::string_view name,
                       bool asGiven = false);
    // Every word the hunspell dictionary accepts on its own.
    void AddHunspell(const HunspellDictionary& dictionary);

    // The sorted words, each section headed by its one-letter word, closed by the sentinel.
    // Fails when the tree would have more than MaxImportEntries entries.
    Status Finish(std::string& bytes);
    const ImportStats& Stats() const { return stats_; }

  private:
    void Consider(std::u32string_view word, bool asGiven, std::optional<DropReason> formReason,
                  bool verbForm);
    void Drop(DropReason reason) { ++stats_.dropped[std::size_t(reason)]; }

    ImportRules rules_;
    ImportStats stats_;
    std::unordered_set<std::string> words_;
};

}  // namespace tavrel::engine
