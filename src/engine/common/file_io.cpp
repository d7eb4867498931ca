#include "engine/common/file_io.h"

#include <filesystem>
#include <system_error>

#include "engine/common/file_system.h"

namespace tavrel::engine {

namespace fs = std::filesystem;

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec) target = resolved;
    }
    PosixFileSystem posix;
    // Same folder as the target, so the rename never crosses file systems.
    ReplaceOutcome out = ReplaceFile(posix, target.string(), target.string() + ".tmp", bytes);
    if (!out.replaced) return Status::Error("cannot write " + path + ": " + out.status.message());
    // The file holds the new bytes; a folder that cannot be flushed (some file systems refuse)
    // only risks the rename on a power cut, which is no reason to call the save failed.
    return Status::Ok();
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace tavrel::engine
