/*
 * Checks the word-list importer from folding a single word up to writing a whole dictionary file:
 * how each language maps letters to tile codes, how plain lists in several text encodings are
 * read, which rule drops which word, how stop lists are read, the entry limit, and Hunspell
 * dictionaries with their affix rules. Most tests feed an import, call Finish for the file bytes
 * and load those bytes into a WordTree, so the result is judged the way the game reads it. Several
 * tests also require every word read to be either kept or counted under a drop reason.
 */
#include "engine/words/word_list_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/words/word_tree.h"

namespace tavrel::engine {
namespace {

// Language indices as FoldToCodes and ImportRules::language take them; a wrong number silently
// tests another language's tile set.
constexpr int EnglishUK = 0, French = 3, German = 4, Portuguese = 5, Spanish = 6;

// A failed decode is recorded as a test failure, but whatever out holds is still returned so the
// case goes on and reports its own mismatch.
std::u32string U32(std::string_view utf8) {
    std::u32string out;
    EXPECT_TRUE(DecodeUtf8(utf8, out)) << utf8;
    return out;
}

// The words of a finished import, loaded back the way the game loads them.
std::vector<std::string> FileWords(WordListImport& import) {
    std::string bytes;
    Status s = import.Finish(bytes);
    EXPECT_TRUE(s.ok()) << s.message();
    WordTree tree;
    s = tree.LoadFromBytes(bytes, "made");
    EXPECT_TRUE(s.ok()) << s.message();
    // The loaded tree's entry count must equal the importer's own count, so the statistics
    // describe the bytes Finish actually wrote.
    EXPECT_EQ(tree.EntryCount(), import.Stats().entries);
    return tree.AllWords();
}

// Sum over every drop reason; tests compare read with kept plus this sum.
std::int64_t Dropped(const ImportStats& st) {
    std::int64_t n = 0;
    for (auto d : st.dropped) n += d;
    return n;
}

// Letters the language has tiles for keep their own code (Ä in German), others lose their marks
// (Häuser in French gives HAUSER), and ß becomes SS, so eight ß fold to 16 letters and pass the
// 15-letter limit. A missing tile (K, Y, W in Portuguese) refuses the word, while a character that
// is not a letter at all (apostrophe, hyphen, digit, Greek) refuses it for its characters.
TEST(WordListImport, FoldsLettersPerLanguage) {
    struct Case {
        int language;
        const char* word;
        const char* codes;  // nullptr when refused
        // Only read when codes is nullptr.
        DropReason why = DropReason::Duplicate;
    };
    const Case cases[] = {
        {German, "Häuser", "H=USER"},
        {German, "Öl", ">L"},
        {German, "übel", "?BEL"},
        {German, "Straße", "STRASSE"},
        {German, "Café", "CAFE"},
        {German, "ßßßßßßßß", nullptr, DropReason::Length},  // 16 letters once folded
        {French, "cœur", "COEUR"},
        {French, "Ça", "CA"},
        {French, "lætitia", "LAETITIA"},
        {French, "Häuser", "HAUSER"},  // Ä is a German tile only
        {French, "aujourd'hui", nullptr, DropReason::Characters},
        {Portuguese, "corações", "CORA?OES"},
        {Portuguese, "kiwi", nullptr, DropReason::MissingTiles},
        {Portuguese, "yoga", nullptr, DropReason::MissingTiles},
        {Portuguese, "show", nullptr, DropReason::MissingTiles},
        {Spanish, "niño", "NI?O"},
        {Spanish, "pingüino", "PINGUINO"},
        {Spanish, "yo", "YO"},
        {Spanish, "kilo", nullptr, DropReason::MissingTiles},
        {Spanish, "whisky", nullptr, DropReason::MissingTiles},
        {EnglishUK, "naïve", "NAIVE"},
        {EnglishUK, "niño", "NINO"},
        {EnglishUK, "x-ray", nullptr, DropReason::Characters},
        {EnglishUK, "b2b", nullptr, DropReason::Characters},
        {EnglishUK, "ðe", nullptr, DropReason::Characters},
        {EnglishUK, "αβ", nullptr, DropReason::Characters},
        {EnglishUK, "a", nullptr, DropReason::Length},
        {EnglishUK, "abcdefghijklmno", "ABCDEFGHIJKLMNO"},
        {EnglishUK, "abcdefghijklmnop", nullptr, DropReason::Length},
    };
    for (const auto& c : cases) {
        std::string codes;
        const auto why = FoldToCodes(U32(c.word), c.language, codes);
        if (c.codes) {
            EXPECT_FALSE(why.has_value()) << c.word;
            EXPECT_EQ(codes, c.codes) << c.word;
        } else {
            // ASSERT ends the test here, since *why below would otherwise read an empty optional.
            ASSERT_TRUE(why.has_value()) << c.word << " gave " << codes;
            EXPECT_EQ(*why, c.why) << c.word;
        }
    }
}

// Lines end at LF or CR LF, blanks around a word are trimmed, empty lines and lines starting with
// # are skipped, and case is folded, so Dog repeats dog. Read is 6 (cats, dog, apple, cat, ape,
// Dog), five are kept and one drops as a duplicate; the file also gains the one-letter headers A,
// C and D.
TEST(WordListImport, FiveWordsMakeAFileWithSectionHeaders) {
    WordListImport import({});
    ASSERT_TRUE(import
                    .AddWordList("cats\r\n\n  dog  \n# not a word\napple\ncat\nape\nDog\n",
                                 TextEncoding::Auto, "five")
                    .ok());
    // A, APE, APPLE, C, CAT, CATS, D, DOG: 1+2+3+1+2+1+1+2 letters, and 12 for the sentinel.
    EXPECT_EQ(FileWords(import),
              (std::vector<std::string>{"A", "APE", "APPLE", "C", "CAT", "CATS", "D", "DOG"}));
    const auto& st = import.Stats();
    // The letters listed above add up to 13, plus 12 for the sentinel gives 25.
    EXPECT_EQ(st.entries, 25);
    EXPECT_EQ(st.read, 6);
    EXPECT_EQ(st.kept, 5);
    EXPECT_EQ(st.headers, 3);
    EXPECT_EQ(st.dropped[std::size_t(DropReason::Duplicate)], 1);
}

// Auto takes bytes that are not valid UTF-8 as Latin-1 (é as E9) and skips a UTF-8 byte-order
// mark. UTF-8 text forced to Latin-1 yields no word of two or more letters, and a list declared
// UTF-8 that is not valid fails as a whole.
TEST(WordListImport, EncodingsOfWordLists) {
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
        bool ok;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Latin-1 found by itself",
         "caf\xE9\nna\xEFve\n",
         TextEncoding::Auto,
         true,
         {"CAFE", "NAIVE"}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "café\n",
         TextEncoding::Auto,
         true,
         {"CAFE"}},
        {"UTF-8 read as Latin-1", "café\n", TextEncoding::Latin1, true, {}},
        {"declared UTF-8 but is not", "caf\xE9\nbon\n", TextEncoding::Utf8, false, {}},
    };
    for (const auto& c : cases) {
        WordListImport import({});
        Status s = import.AddWordList(c.bytes, c.encoding, "list.txt");
        EXPECT_EQ(s.ok(), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_NE(s.message().find("list.txt"), std::string::npos) << c.what;
            // Bon is a valid line, yet read stays 0: the file is refused before any word of it is
            // taken.
            EXPECT_EQ(import.Stats().read, 0) << c.what << ": nothing taken from a bad file";
            continue;
        }
        std::set<std::string> kept;
        // One-letter entries are the section headers the importer adds, so they are left out
        // before comparing.
        for (const auto& w : FileWords(import))
            if (w.size() > 1) kept.insert(w);
        EXPECT_EQ(kept, std::set<std::string>(c.words.begin(), c.words.end())) << c.what;
    }
}

