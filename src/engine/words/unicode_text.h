#pragma once

#include <string>
#include <string_view>

namespace tavrel::engine {

// How the bytes of an outside text file are to be read.
enum class TextEncoding { Auto, Utf8, Latin1 };

// UTF-8 to code points; false on malformed input (overlong forms and surrogates included).
bool DecodeUtf8(std::string_view bytes, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);
// Auto reads valid UTF-8 as UTF-8 and anything else as Latin-1, which any byte string is.
// A leading UTF-8 byte-order mark is dropped. False only for malformed text declared UTF-8.
bool DecodeText(std::string_view bytes, TextEncoding encoding, std::u32string& out);

}  // namespace tavrel::engine
