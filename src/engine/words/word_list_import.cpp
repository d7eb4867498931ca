/*
 * Imports word lists into the game's dictionary format. Each line of a plain list, or each form of
 * a Hunspell dictionary, goes through Consider. Consider folds the word to the game's letter
 * codes, drops it for the first reason that applies, and counts what it reads and keeps. Finish
 * adds a one-letter header word for each initial and sorts the words. It then counts the entries
 * that prefix sharing needs, refuses the import when there are too many, and encodes the
 * dictionary. ReadStopList and NamesAndAbbreviations build sets of the kind that Consider reads
 * from rules_.
 */
#include "engine/words/word_list_import.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/words/attached_pronouns.h"
#include "engine/words/letters.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

namespace {

// This is counted in codes after folding, so a lone Æ folded to AE is long enough unless the
// language has a national code for it.
constexpr int MinWordLength = 2;

// Latin-1 and the two French ligatures, upper-cased.
char32_t ToCapital(char32_t c) {
    // Lower-case Latin-1 letters lie 32 above their capitals; ÷ (0xF7) is excluded, and ÿ has its
    // capital Ÿ outside Latin-1.
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;   // ÿ
    if (c == 0x153) return 0x152;  // œ
    return c;
}

bool IsCapital(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x152 ||
           c == 0x178;
}

// The plain letters of a capital with its accent dropped; empty when it is no letter we fold.
std::string_view BaseLetters(char32_t capital) {
    if (capital >= U'A' && capital <= U'Z') {
        static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        return Alphabet.substr(std::size_t(capital - U'A'), 1);
    }
    if (capital == 0x152) return "OE";
    if (capital == 0x178) return "Y";
    if (capital == 0xDF) return "SS";  // ß has no capital of its own in Latin-1
    // Any other character outside À..Þ folds to nothing, which refuses the word as not letters.
    if (capital < 0xC0 || capital > 0xDE) return {};
    // À..Þ, with Ð, × and Þ left out.
    static constexpr std::string_view Table[] = {
        "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
        "",  "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "",
    };
    // e.g. É (0xC9) is entry 9, E, and Æ (0xC6) is entry 6, AE.
    return Table[capital - 0xC0];
}

bool HasTiles(int language, Code upper) {
    // A letter with no tiles in the language can never be laid, so words using it are dropped.
    return TileCounts[std::size_t(language)][std::size_t(LetterIndex(upper))] > 0;
}

bool IsVowel(Code c, int language) {
    switch (c) {
        case 'A':
        case 'E':
        case 'I':
        case 'O':
        case 'U':
        case 'Y':
            return true;
        default: {
            // Beyond the plain vowels, only a national code shown as Ä, Ö or Ü counts; any other
            // national letter is no vowel.
            const Code shown = NationalDisplayUpper(c, language);
            return shown == 196 || shown == 214 || shown == 220;  // Ä Ö Ü
        }
    }
}

// Only the canonical spelling counts, so IIII or IC are not numerals here. Words such as MIX or
// DIX are numerals too: the rule is for lists where none clashes.
bool IsRomanNumeral(std::string_view word) {
    auto value = [](char c) {
        switch (c) {
            case 'I':
                return 1;
            case 'V':
                return 5;
            case 'X':
                return 10;
            case 'L':
                return 50;
            case 'C':
                return 100;
            case 'D':
                return 500;
            case 'M':
                return 1000;
            default:
                return 0;
        }
    };
    // The values are summed, with a letter followed by a larger one subtracted, e.g. XIV is 10 - 1
    // + 5 = 14.
    int total = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int v = value(word[i]);
        if (v == 0) return false;
        const int next = i + 1 < word.size() ? value(word[i + 1]) : 0;
        total += next > v ? -v : v;
    }
    // The canonical spelling of the total is rebuilt and compared, so VX (5, written V) fails.
    if (total <= 0 || total >= 4000) return false;
    static constexpr std::pair<int, std::string_view> Parts[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string canonical;
    for (const auto& [v, text] : Parts)
        for (; total >= v; total -= v) canonical += text;
    return canonical == word;
}

// Inflections end a word; derivations (-ción, -ble, -miento) allow further suffixes such as the
// plural. So a verb form is made from an infinitive by a suffix that allows nothing after it.
bool IsVerbForm(const HunspellForm& f) {
    // f.suffix is null for a bare stem, which is never a verb form here.
    return f.suffix && f.suffix->continuation.empty() && IsSpanishInfinitive(f.stem->word);
}

std::vector<std::u32string_view> Lines(std::u32string_view text) {
    std::vector<std::u32string_view> out;
    std::size_t start = 0;
    // Using `<=` reads a last line that has no newline; the empty piece after a trailing newline
    // is dropped as empty.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view line = text.substr(start, end - start);
        while (!line.empty() &&
               (line.back() == U'\r' || line.back() == U' ' || line.back() == U'\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == U' ' || line.front() == U'\t'))
            line.remove_prefix(1);
        // Blank lines, and lines starting with # after trimming, are skipped.
        if (!line.empty() && line.front() != U'#') out.push_back(line);
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string_view DropReasonName(DropReason reason) {
    // The array is indexed by the DropReason value, so the names must follow the enum's order.
    static constexpr std::string_view Names[DropReasonCount] = {
        "capitals",         "not letters",    "length",        "letters without tiles",
        "stop list",        "no vowel",       "roman numeral", "name or abbreviation",
        "attached pronoun", "long verb form", "duplicate"};
    return Names[std::size_t(reason)];
}

std::optional<DropReason> FoldToCodes(std::u32string_view word, int language, std::string& codes) {
    codes.clear();
    bool missingTiles = false;
    for (char32_t c : word) {
        const char32_t capital = ToCapital(c);
        Code national = 0;
        // A national code wins over folding when its display capital matches and the language has
        // tiles for it; when several match, the last of = > ? is taken.
        for (Code code : {Code('='), Code('>'), Code('?')})
            if (NationalDisplayUpper(code, language) == capital && HasTiles(language, code))
                national = code;
        if (national) {
            codes += char(national);
            continue;
        }
        const std::string_view base = BaseLetters(capital);
        // A character that folds to nothing refuses the whole word at once.
        if (base.empty()) return DropReason::Characters;
        // Missing tiles are only noted here, so a word that also has an unfoldable character later
        // is reported as not letters.
        for (char b : base) missingTiles = missingTiles || !HasTiles(language, Code(b));
        codes += base;
    }
    if (missingTiles) return DropReason::MissingTiles;
    // Length is counted in codes, e.g. Œ adds two, O and E.
    if (codes.size() < std::size_t(MinWordLength) || codes.size() > std::size_t(MaxWordLength))
        return DropReason::Length;
    return std::nullopt;
}

Status ReadStopList(std::string_view bytes, std::string_view name, int language,
                    std::unordered_set<std::string>& out) {
    std::u32string text;
    if (!DecodeText(bytes, TextEncoding::Utf8, text))
        return Status::Error(std::string(name) + ": not UTF-8 text");
    std::string codes;
    for (auto line : Lines(text)) {
        // A stop word too short or with letters the game lacks can do no harm.
        if (auto why = FoldToCodes(line, language, codes); why == DropReason::Characters)
            return Status::Error(std::string(name) + ": \"" + EncodeUtf8(line) +
                                 "\" is not a word (only letters, please)");
        out.insert(codes);
    }
    return Status::Ok();
}

std::unordered_set<std::string> NamesAndAbbreviations(const HunspellDictionary& dictionary) {
    // A suffix class whose rules all strip nothing and add s counts as genitive only.
    auto genitiveOnly = [](const AffixClass& c) {
        return c.suffix && std::all_of(c.rules.begin(), c.rules.end(), [](const AffixRule& r) {
                   return r.strip.empty() && r.add == U"s";
               });
    };
    std::unordered_set<const HunspellStem*> special;
    std::vector<bool> isGenitive;
    for (const auto& c : dictionary.Classes()) isGenitive.push_back(genitiveOnly(c));
    for (const auto& stem : dictionary.Stems()) {
        const std::u32string& w = stem.word;
        // A stem is name-like when it starts with a capital and carries no flag other than
        // genitive ones; stems ending in a dot are kept too. binary_search needs each stem's flags
        // sorted.
        bool nameLike = IsCapital(w[0]);
        for (std::size_t i = 0; nameLike && i < dictionary.Classes().size(); ++i)
            if (!isGenitive[i] && std::binary_search(stem.flags.begin(), stem.flags.end(),
                                                     dictionary.Classes()[i].flag))
                nameLike = false;
        if (nameLike || w.back() == U'.') special.insert(&stem);
    }
    std::unordered_set<std::string> marked, ordinary;
    dictionary.ForEachForm([&](const HunspellForm& f) {
        std::u32string_view w = f.word;
        if (!special.count(f.stem)) {
            ordinary.insert(EncodeUtf8(w));
            return;
        }
        while (!w.empty() && w.back() == U'.') w.remove_suffix(1);
        if (!w.empty()) marked.insert(EncodeUtf8(w));
    });
    // A form that any ordinary stem also yields is never marked.
    for (const auto& w : ordinary) marked.erase(w);
    return marked;
}

Status WordListImport::AddWordList(std::string_view bytes, TextEncoding encoding,
                                   std::string_view name, bool asGiven) {
    std::u32string text;
    if (!DecodeText(bytes, encoding, text))
        return Status::Error(std::string(name) + ": not UTF-8 text (give its encoding)");
    // With asGiven set, the case rule and the list-based filters are skipped, while folding,
    // length, tiles and duplicates still apply.
    for (auto line : Lines(text)) Consider(line, asGiven, std::nullopt, false);
    return Status::Ok();
}

void WordListImport::AddHunspell(const HunspellDictionary& dictionary) {
    std::optional<AttachedPronouns> pronouns;
    // The pronoun analysis is built only when its rule is on.
    if (rules_.dropAttachedPronouns) pronouns.emplace(dictionary);
    dictionary.ForEachForm([&](const HunspellForm& f) {
        std::optional<DropReason> why;
        if (pronouns && pronouns->Has(f)) why = DropReason::AttachedPronoun;
        // Verb forms are flagged only when maxVerbFormLength is above 0.
        Consider(f.word, false, why, rules_.maxVerbFormLength > 0 && IsVerbForm(f));
    });
}

void WordListImport::Consider(std::u32string_view word, bool asGiven,
                              std::optional<DropReason> formReason, bool verbForm) {
    ++stats_.read;
    if (!asGiven) {
        const auto firstCapital = std::find_if(word.begin(), word.end(), IsCapital);
        // NounCapital allows a single capital, and only as the first letter (Haus passes, HAus and
        // hAus fail); any other rule besides Any allows no capital.
        const bool capitalsOk =
            rules_.caseRule == CaseRule::Any || firstCapital == word.end() ||
            (rules_.caseRule == CaseRule::NounCapital && firstCapital == word.begin() &&
             std::find_if(word.begin() + 1, word.end(), IsCapital) == word.end());
        if (!capitalsOk) return Drop(DropReason::Capitals);
    }
    std::string codes;
    if (auto why = FoldToCodes(word, rules_.language, codes)) return Drop(*why);
    if (!asGiven) {
        // The form's reason is reported only after the word folds, so unfoldable forms are counted
        // under their folding reason.
        if (formReason) return Drop(*formReason);
        if (verbForm && int(codes.size()) > rules_.maxVerbFormLength)
            return Drop(DropReason::LongVerbForm);
        if (rules_.stopWords.count(codes)) return Drop(DropReason::StopList);
        if (rules_.needVowel && std::none_of(codes.begin(), codes.end(), [this](char c) {
                return IsVowel(Code(c), rules_.language);
            }))
            return Drop(DropReason::NoVowel);
        // Numerals shorter than three codes, such as II or XI, are kept.
        if (rules_.dropRomanNumerals && codes.size() >= 3 && IsRomanNumeral(codes))
            return Drop(DropReason::RomanNumeral);
        if (!rules_.namesAndAbbreviations.empty() &&
            rules_.namesAndAbbreviations.count(EncodeUtf8(word)))
            return Drop(DropReason::NameOrAbbreviation);
    }
    // Duplicates are found on folded codes, so café and cafe both fold to CAFE and only the first
    // is kept.
    if (!words_.insert(std::move(codes)).second) return Drop(DropReason::Duplicate);
    ++stats_.kept;
}

Status WordListImport::Finish(std::string& bytes) {
    // words_ is copied so that headers can be added and sorted without changing it.
    std::vector<std::string> words(words_.begin(), words_.end());
    std::string initials;
    // Every kept word has at least two codes, so w[0] exists.
    for (const auto& w : words)
        if (initials.find(w[0]) == std::string::npos) initials += w[0];
    // The game counts and lists each section from its one-letter word.
    for (char c : initials) words.emplace_back(1, c);
    std::sort(words.begin(), words.end());
    stats_.headers = int(initials.size());

    // Each word adds the codes past the prefix it shares with the previous sorted word, plus
    // EndSentinel once, e.g. AB, ABC, AD cost 2 + 1 + 1.
    std::int64_t entries = std::int64_t(EndSentinel.size());
    std::string_view previous;
    for (const auto& w : words) {
        std::size_t i = 0;
        while (i < w.size() && i < previous.size() && w[i] == previous[i]) ++i;
        entries += std::int64_t(w.size() - i);
        previous = w;
    }
    // The stats field is clamped to 32 bits, while the full 64-bit count is what gets compared.
    stats_.entries = std::int32_t(std::min<std::int64_t>(entries, INT32_MAX));
    if (entries > MaxImportEntries)
        return Status::Error(std::to_string(entries) + " tree entries, more than the " +
                             std::to_string(MaxImportEntries) +
                             " allowed (the game keeps room below " +
                             std::to_string(MaxTreeEntries) + " for words added later)");
    // Encoding runs only once the entry limit has passed.
    bytes = EncodeDictionary(words);
    return Status::Ok();
}

}  // namespace tavrel::engine
