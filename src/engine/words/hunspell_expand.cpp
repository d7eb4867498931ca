/*
 * Parses a hunspell affix file and word list into affix classes, rules and stems, then unfolds
 * each stem into the words it yields on its own. Parse fills a working HunspellDictionary line by
 * line. SplitLines, Tokens and ParseCount cut the text, and ParseFlags turns flag text into sorted
 * flag numbers; *this is replaced only when both files parse. ForEachForm then runs ExpandStem on
 * every stem, which builds suffixed forms up to two deep, prefixed forms and their cross products,
 * checks conditions with ConditionHolds and filters forbidden words before calling the visitor.
 * The special flags stay 0 when unset, and Has never matches 0, so those checks are off unless the
 * affix file names the flag.
 */
#include "engine/words/hunspell_expand.h"

#include <algorithm>

#include "engine/words/unicode_text.h"

namespace tavrel::engine {

namespace {

// Cuts on '\n' and drops one trailing '\r', so CRLF files read like LF ones. Empty lines inside
// the text are kept, but a final newline adds no empty last line because the loop stops once start
// reaches the end.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits on spaces and tabs only, and runs of blanks yield no empty tokens, so "SFX  A" gives two
// tokens.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Accepts only plain decimal digits, at most nine of them, so the value stays below 10^9 and
// cannot overflow. Input such as "", "+3" or "12a" fails and may leave n partly written.
bool ParseCount(std::string_view s, std::size_t& n) {
    if (s.empty() || s.size() > 9) return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + std::size_t(c - '0');
    }
    return true;
}

// Turns a condition into one part per character position: "[^aeiou]y" gives a negated part with
// chars "aeiou", then a part with chars "y". A '.' matches anything, and an unclosed '[' or a
// stray ']' fails the whole condition.
bool ParseCondition(std::u32string_view text, std::vector<AffixRule::ConditionPart>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        AffixRule::ConditionPart part;
        if (text[i] == U'.') {
            part.any = true;
        } else if (text[i] == U'[') {
            const std::size_t close = text.find(U']', i + 1);
            if (close == std::u32string_view::npos) return false;
            std::u32string_view inside = text.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside[0] == U'^') {
                part.negated = true;
                inside.remove_prefix(1);
            }
            // An empty "[]" lists nothing, so it never matches, while "[^]" matches every
            // character.
            part.chars = inside;
            i = close;
        } else if (text[i] == U']') {
            return false;
        } else {
            part.chars = text[i];
        }
        out.push_back(std::move(part));
    }
    return true;
}

// The condition looks at the end of the word for a suffix, at its start for a prefix.
bool ConditionHolds(const AffixRule& rule, std::u32string_view word, bool suffix) {
    // A condition longer than the word cannot hold. For a suffix the parts line up with the last
    // characters: "[^aeiou]y" on "fly" starts at index 1, 'l' is outside the negated set and 'y'
    // is listed, so it holds.
    const auto& parts = rule.condition;
    if (parts.size() > word.size()) return false;
    const std::size_t start = suffix ? word.size() - parts.size() : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        if (part.any) continue;
        const bool listed = part.chars.find(word[start + i]) != std::u32string::npos;
        // A listed character fails a negated part, and an unlisted one fails a plain part.
        if (listed == part.negated) return false;
    }
    return true;
}

}  // namespace

// ParseFlags keeps flag lists sorted and unique, which allows the binary search. Since 0 stands
// for an unset special flag, Has(flags, forbidden_) is false when no FORBIDDENWORD line was read.
bool HunspellDictionary::Has(const std::vector<AffixFlag>& flags, AffixFlag f) const {
    return f != 0 && std::binary_search(flags.begin(), flags.end(), f);
}

