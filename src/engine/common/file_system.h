#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/common/status.h"

namespace tavrel::engine {

// The few file operations that replacing a file needs, behind an interface so that tests can
// make any single one of them fail. A failure's message is the system's reason only; the
// caller says which file and what it was doing.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens `path` for writing, empty (an existing file of that name is truncated).
    virtual Status Create(const std::string& path, int& file) = 0;
    // Writes all of `bytes` or fails.
    virtual Status Write(int file, std::string_view bytes) = 0;
    // Pushes the file's data to the disk (fsync).
    virtual Status Flush(int file) = 0;
    virtual Status Close(int file) = 0;
    // Puts `from` in place of `to` in one step; `to` never exists half-written.
    virtual Status Rename(const std::string& from, const std::string& to) = 0;
    // Pushes a folder's entries (a rename in it) to the disk.
    virtual Status FlushFolder(const std::string& folder) = 0;
    // Deletes a file; a file that does not exist is no error.
    virtual Status Remove(const std::string& path) = 0;
    virtual Status Read(const std::string& path, std::string& bytes) = 0;
    // Gives `to` the access rights of `from` when `from` is a file; best effort.
    virtual void KeepPermissions(const std::string& /*from*/, const std::string& /*to*/) {}

    // The largest piece handed to one Write.
    virtual std::size_t WriteSize() const { return std::size_t(1) << 16; }
};

// The real thing, on POSIX calls.
class PosixFileSystem final : public FileSystem {
public:
    Status Create(const std::string& path, int& file) override;
    Status Write(int file, std::string_view bytes) override;
    Status Flush(int file) override;
    Status Close(int file) override;
    Status Rename(const std::string& from, const std::string& to) override;
    Status FlushFolder(const std::string& folder) override;
    Status Remove(const std::string& path) override;
    Status Read(const std::string& path, std::string& bytes) override;
    void KeepPermissions(const std::string& from, const std::string& to) override;
};

struct ReplaceOutcome {
    Status status;
    // True once `path` holds the new bytes; a failure after that point (flushing the folder)
    // leaves the new file in place.
    bool replaced = false;
};

// Replaces the file `path` with `bytes` so that a crash at any moment leaves either the old or
// the new file complete under `path`: a stale `tempPath` is deleted, the bytes go to `tempPath`
// (same folder) and are flushed, and the temp file, given the access rights of the old file, is
// renamed over `path`. On a failure before the rename the temp file is removed and `path` is
// untouched.
ReplaceOutcome ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath,
                           std::string_view bytes);

}  // namespace tavrel::engine
