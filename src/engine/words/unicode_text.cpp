/*
 * Converts between UTF-8 bytes and UTF-32 code points, and reads outside text either as UTF-8 or,
 * failing that, as Latin-1. DecodeUtf8 refuses malformed input outright rather than substituting
 * characters. DecodeText builds on it: unless Latin-1 is asked for, it tries UTF-8 first, and for
 * Auto it falls back to mapping each byte to the code point of the same number.
 */
#include "engine/words/unicode_text.h"

namespace tavrel::engine {

bool DecodeUtf8(std::string_view bytes, std::u32string& out) {
    out.clear();
    // One code point per byte is enough room, since every code point takes at least one byte.
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = p[i];
        // `more` counts the continuation bytes still to read; `least` is the smallest code point
        // that length may carry, so a longer form than needed is refused.
        int more = 0;
        char32_t c = 0, least = 0;
        if (b < 0x80) {
            out += char32_t(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and all its continuation bytes must lie inside the input, e.g. a
        // three-byte lead at i = n - 2 fails since n - 2 + 2 >= n.
        if (i + std::size_t(more) >= n) return false;
        for (int k = 1; k <= more; ++k) {
            const unsigned t = p[i + std::size_t(k)];
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        // This refuses overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and
        // UTF-16 surrogates.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out += c;
        i += std::size_t(more) + 1;
    }
    return true;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool DecodeText(std::string_view bytes, TextEncoding encoding, std::u32string& out) {
    if (encoding != TextEncoding::Latin1) {
        std::string_view body = bytes;
        // The byte-order mark is dropped only for the UTF-8 attempt; the Latin-1 fallback below
        // still reads every byte.
        if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
        if (DecodeUtf8(body, out)) return true;
        if (encoding == TextEncoding::Utf8) return false;
    }
    // Reached for Latin-1, or for Auto after UTF-8 failed; clearing drops any partial output of
    // that attempt, and the byte-to-code-point mapping that follows cannot fail.
    out.clear();
    out.reserve(bytes.size());
    for (char ch : bytes) out += char32_t(static_cast<unsigned char>(ch));
    return true;
}

}  // namespace tavrel::engine
