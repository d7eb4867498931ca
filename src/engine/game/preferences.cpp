/*
 * Reads and writes the player preferences as an INI file through IniFile. Reading fills each
 * seat's section, the Options section and the BoardLayout rows, each key falling back to its own
 * default, and then clamps the result with ClampPreferences. An unreadable file gives default
 * Preferences along with the error. Writing loads the existing file first and sets only the keys
 * it owns, so every other line in the file survives the save. Names read from the file may be
 * Latin-1 or UTF-8 and are kept as UTF-8 in memory.
 */
#include "engine/game/preferences.h"

#include <filesystem>
#include <system_error>

#include "engine/game/ini_file.h"
#include "engine/words/letters.h"
#include "engine/words/unicode_text.h"

namespace tavrel::engine {

namespace {

constexpr std::string_view OptionsSection = "Options";
constexpr std::string_view LayoutSection = "BoardLayout";
constexpr int FirstLayoutKey = 10;  // row r is key r + 9

std::string PlayerSection(int seat) {
    return "Player" + std::to_string(seat);
}
// For example, row 3 gives the key "12".
std::string LayoutKey(int row) {
    return std::to_string(row + FirstLayoutKey - 1);
}

// True when the bytes decode as UTF-8; the decoded text itself is thrown away.
bool IsUtf8(std::string_view s) {
    std::u32string decoded;
    return DecodeUtf8(s, decoded);
}

// Names written by the Windows program are Latin-1; everything in memory is UTF-8.
std::string NameAsUtf8(const std::string& name) {
    // Plain ASCII is valid UTF-8 and passes unchanged, while a Latin-1 name with accented bytes
    // fails the decode and is converted.
    return IsUtf8(name) ? name : Latin1ToUtf8(name);
}

// The full path names the warning's section, as the original file does.
std::string FullPath(const std::string& path) {
    // If the path cannot be made absolute, the path as given names the section.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// A missing or unreadable key falls back to its own default, so a partly written file keeps what
// it has. Keys Sort, Long, Open and Easy hold the seat type, the two biases and the skill level.
// Range checks are left to ClampPreferences at the end.
Preferences ParsePreferences(const IniFile& ini) {
    Preferences prefs;
    for (int s = 1; s <= SeatCount; ++s) {
        const std::string section = PlayerSection(s);
        const PlayerSettings fallback = DefaultPlayerSettings(s);
        PlayerSettings& p = prefs.Seat(s);
        p.Name = NameAsUtf8(ini.ReadString(section, "Name", fallback.Name));
        p.PlayerType = SeatType(ini.ReadInteger(section, "Sort", int(fallback.PlayerType)));
        p.WordLengthBias = ini.ReadInteger(section, "Long", fallback.WordLengthBias);
        p.OpennessBias = ini.ReadInteger(section, "Open", fallback.OpennessBias);
        p.SkillLevel = ini.ReadInteger(section, "Easy", fallback.SkillLevel);
    }
    const engine::Options defaults;
    for (int i = 0; i < OptionCount; ++i)
        prefs.Options.Values[std::size_t(i)] = ini.ReadBool(
            OptionsSection, OptionNames[std::size_t(i)], defaults.Values[std::size_t(i)]);
    prefs.Dictionary = ini.ReadInteger(OptionsSection, "Dictionary", 0);
    prefs.BackgroundFile = ini.ReadString(OptionsSection, "Background", "Default");
    prefs.FullScreen = ini.ReadBool(OptionsSection, "FullScreen", false);
    for (int r = 1; r <= BoardSize; ++r)
        prefs.BoardLayout[std::size_t(r - 1)] =
            ini.ReadString(LayoutSection, LayoutKey(r), DefaultLayout[std::size_t(r - 1)]);
    ClampPreferences(prefs);
    return prefs;
}

}  // namespace

std::string PreferencesPath(const std::string& dataFolder) {
    return dataFolder + std::string(PreferencesFileName);
}

// prefs is replaced in both cases, with defaults when the load fails, and the status is passed on
// to the caller.
Status ReadPreferences(const std::string& path, Preferences& prefs) {
    IniFile ini;
    const Status status = ini.Load(path);
    prefs = status ? ParsePreferences(ini) : Preferences();
    return status;
}

Status WritePreferences(const std::string& path, const Preferences& prefs) {
    IniFile ini;
    // A file that exists but cannot be read is not replaced: its other lines would be lost.
    if (Status s = ini.Load(path); !s) return s;
    // Each key below is set in place, so existing lines are updated and only missing keys are
    // added.
    ini.WriteString(FullPath(path), "Warning", PreferencesWarning);
    for (int s = 1; s <= SeatCount; ++s) {
        const std::string section = PlayerSection(s);
        const PlayerSettings& p = prefs.Seat(s);
        ini.WriteString(section, "Name", CutSeatName(p.Name));
        ini.WriteInteger(section, "Sort", int(p.PlayerType));
        ini.WriteInteger(section, "Long", p.WordLengthBias);
        ini.WriteInteger(section, "Open", p.OpennessBias);
        ini.WriteInteger(section, "Easy", p.SkillLevel);
    }
    for (int i = 0; i < OptionCount; ++i)
        ini.WriteBool(OptionsSection, OptionNames[std::size_t(i)],
                      prefs.Options.Values[std::size_t(i)]);
    ini.WriteInteger(OptionsSection, "Dictionary", prefs.Dictionary);
    ini.WriteString(OptionsSection, "Background", prefs.BackgroundFile);
    ini.WriteBool(OptionsSection, "FullScreen", prefs.FullScreen);
    // Each layout row is cut to BoardSize characters; a shorter row is written as it is.
    for (int r = 1; r <= BoardSize; ++r)
        ini.WriteString(
            LayoutSection, LayoutKey(r),
            std::string_view(prefs.BoardLayout[std::size_t(r - 1)]).substr(0, BoardSize));
    return ini.Save(path);
}

}  // namespace tavrel::engine
