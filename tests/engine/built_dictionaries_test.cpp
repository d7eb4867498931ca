// The seven dictionary files the build makes, checked where they landed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/words/letters.h"
#include "engine/words/unicode_text.h"
#include "engine/words/word_list_import.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {
namespace {

// One language's spot check: words its built dictionary must hold and words it must not; the index
// also selects the entry in Languages, TileCounts and the folding rules.
struct Spot {
    int language;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

const Spot Spots[] = {
    {0, {"cats", "walked", "qi", "za", "colour", "color"}, {"km", "ii", "kb", "don't"}},
    {1, {"cats", "walked", "qi", "za", "color"}, {"km", "ii", "colour"}},
    {2, {"cats", "walked", "qi", "za", "ok"}, {"km", "ii", "ja"}},
    {3, {"mangeons", "aimeraient", "cœur", "été"}, {"km", "ii", "kg"}},
    {4, {"Häuser", "gehst", "Straße", "Öl"}, {"km", "ii", "usw", "Schiller"}},
    {5, {"corações", "falamos", "xi"}, {"km", "ii", "xiv", "cm"}},
    {6, {"niños", "comemos", "administración"}, {"km", "ii", "cómelo", "lavarse", "darlo"}},
};

// Decodes UTF-8 and folds it to the dictionary's letter codes for the language; when FoldToCodes
// returns a true value, an empty string is returned instead of the codes.
std::string Codes(const char* word, int language) {
    std::u32string text;
    EXPECT_TRUE(DecodeUtf8(word, text));
    std::string codes;
    return FoldToCodes(text, language, codes) ? std::string() : codes;
}

TEST(BuiltDictionaries, SpotWordsAndShape) {
    const std::filesystem::path dir = TAVREL_BUILT_DATA_DIR;
    auto pathOf = [&](int language) {
        return dir / std::string(Languages[std::size_t(language)].FileName);
    };
    int built = 0;
    // The built files are counted so the test can skip when none exists; once any is built, every
    // spot language must load.
    for (int language = 0; language < LanguageCount; ++language)
        built += std::filesystem::exists(pathOf(language)) ? 1 : 0;
    if (built == 0)
        GTEST_SKIP() << "no dictionary is built in " << dir
                     << " (the build makes them when TAVREL_BUILD_DICTIONARIES is ON)";
    for (const auto& spot : Spots) {
        const auto path = pathOf(spot.language);
        WordTree tree;
        Status s = tree.LoadDictionary(path.string());
        ASSERT_TRUE(s.ok()) << s.message();
        const char* name = Languages[std::size_t(spot.language)].FileName.data();
#ifdef TAVREL_OWN_OSPD_LIST
        // When TAVREL_OWN_OSPD_LIST is defined, language 2's present and absent words are not
        // checked; the shape checks below still run for it.
        const bool ownList = spot.language == 2;  // made from a list of the user's own
#else
        const bool ownList = false;
#endif
        for (const char* w : ownList ? std::vector<const char*>() : spot.present)
            EXPECT_TRUE(tree.IsWord(Codes(w, spot.language))) << name << ": " << w;
        for (const char* w : ownList ? std::vector<const char*>() : spot.absent)
            EXPECT_FALSE(tree.IsWord(Codes(w, spot.language))) << name << ": " << w;

        // Room is left for words added in the game; each section is headed by its initial;
        // every other word is 2..15 letters with tiles in the language.
        EXPECT_LE(tree.EntryCount(), MaxImportEntries) << name;
        const std::string& initials = tree.Initials();
        // The last character of Initials() is left out because it is not a section initial; the
        // edit tests build the same string with '[' at its end.
        for (char initial : initials.substr(0, initials.size() - 1)) {
            const auto section = tree.SectionWords(Code(initial));
            ASSERT_FALSE(section.empty()) << name;
            // Each section opens with the one-letter word of its initial, so the other words are
            // read from index 1.
            EXPECT_EQ(section.front(), std::string(1, initial)) << name;
            for (std::size_t i = 1; i < section.size(); ++i) {
                const std::string& w = section[i];
                ASSERT_GE(w.size(), 2u) << name << ": " << w;
                // The tile count for the language and the letter's index must be positive for each
                // letter, so no stored word uses a letter the language has no tile for.
                for (char c : w)
                    ASSERT_GT(
                        TileCounts[std::size_t(spot.language)][std::size_t(LetterIndex(Code(c)))],
                        0)
                        << name << ": " << w;
            }
        }
    }
}

}  // namespace
}  // namespace tavrel::engine
