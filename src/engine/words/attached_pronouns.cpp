#include "engine/words/attached_pronouns.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrel::engine {

namespace {

constexpr std::array<std::u32string_view, 11> Pronouns = {
    U"me", U"te", U"se", U"nos", U"os", U"le", U"les", U"lo", U"los", U"la", U"las"};

// chain[i]: s[i..] is made of pronouns only.
std::vector<bool> PronounChain(std::u32string_view s) {
    std::vector<bool> chain(s.size() + 1, false);
    chain[s.size()] = true;
    for (std::size_t i = s.size(); i-- > 0;)
        for (auto p : Pronouns)
            if (s.substr(i, p.size()) == p && chain[i + p.size()]) chain[i] = true;
    return chain;
}

// Pronouns follow a vowel or the r, n, d or z verb forms end in (lavarse, lávenlo, comedlo,
// hazlo); other endings that read as pronouns (-ble, -illa, -mos) fail this test.
bool CanPrecede(char32_t c) {
    static constexpr std::u32string_view Before = U"aeiouáéíóúrndz";
    return Before.find(c) != std::u32string_view::npos;
}

// Where the pronoun tail of an affix begins (0: the affix is all pronouns); npos when none.
std::size_t PronounTail(std::u32string_view s) {
    const auto chain = PronounChain(s);
    for (std::size_t i = 0; i < s.size(); ++i)
        if (chain[i] && (i == 0 || CanPrecede(s[i - 1]))) return i;
    return std::u32string_view::npos;
}

std::u32string Unaccented(std::u32string_view s) {
    static constexpr std::u32string_view Accented = U"áéíóú", Plain = U"aeiou";
    std::u32string out(s);
    for (auto& c : out)
        if (auto k = Accented.find(c); k != std::u32string_view::npos) c = Plain[k];
    return out;
}

bool EndsWith(std::u32string_view s, std::u32string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsGerund(std::u32string_view unaccented) {
    return EndsWith(unaccented, U"ando") || EndsWith(unaccented, U"iendo") ||
           EndsWith(unaccented, U"yendo");
}

// Pronouns straight after an infinitive (the condition ends in r and nothing is stripped) or
// after a gerund.
bool RuleAttaches(const AffixRule& r) {
    const std::size_t tail = PronounTail(r.add);
    if (tail == std::u32string_view::npos) return false;
    if (tail == 0) {
        if (!r.strip.empty() || r.condition.empty()) return false;
        const auto& last = r.condition.back();
        return !last.any && !last.negated && last.chars == U"r";
    }
    return tail >= 3 && Unaccented(std::u32string_view(r.add).substr(tail - 3, 3)) == U"ndo";
}

}  // namespace

bool IsSpanishInfinitive(std::u32string_view w) {
    return w.size() >= 3 &&
           (EndsWith(w, U"ar") || EndsWith(w, U"er") || EndsWith(w, U"ir") || EndsWith(w, U"ír"));
}

AttachedPronouns::AttachedPronouns(const HunspellDictionary& dictionary) {
    for (const auto& c : dictionary.Classes()) {
        if (!c.suffix) continue;
        if (!c.rules.empty() && std::all_of(c.rules.begin(), c.rules.end(), [](const AffixRule& r) {
                return PronounTail(r.add) != std::u32string_view::npos;
            }))
            classes_.insert(&c);
        else
            for (const auto& r : c.rules)
                if (RuleAttaches(r)) rules_.insert(&r);
    }

    // Verbs: infinitives whose own affixes make a gerund, and listed infinitives followed by
    // three or more pronoun forms listed beside them (irregular verbs spelt out in full).
    std::unordered_set<std::u32string> stems;
    for (const auto& s : dictionary.Stems()) stems.insert(s.word);
    std::unordered_map<std::u32string, std::vector<std::u32string>> gerunds;
    dictionary.ForEachForm([&](const HunspellForm& f) {
        if (f.word == f.stem->word || !IsSpanishInfinitive(f.stem->word)) return;
        if (std::u32string g = Unaccented(f.word); IsGerund(g))
            gerunds[Unaccented(f.stem->word)].push_back(std::move(g));
    });
    std::unordered_set<std::u32string> verbs, verbGerunds;
    for (const auto& [verb, list] : gerunds) {
        verbs.insert(verb);
        verbGerunds.insert(list.begin(), list.end());
    }
    for (const auto& s : stems) {
        if (!IsSpanishInfinitive(s)) continue;
        int listed = 0;
        for (std::u32string_view p : {U"lo", U"la", U"le", U"se", U"me", U"te", U"nos"})
            listed += stems.count(s + std::u32string(p)) ? 1 : 0;
        if (listed >= 3) verbs.insert(Unaccented(s));
    }
    for (const auto& v : verbs) {
        const std::u32string root = v.substr(0, v.size() - 2);
        if (EndsWith(v, U"ar")) {
            verbGerunds.insert(root + U"ando");
        } else {
            verbGerunds.insert(root + U"iendo");
            verbGerunds.insert(root + U"yendo");
        }
    }

    for (const auto& s : stems) {
        // Any place the pronouns may begin, not only the first: darle is dar + le.
        const auto chain = PronounChain(s);
        for (std::size_t i = 2; i < s.size(); ++i) {
            if (!chain[i] || !CanPrecede(s[i - 1])) continue;
            const std::u32string head = Unaccented(std::u32string_view(s).substr(0, i));
            if (verbs.count(head) || verbGerunds.count(head)) {
                stems_.insert(s);
                break;
            }
        }
    }
}

bool AttachedPronouns::Has(const HunspellForm& f) const {
    if (classes_.count(f.suffixClass) || classes_.count(f.outerSuffixClass)) return true;
    if (rules_.count(f.suffix) || rules_.count(f.outerSuffix)) return true;
    return !f.prefix && !f.suffix && stems_.count(f.stem->word) > 0;
}

}  // namespace tavrel::engine