// Each case sets its rules through a lambda on a default ImportRules, imports one list and checks
// the kept words and the count for every drop reason.
TEST(WordListImport, RulesDropWordsForTheirReason) {
    struct Case {
        const char* what;
        std::function<void(ImportRules&)> rules;
        const char* list;
        bool asGiven;
        std::set<std::string> kept;
        std::map<DropReason, int> dropped;
    };
    const Case cases[] = {
        {"lower case only, stop list",
         [](ImportRules& r) {
             r.caseRule = CaseRule::LowerOnly;
             // Stop words are given as folded codes; kb folds to KB and is dropped by this list,
             // while Paris and NASA drop for their capitals.
             r.stopWords = {"KB"};
         },
         "Paris\nparis\nNASA\nkb\n",
         false,
         {"PARIS"},
         {{DropReason::Capitals, 2}, {DropReason::StopList, 1}}},
        {"German nouns, vowels",
         [](ImportRules& r) {
             r.language = German;
             // Haus and Häuser pass with only an initial capital; ABC, McDonald and hAus give the
             // three capital drops, Nr has no vowel, and Ö counts as a vowel for Öl.
             r.caseRule = CaseRule::NounCapital;
             r.needVowel = true;
         },
         "Haus\nHäuser\nABC\nMcDonald\nhAus\ngehst\nNr\nÖl\n",
         false,
         {"HAUS", "H=USER", "GEHST", ">L"},
         {{DropReason::Capitals, 3}, {DropReason::NoVowel, 1}}},
        {"Roman numerals of three letters or more",
         [](ImportRules& r) {
             r.language = Portuguese;
             // Numerals of three letters or more (xiv, viii) drop; xi is kept for its two letters,
             // and mil and civil are kept though made of numeral letters only.
             r.dropRomanNumerals = true;
         },
         "xiv\nviii\nxi\nmil\ncivil\n",
         false,
         {"XI", "MIL", "CIVIL"},
         {{DropReason::RomanNumeral, 2}}},
        {"names by their spelling",
         [](ImportRules& r) {
             r.language = German;
             // Matching keeps its capitals: Peter and Abk drop, lower-case peter is kept as PETER.
             r.namesAndAbbreviations = {"Peter", "Abk"};
         },
         "Peter\nAbk\npeter\n",
         false,
         {"PETER"},
         {{DropReason::NameOrAbbreviation, 2}}},
        {"words added as given skip the word rules",
         [](ImportRules& r) {
             r.caseRule = CaseRule::LowerOnly;
             r.stopWords = {"ZA"};
             // Words added as given skip the case, stop and vowel rules; the length limit still
             // holds, dropping q.
             r.needVowel = true;
         },
         "ZA\nQI\nHM\nq\n",
         true,
         {"ZA", "QI", "HM"},
         {{DropReason::Length, 1}}},
    };
    for (const auto& c : cases) {
        ImportRules rules;
        c.rules(rules);
        WordListImport import(rules);
        ASSERT_TRUE(import.AddWordList(c.list, TextEncoding::Utf8, "list", c.asGiven).ok());
        std::set<std::string> kept;
        for (const auto& w : FileWords(import))
            if (w.size() > 1) kept.insert(w);
        EXPECT_EQ(kept, c.kept) << c.what;
        const auto& st = import.Stats();
        // Every reason is checked, so any reason a case leaves out must count 0.
        for (int r = 0; r < DropReasonCount; ++r) {
            const auto it = c.dropped.find(DropReason(r));
            EXPECT_EQ(st.dropped[std::size_t(r)], it == c.dropped.end() ? 0 : it->second)
                << c.what << ": " << DropReasonName(DropReason(r));
        }
        EXPECT_EQ(st.read, st.kept + Dropped(st)) << c.what;
    }
}

