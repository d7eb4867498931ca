// The preferences reader against any file: whatever the file holds, the values come out inside
// their ranges, and writing them (into that same file, whose other lines are kept, or into a
// new one) and reading again gives the same values.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/game/preferences.h"
#include "engine/words/unicode_text.h"
#include "fuzz_support.h"

using namespace tavrel::engine;
using tavrel::fuzz::ReadBytes;
using tavrel::fuzz::ScratchPath;
using tavrel::fuzz::WriteBytes;

namespace {

bool IsUtf8(std::string_view s) {
    std::u32string decoded;
    return DecodeUtf8(s, decoded);
}

int Characters(std::string_view s) {
    int n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void CheckInRange(const Preferences& p) {
    for (const PlayerSettings& seat : p.Players) {
        FUZZ_CHECK(IsUtf8(seat.Name) && Characters(seat.Name) <= MaxSeatNameLength);
        FUZZ_CHECK(seat.PlayerType == SeatType::None || seat.PlayerType == SeatType::Computer ||
                   seat.PlayerType == SeatType::Person);
        FUZZ_CHECK(seat.WordLengthBias >= MinBias && seat.WordLengthBias <= MaxBias);
        FUZZ_CHECK(seat.OpennessBias >= MinBias && seat.OpennessBias <= MaxBias);
        FUZZ_CHECK(seat.SkillLevel >= MinSkillLevel && seat.SkillLevel <= MaxSkillLevel);
    }
    FUZZ_CHECK(p.Dictionary >= 0 && p.Dictionary < LanguageCount);
    for (const std::string& row : p.BoardLayout) FUZZ_CHECK(row.size() == std::size_t(BoardSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchPath(PreferencesFileName);
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

    Preferences prefs;
    FUZZ_CHECK(ReadPreferences(path, prefs).ok());
    CheckInRange(prefs);
    Preferences clamped = prefs;
    ClampPreferences(clamped);
    FUZZ_CHECK(clamped == prefs);

    // Into the same file, among whatever else it holds.
    FUZZ_CHECK(WritePreferences(path, prefs).ok());
    Preferences back;
    FUZZ_CHECK(ReadPreferences(path, back).ok());
    FUZZ_CHECK(back == prefs);
    // Writing what was read back changes nothing more.
    const std::string written = ReadBytes(path);
    FUZZ_CHECK(WritePreferences(path, back).ok());
    FUZZ_CHECK(ReadBytes(path) == written);

    // Into a new file.
    std::filesystem::remove(path);
    FUZZ_CHECK(WritePreferences(path, prefs).ok());
    Preferences fresh;
    FUZZ_CHECK(ReadPreferences(path, fresh).ok());
    FUZZ_CHECK(fresh == prefs);
    return 0;
}
