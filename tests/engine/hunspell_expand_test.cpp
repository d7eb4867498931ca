/*
 * Checks that HunspellDictionary reads an .aff and .dic pair and expands every stem into its word
 * forms. The fixture Aff and Dic uses each supported rule once, and Expected lists exactly the
 * forms that must come out. Forms collects what ForEachForm yields, converted to UTF-8. Rewrite
 * writes the same fixture again under other FLAG types and AF aliases, and each version must give
 * the same Expected. The failure cases check that messages name the file and line, and that a
 * failed Parse keeps what an earlier Parse loaded.
 */
#include "engine/words/hunspell_expand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/words/unicode_text.h"

namespace tavrel::engine {
namespace {

// One of each: cross product (U with S) and none (R), strip with conditions (S), two suffixes
// (L then S), ONLYINCOMPOUND (O), NEEDAFFIX on an affix (Q) and on a stem (mach), a circumfix
// pair (C and T, which S cannot close), and a forbidden word.
const char* const Aff = R"(# a comment
SET UTF-8
NEEDAFFIX n
FORBIDDENWORD !
ONLYINCOMPOUND o
CIRCUMFIX c

PFX U Y 1
PFX U 0 un .

PFX R N 1
PFX R 0 re .

SFX S Y 3
SFX S y ies [^aeiou]y
SFX S 0 s [aeiou]y
SFX S 0 s [^y]

SFX D Y 2
SFX D 0 ed [^e]
SFX D 0 d e

SFX L Y 1
SFX L 0 ful/S .

SFX O Y 1
SFX O 0 ish/o .

SFX Q Y 1
SFX Q 0 ette/nS .

PFX C Y 1
PFX C 0 ge/c .

SFX T Y 1
SFX T 0 t/c .
)";

// The first line is the stem count. The tab after fly starts a morphological field, which must not
// be read as flags.
const char* const Dic = R"(8
toy/SU
fly/SR	po:verb
bake/D
joy/L
boy/O
kitchen/Q
mach/nCTS
toys/!
)";

// Traced from the fixture: toys is forbidden, yet untoys remains. R is not a cross product, so
// there is no reflies. boyish appears only in compounds. mach and kitchenette need a further
// affix, so only gemacht, machs and kitchenettes appear.
const std::set<std::string> Expected = {
    "toy", "untoy",  "untoys",  "fly", "flies",   "refly",        "bake",    "baked",
    "joy", "joyful", "joyfuls", "boy", "kitchen", "kitchenettes", "gemacht", "machs"};

std::set<std::string> Forms(const HunspellDictionary& d) {
    std::set<std::string> out;
    d.ForEachForm([&](const HunspellForm& f) { out.insert(EncodeUtf8(f.word)); });
    return out;
}

// The fixture with its flags written another way: every flag character goes through `flag`,
// and with `aliases` the flag sets of words and affixes become AF numbers.
std::pair<std::string, std::string> Rewrite(const std::string& header, std::string (*flag)(char),
                                            bool aliases) {
    // Holds each distinct rewritten flag set in first-seen order, and an AF alias is its index
    // plus 1.
    std::vector<std::string> sets;
    const bool num = header.find("num") != std::string::npos;
    auto flagSet = [&](const std::string& raw) {
        std::string out;
        // With FLAG num each flag becomes its character code, separated by commas. For example,
        // "SU" becomes "83,85".
        for (char c : raw) out += (num && !out.empty() ? "," : "") + flag(c);
        // Without aliases the rewritten set is used as it stands. An empty set stays empty rather
        // than taking an alias number.
        if (!aliases || raw.empty()) return out;
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (sets[i] == out) return std::to_string(i + 1);
        sets.push_back(out);
        return std::to_string(sets.size());
    };
    auto rewrite = [&](const std::string& text, bool dic) {
        std::istringstream in(text);
        std::string line, out;
        bool first = true;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::vector<std::string> t;
            for (std::string w; words >> w;) t.push_back(w);
            // The count on the first .dic line is kept. On every other line only the flags between
            // '/' and a tab, or the line's end, are rewritten.
            if (dic && !first) {
                const auto slash = line.find('/');
                if (slash != std::string::npos) {
                    const auto end = line.find('\t', slash);
                    // When no tab follows, end is npos and the length passed to substr covers the
                    // rest of the line.
                    line = line.substr(0, slash + 1) +
                           flagSet(line.substr(slash + 1, end - slash - 1)) +
                           (end == std::string::npos ? "" : line.substr(end));
                }
            } else if (!dic && t.size() >= 2 &&
                       (t[0] == "NEEDAFFIX" || t[0] == "FORBIDDENWORD" ||
                        t[0] == "ONLYINCOMPOUND" || t[0] == "CIRCUMFIX")) {
                // Each of these four directives names one flag.
                line = t[0] + " " + flag(t[1][0]);
            } else if (!dic && t.size() >= 4 && (t[0] == "PFX" || t[0] == "SFX")) {
                t[1] = flag(t[1][0]);
                if (const auto slash = t[3].find('/'); slash != std::string::npos)
                    t[3] = t[3].substr(0, slash + 1) + flagSet(t[3].substr(slash + 1));
                // The line is rebuilt with single spaces and a trailing space, so the parser must
                // accept that spacing.
                line.clear();
                for (const auto& w : t) line += w + " ";
            }
            first = false;
            out += line + "\n";
        }
        return out;
    };
    // Both files share sets, so the aliases are numbered across both. The .aff file is rewritten
    // first and gets the lower numbers.
    std::string aff = rewrite(Aff, false), dic = rewrite(Dic, true);
    std::string af;
    if (aliases) {
        // The AF count line comes first, then one AF line per set with a trailing comment. The
        // block goes after the FLAG header and before the rest of the .aff file.
        af = "AF " + std::to_string(sets.size()) + "\n";
        for (const auto& s : sets) af += "AF " + s + " # alias\n";
    }
    return {header + af + aff, dic};
}