// Comment and empty lines are skipped and words fold in the list's language, so Éc becomes EC in
// French. A Portuguese km is accepted although the language has no K tile; a line that cannot fold
// fails the read, and the message names both the file and the line.
TEST(WordListImport, StopListsAreReadInTheirLanguage) {
    std::unordered_set<std::string> stop;
    ASSERT_TRUE(ReadStopList("# units\nkm\n\nÉc\n", "fr-stop", French, stop).ok());
    EXPECT_EQ(stop, (std::unordered_set<std::string>{"KM", "EC"}));
    EXPECT_TRUE(ReadStopList("km\n", "pt-stop", Portuguese, stop).ok());  // no K tile: harmless
    Status s = ReadStopList("km\nx-y\n", "fr-stop", French, stop);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("fr-stop"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("x-y"), std::string::npos) << s.message();
}

// Each word costs the letters it does not share with the previous one, starting from the
// sentinel's size. Head counts like a five-place odometer, carrying left past Z. A one-letter
// header shares its letter with the next word, so it adds nothing; the Z header costs 1 and the Z
// word room minus 1, landing exactly on the limit.
TEST(WordListImport, RefusesMoreThan690000Entries) {
    // 15-letter words whose first five letters count up, so each costs about eleven entries;
    // initials stay below Z, which the last word takes.
    std::string list;
    std::string previous, head = "AAAAA";
    const std::string tail = "BCDEFGHIJK";
    std::int32_t entries = std::int32_t(EndSentinel.size());
    while (true) {
        const std::string w = head + tail;
        std::size_t shared = 0;
        while (shared < previous.size() && w[shared] == previous[shared]) ++shared;
        const auto cost = std::int32_t(w.size() - shared);
        if (entries + cost > MaxImportEntries) break;
        entries += cost;
        list += w + "\n";
        previous = w;
        for (int p = 4; p >= 0 && ++head[std::size_t(p)] > 'Z'; --p) head[std::size_t(p)] = 'A';
    }
    // No generated word starts with Z, so the final run of Z sorts last and shares nothing with
    // the words before it.
    ASSERT_LT(head[0], 'Z');
    const int room = MaxImportEntries - entries;
    ASSERT_GE(room, 2);
    // room must be at least 2 because a one-letter word drops for length, and below 15 so room
    // plus 1 Z is still a word that fits.
    ASSERT_LT(room, 15);

    WordListImport full({});
    ASSERT_TRUE(
        full.AddWordList(list + std::string(std::size_t(room), 'Z'), TextEncoding::Utf8, "full")
            .ok());
    std::string bytes;
    ASSERT_TRUE(full.Finish(bytes).ok());
    EXPECT_EQ(full.Stats().entries, MaxImportEntries);
    WordTree tree;
    ASSERT_TRUE(tree.LoadFromBytes(bytes, "full").ok());
    EXPECT_EQ(tree.EntryCount(), MaxImportEntries);

    WordListImport over({});
    ASSERT_TRUE(
        over.AddWordList(list + std::string(std::size_t(room + 1), 'Z'), TextEncoding::Utf8, "over")
            .ok());
    // On failure Finish must leave its output string as it was.
    std::string untouched = "untouched";
    Status s = over.Finish(untouched);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("690001 tree entries, more than the 690000"), std::string::npos)
        << s.message();
    EXPECT_EQ(untouched, "untouched");
}

