/*
 * Keeps an INI file as its list of lines, each holding its original text plus, for section headers
 * and key lines, a parsed name and value. Saving therefore writes comments, blank lines and layout
 * back unchanged, except for the keys that were written. Parse splits the text into lines, and
 * Load reads a file, treating a missing one as empty. Lookups match the first section whose name
 * is equal ignoring ASCII case, then a key up to the next section. Text joins the lines with CR LF
 * and puts back a leading UTF-8 BOM if one was read.
 */
#include "engine/game/ini_file.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/common/file_io.h"
#include "engine/words/word_tree.h"

namespace tavrel::engine {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Only spaces and tabs are trimmed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Only ASCII a–z are folded; bytes of 128 and above compare as they are.
char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// A CR or LF in a written name or value would split the line on save and be parsed back as
// something else.
std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

// "[name]" becomes a section, using the last ']' so "[a]b]" names "a]b". "[name" with no ']' stays
// a plain line. A key needs an '=' that is not the first character, so "=x" and lines starting
// with ';' or '#' stay plain, keeping only their text.
IniFile::Line IniFile::ParseLine(std::string text) {
    Line line;
    const std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        if (const auto close = t.rfind(']'); close != std::string_view::npos && close > 0) {
            line.kind = Kind::Section;
            line.name = std::string(Trim(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
        if (const auto eq = t.find('='); eq != std::string_view::npos && eq > 0) {
            line.kind = Kind::Key;
            line.name = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
    line.text = std::move(text);
    return line;
}

void IniFile::Parse(std::string_view text) {
    lines_.clear();
    bom_ = text.substr(0, Bom.size()) == Bom;
    if (bom_) text.remove_prefix(Bom.size());
    // A CR alone ends a line too: inside a value it could not be written back, as every
    // written line ends with CR LF.
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        lines_.push_back(ParseLine(std::string(text.substr(0, end))));
        if (end == std::string_view::npos) break;
        // CR LF counts as one break. "a\r\nb\n" gives the lines "a" and "b", with no empty line at
        // the end because the loop stops when the text runs out.
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
}

Status IniFile::Load(const std::string& path) {
    std::error_code ec;
    // Only a file known to be absent counts as empty. If exists itself fails, ReadWholeFile runs
    // and reports the failure.
    if (!std::filesystem::exists(path, ec) && !ec) {
        Parse({});
        return Status::Ok();
    }
    std::string bytes;
    if (Status s = ReadWholeFile(path, bytes); !s) return s;
    Parse(bytes);
    return Status::Ok();
}

std::string IniFile::Text() const {
    std::string out = bom_ ? std::string(Bom) : std::string();
    for (const Line& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

Status IniFile::Save(const std::string& path) const {
    return WriteFileAtomically(path, Text());
}

int IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section)) return int(i);
    return -1;
}

int IniFile::FindKey(int s, std::string_view key) const {
    // Searches from the line after the header up to the next section; the first matching key wins.
    for (std::size_t i = std::size_t(s) + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section) break;
        if (lines_[i].kind == Kind::Key && SameName(lines_[i].name, key)) return int(i);
    }
    return -1;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    const int s = FindSection(section);
    if (s < 0) return std::nullopt;
    const int k = FindKey(s, key);
    if (k < 0) return std::nullopt;
    return lines_[std::size_t(k)].value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    auto value = Value(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    const auto value = Value(section, key);
    if (!value) return fallback;
    std::string_view digits = *value;
    // from_chars takes no '+', so one leading '+' is dropped first. "+-3", "12abc" and
    // out-of-range numbers all give the fallback.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return fallback;
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return fallback;
    return n;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any nonzero integer is true; text that is not a number gives the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = OneLine(section);
    Line line = ParseLine(OneLine(key) + "=" + OneLine(value));
    int s = FindSection(sectionName);
    if (s < 0) {
        // A blank line goes before the new section unless the file is empty or already ends blank.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(ParseLine(""));
        lines_.push_back(ParseLine("[" + sectionName + "]"));
        lines_.push_back(std::move(line));
        return;
    }
    if (const int k = FindKey(s, line.name); k >= 0) {
        lines_[std::size_t(k)] = std::move(line);
        return;
    }
    // After the section's last key, so comments and blank lines before the next section stay.
    std::size_t at = std::size_t(s) + 1;
    // For a section at 0, a key at 1, a comment at 2 and the next section at 3, at ends as 2 and
    // the new key goes in before the comment.
    for (std::size_t i = at; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
        if (lines_[i].kind == Kind::Key) at = i + 1;
    lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace tavrel::engine
