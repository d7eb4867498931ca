#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/status.h"

namespace tavrel::engine {

// A Windows-style INI file, read tolerantly and written back with every line it was not asked
// to change kept as it stood. Section and key names compare without regard to ASCII case.
// Written lines end with CR LF; LF or CR alone, spaces around '=' and a UTF-8 BOM are read too.
class IniFile {
  public:
    // Reads `path`. A missing file reads as an empty one; only a file that exists and cannot
    // be read is an error, and then the object is left as it was.
    Status Load(const std::string& path);
    void Parse(std::string_view text);

    // The file as it would be written.
    std::string Text() const;
    // Writes through a temporary file, so a failure leaves the old file intact.
    Status Save(const std::string& path) const;

    // The value of the first such key in the first such section; nullopt when there is none.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // A decimal number (optional sign); anything else, or a number past int, is `fallback`.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // True for any non-zero number.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Sets a key, adding the key (after the section's last key) or the section (at the end)
    // when missing. Line breaks in names or value become spaces: one key, one line.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;  // as read or written, without the line end
        Kind kind = Kind::Other;
        std::string name;   // section or key name, trimmed
        std::string value;  // key value, trimmed
    };
    static Line ParseLine(std::string text);
    // Index of the section's header line, or -1.
    int FindSection(std::string_view section) const;
    // Index of the key's line inside the section starting at header `s`, or -1.
    int FindKey(int s, std::string_view key) const;

    std::vector<Line> lines_;
    bool bom_ = false;
};

}  // namespace tavrel::engine