bool HunspellDictionary::ParseFlags(std::string_view raw, std::vector<AffixFlag>& out,
                                    bool aliased) const {
    out.clear();
    if (raw.empty()) return true;
    // Once AF aliases are read, stem and continuation flags are a 1-based index into aliases_, so
    // "2" takes the second AF line's list, which was sorted when it was parsed. An index of 0 or
    // one past the list fails.
    if (aliased && !aliases_.empty()) {
        std::size_t n = 0;
        if (!ParseCount(raw, n) || n < 1 || n > aliases_.size()) return false;
        out = aliases_[n - 1];
        return true;
    }
    switch (flagType_) {
        case FlagType::Char:
            for (char c : raw) out.push_back(static_cast<unsigned char>(c));
            break;
        // Each flag is two bytes with the first byte high: "Ab" becomes 65*256+98 = 16738. An odd
        // length cannot be paired and fails.
        case FlagType::Long:
            if (raw.size() % 2 != 0) return false;
            for (std::size_t i = 0; i < raw.size(); i += 2)
                out.push_back(AffixFlag(static_cast<unsigned char>(raw[i])) << 8 |
                              static_cast<unsigned char>(raw[i + 1]));
            break;
        // Comma-separated decimal numbers from 1 to 65535. An empty item, as from the trailing
        // comma in "1,2,", fails.
        case FlagType::Num: {
            std::size_t start = 0;
            while (start <= raw.size()) {
                std::size_t end = raw.find(',', start);
                if (end == std::string_view::npos) end = raw.size();
                std::size_t n = 0;
                if (!ParseCount(raw.substr(start, end - start), n) || n == 0 || n > 65535)
                    return false;
                out.push_back(AffixFlag(n));
                start = end + 1;
            }
            break;
        }
        case FlagType::Utf8: {
            std::u32string chars;
            if (!DecodeUtf8(raw, chars)) return false;
            out.assign(chars.begin(), chars.end());
            break;
        }
    }
    // Has relies on this sorting and on the dropped duplicates.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

Status HunspellDictionary::Parse(std::string_view aff, std::string_view dic,
                                 std::string_view affName, std::string_view dicName) {
    // Everything is built in this local dictionary and moved into *this only at the end, so any
    // early return leaves the object as it was.
    HunspellDictionary d;
    auto error = [](std::string_view file, std::size_t line, const std::string& what) {
        return Status::Error(std::string(file) + ": line " + std::to_string(line) + ": " + what);
    };
    // Reads utf8_ at call time, so a SET line affects only text parsed after it, and the .dic file
    // is decoded with the last SET seen.
    auto text = [&d](std::string_view raw, std::u32string& out) {
        return DecodeText(raw, d.utf8_ ? TextEncoding::Utf8 : TextEncoding::Latin1, out);
    };
    if (aff.substr(0, 3) == "\xEF\xBB\xBF") aff.remove_prefix(3);
    const auto affLines = SplitLines(aff);
    std::size_t pendingRules = 0;  // rules still due for the last PFX/SFX header
    std::size_t pendingAliases = 0;
    for (std::size_t n = 0; n < affLines.size(); ++n) {
        const auto t = Tokens(affLines[n]);
        if (t.empty() || t[0][0] == '#') continue;
        const std::size_t lineNo = n + 1;
        const std::string_view key = t[0];
        // Once an AF line or an affix header announces a count, the following non-comment lines
        // must be of that kind until the count is used up; otherwise the file is refused.
        if (pendingAliases > 0 && key != "AF")
            return error(affName, lineNo, "fewer AF lines than announced");
        if (pendingRules > 0 && key != "PFX" && key != "SFX")
            return error(affName, lineNo, "fewer affix rules than announced");
        if (key == "SET" && t.size() >= 2) {
            if (t[1] == "UTF-8" || t[1] == "utf-8")
                d.utf8_ = true;
            else if (t[1] == "ISO8859-1" || t[1] == "ISO-8859-1")
                d.utf8_ = false;
            else
                return error(affName, lineNo, "unsupported encoding " + std::string(t[1]));
        } else if (key == "FLAG" && t.size() >= 2) {
            if (t[1] == "long")
                d.flagType_ = FlagType::Long;
            else if (t[1] == "num")
                d.flagType_ = FlagType::Num;
            else if (t[1] == "UTF-8")
                d.flagType_ = FlagType::Utf8;
            else
                return error(affName, lineNo, "unknown FLAG type " + std::string(t[1]));
        } else if (key == "FULLSTRIP") {
            d.fullStrip_ = true;
        } else if (key == "AF" && t.size() >= 2) {
            std::size_t count = 0;
            // The first AF line, seen while no aliases exist yet, is taken as the header with the
            // count. Later AF lines carry one flag list each, parsed without alias lookup.
            if (pendingAliases == 0 && d.aliases_.empty() && ParseCount(t[1], count)) {
                pendingAliases = count;
                continue;
            }
            if (pendingAliases == 0) return error(affName, lineNo, "more AF lines than announced");
            std::vector<AffixFlag> flags;
            if (!d.ParseFlags(t[1], flags, false))
                return error(affName, lineNo, "bad flags in AF line");
            d.aliases_.push_back(std::move(flags));
            --pendingAliases;
        } else if ((key == "NEEDAFFIX" || key == "PSEUDOROOT" || key == "FORBIDDENWORD" ||
                    key == "ONLYINCOMPOUND" || key == "CIRCUMFIX") &&
                   t.size() >= 2) {
            std::vector<AffixFlag> flags;
            if (!d.ParseFlags(t[1], flags, false) || flags.size() != 1)
                return error(affName, lineNo, "bad flag for " + std::string(key));
            // NEEDAFFIX and PSEUDOROOT both fall through to needAffix_. A later line for the same
            // key overwrites an earlier one.
            AffixFlag& target = key == "FORBIDDENWORD"    ? d.forbidden_
                                : key == "ONLYINCOMPOUND" ? d.onlyInCompound_
                                : key == "CIRCUMFIX"      ? d.circumfix_
                                                          : d.needAffix_;
            target = flags[0];
        } else if (key == "PFX" || key == "SFX") {
            if (t.size() < 4) return error(affName, lineNo, "short affix line");
            std::vector<AffixFlag> flag;
            if (!d.ParseFlags(t[1], flag, false) || flag.size() != 1)
                return error(affName, lineNo, "bad affix flag");
            const bool suffix = key == "SFX";
            // A PFX/SFX line read while no rules are pending is a class header giving the flag, Y
            // or N for cross products, and the rule count. Several classes may share one flag, so
            // classesByFlag_ keeps a list of indices into classes_.
            if (pendingRules == 0) {
                std::size_t count = 0;
                if ((t[2] != "Y" && t[2] != "N") || !ParseCount(t[3], count))
                    return error(affName, lineNo, "bad affix header");
                AffixClass c;
                c.flag = flag[0];
                c.suffix = suffix;
                c.crossProduct = t[2] == "Y";
                d.classesByFlag_[c.flag].push_back(d.classes_.size());
                d.classes_.push_back(std::move(c));
                pendingRules = count;
                continue;
            }
            // Rule lines are appended to the last class, so they must repeat its flag and kind.
            AffixClass& c = d.classes_.back();
            if (c.flag != flag[0] || c.suffix != suffix)
                return error(affName, lineNo, "affix rule does not belong to the class above");
            AffixRule rule;
            std::u32string strip, add, cond;
            std::string_view addRaw = t[3];
            std::string_view contRaw;
            // The add field may end in "/flags", the continuation flags that let this affix take
            // further affixes; they go through alias lookup like stem flags.
            if (const auto slash = addRaw.find('/'); slash != std::string_view::npos) {
                contRaw = addRaw.substr(slash + 1);
                addRaw = addRaw.substr(0, slash);
            }
            // A "0" in the strip or add field means empty text, and a missing condition means ".",
            // one character of any kind.
            if (!text(t[2] == "0" ? std::string_view() : t[2], rule.strip) ||
                !text(addRaw == "0" ? std::string_view() : addRaw, rule.add) ||
                !text(t.size() > 4 ? t[4] : std::string_view("."), cond))
                return error(affName, lineNo, "malformed text");
            if (!ParseCondition(cond, rule.condition))
                return error(affName, lineNo, "bad condition");
            if (!d.ParseFlags(contRaw, rule.continuation, true))
                return error(affName, lineNo, "bad continuation flags");
            c.rules.push_back(std::move(rule));
            --pendingRules;
        }
    }
    // A count that the file never fulfils is an error too, reported at the last line.
    if (pendingRules > 0 || pendingAliases > 0)
        return error(affName, affLines.size(), "file ends before the announced lines");

    if (dic.substr(0, 3) == "\xEF\xBB\xBF") dic.remove_prefix(3);
    const auto dicLines = SplitLines(dic);
    // The first line's number is required but only checked for form; the actual number of words
    // may differ.
    const auto head = dicLines.empty() ? std::vector<std::string_view>() : Tokens(dicLines[0]);
    std::size_t announced = 0;
    if (head.empty() || !ParseCount(head[0], announced))
        return error(dicName, 1, "the first line must give the number of words");
    for (std::size_t n = 1; n < dicLines.size(); ++n) {
        std::string_view line = dicLines[n];
        // Lines starting with blank space are comments in the files we read.
        if (line.empty() || IsSpace(line[0]) || line[0] == '#') continue;
        std::string word;
        std::size_t i = 0;
        // The word ends at the first '/' or blank, and "\/" puts a literal slash in the word, so
        // "a\/b/X" gives the word "a/b" with flags "X".
        for (; i < line.size() && line[i] != '/' && !IsSpace(line[i]); ++i) {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '/') ++i;
            word += line[i];
        }
        std::string_view flags;
        if (i < line.size() && line[i] == '/') {
            const std::size_t start = ++i;
            while (i < line.size() && !IsSpace(line[i])) ++i;
            flags = line.substr(start, i - start);
        }
        HunspellStem stem;
        if (!text(word, stem.word)) return error(dicName, n + 1, "malformed text");
        // Flags are checked before an empty word is skipped, so a line such as "/X" with bad flags
        // still fails.
        if (!d.ParseFlags(flags, stem.flags, true)) return error(dicName, n + 1, "bad flags");
        if (stem.word.empty()) continue;
        // Forbidden stems are remembered as words so that ExpandStem can suppress the same
        // spelling when another stem produces it.
        if (d.Has(stem.flags, d.forbidden_)) d.forbiddenWords_.insert(stem.word);
        d.stems_.push_back(std::move(stem));
    }
    *this = std::move(d);
    return Status::Ok();
}