TEST(HunspellExpand, AffixesMakeTheExpectedWords) {
    HunspellDictionary d;
    ASSERT_TRUE(d.Parse(Aff, Dic, "t.aff", "t.dic").ok());
    EXPECT_EQ(Forms(d), Expected);
    // The eight stems include the forbidden toys and mach, even though neither yields itself as a
    // form.
    EXPECT_EQ(d.Stems().size(), 8u);
}

TEST(HunspellExpand, FlagTypesReadAlike) {
    struct Case {
        const char* what;
        std::string header;
        std::string (*flag)(char);
        bool aliases;
    };
    const Case cases[] = {
        {"single characters", "", [](char c) { return std::string(1, c); }, false},
        {"long", "FLAG long\n", [](char c) { return std::string(1, c) + "x"; }, false},
        {"num", "FLAG num\n", [](char c) { return std::to_string(int(c)); }, false},
        {"UTF-8", "FLAG UTF-8\n",
         [](char c) { return EncodeUtf8(std::u32string(1, char32_t(0xC0 + (c & 0x3F)))); }, false},
        {"aliases", "", [](char c) { return std::string(1, c); }, true},
        {"num with aliases", "FLAG num\n", [](char c) { return std::to_string(int(c)); }, true},
    };
    for (const auto& c : cases) {
        auto [aff, dic] = Rewrite(c.header, c.flag, c.aliases);
        HunspellDictionary d;
        Status s = d.Parse(aff, dic, "t.aff", "t.dic");
        ASSERT_TRUE(s.ok()) << c.what << ": " << s.message() << "\n" << aff << dic;
        EXPECT_EQ(Forms(d), Expected) << c.what;
    }
}

TEST(HunspellExpand, Latin1FilesAndAccentedConditions) {
    // \xF3 is ó in ISO 8859-1. The rule strips ón and adds ones, and Forms reports the results in
    // UTF-8.
    const std::string aff = "SET ISO8859-1\nSFX A Y 1\nSFX A \xF3n ones \xF3n\n";
    const std::string dic = "1\nacci\xF3n/A\n";
    HunspellDictionary d;
    ASSERT_TRUE(d.Parse(aff, dic, "l.aff", "l.dic").ok());
    EXPECT_EQ(Forms(d), (std::set<std::string>{"acción", "acciones"}));
}

TEST(HunspellExpand, BrokenFilesAreRefused) {
    struct Case {
        const char* what;
        std::string aff;
        std::string dic;
        const char* expect;
    };
    // Has a valid count and flags, so the cases that use it fail only because of their .aff text.
    const std::string okDic = "1\ntoy/U\n";
    const Case cases[] = {
        {"rules missing", "PFX U Y 2\nPFX U 0 un .\n", okDic, "t.aff: line 2: file ends"},
        {"bad header", "PFX U Y x\n", okDic, "t.aff: line 1: bad affix header"},
        {"foreign rule", "PFX U Y 1\nPFX V 0 re .\n", okDic, "line 2: affix rule does not belong"},
        {"other line inside a class", "PFX U Y 1\nSET UTF-8\n", okDic, "line 2: fewer affix"},
        {"encoding", "SET KOI8-R\n", okDic, "unsupported encoding"},
        {"flag type", "FLAG weird\n", okDic, "unknown FLAG type"},
        {"condition", "PFX U Y 1\nPFX U 0 un [ab\n", okDic, "line 2: bad condition"},
        {"no count", "PFX U Y 1\nPFX U 0 un .\n", "toy/U\n", "t.dic: line 1: the first line"},
        {"empty dic", "", "", "t.dic: line 1"},
        {"odd long flags", "FLAG long\n", "1\ntoy/Uxy\n", "t.dic: line 2: bad flags"},
        {"alias out of range", "AF 1\nAF U\nPFX U Y 1\nPFX U 0 un .\n", "1\ntoy/2\n",
         "t.dic: line 2: bad flags"},
        {"bad UTF-8 word", "SET UTF-8\n", "1\nto\xFFy\n", "t.dic: line 2: malformed text"},
    };
    for (const auto& c : cases) {
        HunspellDictionary d;
        // A good parse first gives eight stems, so the last check can show that the failed parse
        // left them in place.
        ASSERT_TRUE(d.Parse(Aff, Dic, "t.aff", "t.dic").ok());
        Status s = d.Parse(c.aff, c.dic, "t.aff", "t.dic");
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.message().find(c.expect), std::string::npos) << c.what << ": " << s.message();
        EXPECT_EQ(d.Stems().size(), 8u) << c.what << ": a failed parse keeps what was there";
    }
}

}  // namespace
}  // namespace tavrel::engine