// Spanish in miniature: R conjugates (with infinitive + se and gerund + se among its rules), À
// only attaches pronouns, A and T derive words, and dar is spelt out in full as irregular verbs
// are. PAR has two pronoun-like words beside it, too few to be taken for a verb.
const char* const SpanishAff = R"(SET UTF-8
FLAG UTF-8
SFX R Y 5
SFX R r mos [aei]r
SFX R r se ar
SFX R 0 se [aeií]r
SFX R ar ándose ar
SFX R ar ábamos ar
SFX À Y 3
SFX À er ómelo er
SFX À ar ávalo ar
SFX À 0 la r
SFX A Y 1
SFX A r ción/S ar
SFX S Y 1
SFX S 0 es n
SFX T Y 1
SFX T r ble ar
)";
const char* const SpanishDic = R"(13
comer/RÀ
lavar/RÀT
administrar/RA
acumular/RA
dar
darlo
darla
darse
dando
dándole
par
parte
parla
)";

// Worked limits: LAVABAMOS has 9 letters and is kept, ACUMULABAMOS has 12 and drops as a long verb
// form. ADMINISTRACION has 14 letters but comes from the A rule rather than a verb ending, so the
// 11-letter limit does not touch it. ADMINISTRACIONES has 16 and drops for length.
TEST(WordListImport, SpanishPronounsAndLongVerbForms) {
    HunspellDictionary d;
    ASSERT_TRUE(d.Parse(SpanishAff, SpanishDic, "es.aff", "es.dic").ok());
    ImportRules rules;
    rules.language = Spanish;
    rules.dropAttachedPronouns = true;
    rules.maxVerbFormLength = 11;
    WordListImport import(rules);
    import.AddHunspell(d);
    std::set<std::string> kept;
    for (const auto& w : FileWords(import))
        if (w.size() > 1) kept.insert(w);
    // Derived words (ADMINISTRACION, ACUMULACIONES) may be longer than 11 letters; verb forms
    // (ACUMULABAMOS) may not.
    EXPECT_EQ(kept, (std::set<std::string>{
                        "COMER", "COMEMOS", "LAVAR", "LAVAMOS", "LAVASE", "LAVABAMOS", "LAVABLE",
                        "ADMINISTRAR", "ADMINISTRACION", "ACUMULAR", "ACUMULAMOS", "ACUMULASE",
                        "ACUMULACION", "ACUMULACIONES", "DAR", "DANDO", "PAR", "PARTE", "PARLA"}));
    const auto& st = import.Stats();
    // comerse cómelo comerla lavarse lavándose lávalo lavarla administrarse administrándose
    // acumularse acumulándose darlo darla darse dándole
    EXPECT_EQ(st.dropped[std::size_t(DropReason::AttachedPronoun)], 15);
    // administramos administrase administrábamos acumulábamos
    EXPECT_EQ(st.dropped[std::size_t(DropReason::LongVerbForm)], 4);
    EXPECT_EQ(st.dropped[std::size_t(DropReason::Length)], 1);  // administraciones
    // Every word produced from the dictionary is accounted for, so the three counted reasons plus
    // kept words make up all words read.
    EXPECT_EQ(st.read, st.kept + Dropped(st));
}

// Expected names are the capitalised words whose only flag is S (Peter and Peters) or that have
// none (Otto). Aachen and Kohl carry m in some entry and are left out, Frau with N is left out,
// and lower-case laufen is not a name. Abk. and usw. come back without their final full stop.
TEST(WordListImport, NamesAndAbbreviationsFromHunspell) {
    // Names decline with a genitive s at most; m marks a word that goes into compounds.
    const char* aff = "PFX m Y 1\nPFX m 0 - .\nSFX S Y 1\nSFX S 0 s .\nSFX N Y 1\nSFX N 0 en .\n";
    const char* dic = "9\nPeter/S\nOtto\nAachen/Sm\nKohl/S\nKohl/Sm\nFrau/N\nAbk.\nusw.\nlaufen\n";
    HunspellDictionary d;
    ASSERT_TRUE(d.Parse(aff, dic, "de.aff", "de.dic").ok());
    EXPECT_EQ(NamesAndAbbreviations(d),
              (std::unordered_set<std::string>{"Peter", "Peters", "Otto", "Abk", "usw"}));
}

}  // namespace
}  // namespace tavrel::engine