void HunspellDictionary::ForEachForm(const std::function<void(const HunspellForm&)>& visit) const {
    for (const auto& stem : stems_) ExpandStem(stem, visit);
}

void HunspellDictionary::ExpandStem(const HunspellStem& stem,
                                    const std::function<void(const HunspellForm&)>& visit) const {
    // A stem marked forbidden or only-in-compound yields nothing, not even affixed forms.
    if (Has(stem.flags, forbidden_) || Has(stem.flags, onlyInCompound_)) return;
    const std::u32string& w = stem.word;
    // A form's word view may point into the scratch string y or the local suffixed list, so it is
    // valid only during the visit call.
    auto emit = [&](const HunspellForm& f) {
        if (forbiddenWords_.empty() || !forbiddenWords_.count(std::u32string(f.word))) visit(f);
    };
    auto strippable = [this](std::u32string_view word, const AffixRule& r) {
        // The strip must leave at least one character, unless FULLSTRIP allows stripping the whole
        // word.
        return r.strip.size() < word.size() || (fullStrip_ && r.strip.size() == word.size());
    };
    // The condition is tested on the word before stripping. With strip "y", add "ies" and
    // condition "[^aeiou]y", "fly" becomes "fl" + "ies" = "flies", while "day" fails the
    // condition.
    auto applySuffix = [&](std::u32string_view word, const AffixRule& r, std::u32string& out) {
        if (!strippable(word, r) || !ConditionHolds(r, word, true)) return false;
        if (word.substr(word.size() - r.strip.size()) != r.strip) return false;
        out.assign(word.substr(0, word.size() - r.strip.size()));
        out += r.add;
        return true;
    };
    // The prefix condition is read on the stem, also when a suffix was added first.
    auto applyPrefix = [&](std::u32string_view word, const AffixRule& r, std::u32string& out) {
        // The strip length is also judged against the stem, while the strip text is matched at the
        // start of the current word.
        if (!strippable(w, r) || !ConditionHolds(r, w, false)) return false;
        if (word.substr(0, r.strip.size()) != r.strip) return false;
        out = r.add;
        out += word.substr(r.strip.size());
        return true;
    };
    auto classesOf = [this](AffixFlag f) -> const std::vector<std::size_t>* {
        auto it = classesByFlag_.find(f);
        return it == classesByFlag_.end() ? nullptr : &it->second;
    };

    HunspellForm form;
    form.stem = &stem;
    // A stem flagged NEEDAFFIX is not a word by itself, only a base for affixed forms.
    if (!Has(stem.flags, needAffix_)) {
        form.word = w;
        emit(form);
    }

    // Suffixed forms, one or two suffixes deep; kept for the prefixes' cross products.
    struct Suffixed {
        std::u32string word;
        const AffixClass* cls;
        const AffixRule* rule;
        const AffixClass* outerCls;
        const AffixRule* outer;
        bool needsMore;  // an affix on it still needs another affix
        bool circumfix;  // needs a circumfix prefix
    };
    std::vector<Suffixed> suffixed;
    std::u32string x1, x2;
    // Every rule of every suffix class named by the stem's flags is tried, and rules whose
    // continuation marks them only-in-compound are dropped.
    for (AffixFlag f : stem.flags) {
        const auto* list = classesOf(f);
        if (!list) continue;
        for (std::size_t ci : *list) {
            const AffixClass& c = classes_[ci];
            if (!c.suffix) continue;
            for (const AffixRule& r : c.rules) {
                if (!applySuffix(w, r, x1) || Has(r.continuation, onlyInCompound_)) continue;
                const bool needs = Has(r.continuation, needAffix_);
                const bool circ = Has(r.continuation, circumfix_);
                suffixed.push_back({x1, &c, &r, nullptr, nullptr, needs, circ});
                // The first suffix's continuation flags choose the suffix classes that may stack
                // on x1, and the second rule's strip and condition are checked on x1, not on the
                // stem.
                for (AffixFlag g : r.continuation) {
                    const auto* list2 = classesOf(g);
                    if (!list2) continue;
                    for (std::size_t cj : *list2) {
                        const AffixClass& c2 = classes_[cj];
                        if (!c2.suffix) continue;
                        for (const AffixRule& r2 : c2.rules) {
                            if (!applySuffix(x1, r2, x2) || Has(r2.continuation, onlyInCompound_))
                                continue;
                            // After a second suffix, the need for another affix comes only from
                            // the outer rule, since the first rule's need is met; a circumfix
                            // requirement from either rule carries over.
                            suffixed.push_back({x2, &c, &r, &c2, &r2,
                                                Has(r2.continuation, needAffix_),
                                                circ || Has(r2.continuation, circumfix_)});
                        }
                    }
                }
            }
        }
    }
    for (const auto& s : suffixed) {
        // Forms that still need an affix or wait for their circumfix prefix stay in suffixed only
        // for the cross products below.
        if (s.needsMore || s.circumfix) continue;
        form.word = s.word;
        form.suffixClass = s.cls;
        form.suffix = s.rule;
        form.outerSuffixClass = s.outerCls;
        form.outerSuffix = s.outer;
        emit(form);
    }

    std::u32string y;
    for (AffixFlag f : stem.flags) {
        const auto* list = classesOf(f);
        if (!list) continue;
        for (std::size_t ci : *list) {
            const AffixClass& p = classes_[ci];
            if (p.suffix) continue;
            for (const AffixRule& r : p.rules) {
                if (Has(r.continuation, onlyInCompound_)) continue;
                const bool needs = Has(r.continuation, needAffix_);
                const bool circ = Has(r.continuation, circumfix_);
                HunspellForm pf;
                pf.stem = &stem;
                pf.prefixClass = &p;
                pf.prefix = &r;
                // A prefix alone gives a word only when its rule needs no further affix and is not
                // half of a circumfix.
                if (!needs && !circ && applyPrefix(w, r, y)) {
                    pf.word = y;
                    emit(pf);
                }
                // Cross products need both classes marked Y. Neither side's need for another affix
                // blocks them, since the other side supplies it.
                if (!p.crossProduct) continue;
                for (const auto& s : suffixed) {
                    // A circumfix is a pair: both sides carry the flag, or neither does.
                    if (!s.cls->crossProduct || s.circumfix != circ) continue;
                    if (!applyPrefix(s.word, r, y)) continue;
                    pf.word = y;
                    pf.suffixClass = s.cls;
                    pf.suffix = s.rule;
                    pf.outerSuffixClass = s.outerCls;
                    pf.outerSuffix = s.outer;
                    emit(pf);
                }
            }
        }
    }
}

}  // namespace tavrel::engine
