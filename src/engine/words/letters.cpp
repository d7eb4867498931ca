/*
 * Converts between the game's one-byte letter codes and display text in Latin-1 and UTF-8, and
 * parses language names. UpperDisplayOf and LowerDisplayOf map three upper and three lower
 * national codes to display letters, the third depending on the language. DisplayUpper,
 * DisplayLower and DisplayUtf8 build on these maps, and ParseDisplayWord runs them backwards,
 * limited to letters the language has tiles for.
 */
#include "engine/words/letters.h"

#include <algorithm>
#include <cctype>

namespace tavrel::engine {

namespace {

constexpr int German = 4;
constexpr int Portuguese = 5;
constexpr int Spanish = 6;

// Codes other than the national ones pass through unchanged. The third code has a display letter
// only in the three languages named above; other languages keep the code itself.
Code UpperDisplayOf(Code x, int language) {
    switch (x) {
        case '=': return 196;  // Ä
        case '>': return 214;  // Ö
        case '?':
            if (language == German) return 220;      // Ü
            if (language == Portuguese) return 199;  // Ç
            if (language == Spanish) return 209;     // Ñ
            return x;
        default: return x;
    }
}

Code LowerDisplayOf(Code x, int language) {
    switch (x) {
        case ']': return 228;  // ä
        case '^': return 246;  // ö
        case '_':
            if (language == German) return 252;      // ü
            if (language == Portuguese) return 231;  // ç
            if (language == Spanish) return 241;     // ñ
            return x;
        default: return x;
    }
}

// Longer input is truncated without notice, so the display functions return at most MaxWordLength
// characters.
std::string_view Cut(std::string_view word) { return word.substr(0, MaxWordLength); }

}  // namespace

std::string UpperWord(std::string_view word) {
    std::string out(Cut(word));
    for (auto& ch : out) ch = char(ToUpperCode(Code(ch)));
    return out;
}

std::string DisplayUpper(std::string_view word, int language) {
    std::string out(Cut(word));
    for (auto& ch : out) ch = char(UpperDisplayOf(ToUpperCode(Code(ch)), language));
    return out;
}

std::string DisplayLower(std::string_view word, int language) {
    std::string out(Cut(word));
    for (auto& ch : out) ch = char(LowerDisplayOf(ToLowerCode(Code(ch)), language));
    return out;
}

// A single digit below LanguageCount is taken as an index. Otherwise the text is matched, ignoring
// case and spaces, against each display name and each file name up to its first dot.
std::optional<int> ParseLanguage(std::string_view text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] < char('0' + LanguageCount))
        return text[0] - '0';
    auto lower = [](std::string_view s) {
        std::string out;
        for (char ch : s)
            if (ch != ' ') out += char(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    };
    const std::string wanted = lower(text);
    for (int i = 0; i < LanguageCount; ++i) {
        if (lower(Languages[std::size_t(i)].DisplayName) == wanted) return i;
        std::string_view file = Languages[std::size_t(i)].FileName;
        if (lower(file.substr(0, file.find('.'))) == wanted) return i;
    }
    return std::nullopt;
}

// Each byte is one code point in U+0000..U+00FF, and bytes from 0x80 up take two UTF-8 bytes, so
// 0xC4 becomes 0xC3 0x84.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char ch : latin1) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            out += char(0xC0 | (b >> 6));
            out += char(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// Only code points up to U+00FF are accepted, meaning a lead byte of 0xC2 or 0xC3 followed by a
// continuation byte: 0xC3 0x84 gives (3 << 6) | 4 = 0xC4. Any other sequence, including longer
// ones, returns nullopt.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += char(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            out += char(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Returns 0 when the code has no separate display letter in this language.
Code NationalDisplayUpper(Code code, int language) {
    const Code shown = UpperDisplayOf(code, language);
    return shown == code ? 0 : shown;
}

std::optional<std::string> ParseDisplayWord(std::string_view utf8, int language,
                                            std::string_view extra) {
    auto latin1 = Utf8ToLatin1(utf8);
    if (!latin1) return std::nullopt;
    std::string out;
    for (char ch : *latin1) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 'A' && b <= 'Z') {
            out += char(b);
        } else if (b >= 'a' && b <= 'z') {
            out += char(b);  // lower-case letters are the lower codes already
        } else if (b < 0x80 && extra.find(char(b)) != std::string_view::npos) {
            out += char(b);
        } else {
            // A byte that is neither a letter nor listed in extra is compared with the upper and
            // lower display letters of the three national codes. The lower one counts only if it
            // differs from the lower code, so a language without a display letter matches nothing
            // there.
            Code found = 0;
            for (Code national : {Code('='), Code('>'), Code('?')}) {
                if (NationalDisplayUpper(national, language) == b) found = national;
                else if (LowerDisplayOf(ToLowerCode(national), language) == b &&
                         LowerDisplayOf(ToLowerCode(national), language) != ToLowerCode(national))
                    found = ToLowerCode(national);
            }
            // Ä and Ö have display letters in every language, but tiles only in German.
            if (found == 0 || TileCounts[std::size_t(language)][std::size_t(
                                  LetterIndex(ToUpperCode(found)))] == 0)
                return std::nullopt;
            // The national code itself is stored, not its display letter: in German, UTF-8 "Ä"
            // becomes Latin-1 196 and then the code '='.
            out += char(found);
        }
    }
    return out;
}

// Lower codes take their lower display letters and every other byte its upper one, and the Latin-1
// result is then encoded as UTF-8.
std::string DisplayUtf8(std::string_view codes, int language) {
    std::string latin1;
    latin1.reserve(codes.size());
    for (char ch : codes) {
        const auto b = static_cast<unsigned char>(ch);
        latin1 += char(IsLowerCode(b) ? LowerDisplayOf(b, language) : UpperDisplayOf(b, language));
    }
    return Latin1ToUtf8(latin1);
}

}  // namespace tavrel::engine
