#pragma once

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tavrel::fuzz {

// A broken promise of a reader: say which, and abort so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// The folder scripts/fuzz makes (in memory: a disk file system may push every rewrite of a file
// to the disk, which slows a fuzzer down a hundredfold) and removes after the run, even when the
// run ended in a crash; the system's temporary folder otherwise.
inline std::filesystem::path ScratchFolder() {
    const char* given = std::getenv("TAVREL_FUZZ_SCRATCH");
    const std::filesystem::path base =
        given && *given ? std::filesystem::path(given) : std::filesystem::temp_directory_path();
    return base / ("tavrel-fuzz-" + std::to_string(::getpid()));
}

// A path in a folder of this process's own (several fuzzers may run side by side), for the
// readers that take a file name. The folder goes when the process ends normally.
inline std::string ScratchPath(std::string_view name) {
    static const bool made = [] {
        std::filesystem::create_directories(ScratchFolder());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return true;
    }();
    (void)made;
    return (ScratchFolder() / name).string();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    FUZZ_CHECK(out.good());
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tavrel::fuzz
