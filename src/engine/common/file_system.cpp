/*
 * Implements FileSystem on POSIX calls and, on top of the interface, ReplaceFile's sequence:
 * remove a stale temp file, create it, write in pieces, flush, close, copy the old file's rights,
 * rename over the target and flush the folder. Failed prefixes each step's reason with what was
 * being done, and any failure before the rename deletes the temp file again.
 */
#include "engine/common/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tavrel::engine {

namespace {

// Reads errno, so it must run straight after the failing call, before close or any other call can
// change it.
Status SystemError() {
    return Status::Error(std::strerror(errno));
}

Status Failed(const std::string& what, const Status& reason) {
    return Status::Error(what + ": " + reason.message());
}

// A bare file name has an empty parent, so "." is used and FlushFolder opens the current folder.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

Status PosixFileSystem::Create(const std::string& path, int& file) {
    // O_TRUNC empties a leftover file of that name; the 0666 mode is further reduced by the
    // process umask.
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return file < 0 ? SystemError() : Status::Ok();
}

Status PosixFileSystem::Write(int file, std::string_view bytes) {
    // write may take fewer bytes than asked, so the rest is written again until none is left; an
    // interrupted call is retried.
    while (!bytes.empty()) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError();
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return Status::Ok();
}

Status PosixFileSystem::Flush(int file) {
    return ::fsync(file) != 0 ? SystemError() : Status::Ok();
}

Status PosixFileSystem::Close(int file) {
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    return ::close(file) != 0 ? SystemError() : Status::Ok();
}

Status PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) != 0 ? SystemError() : Status::Ok();
}

Status PosixFileSystem::FlushFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return SystemError();
    // The result is taken before close, which could change errno.
    Status s = ::fsync(fd) != 0 ? SystemError() : Status::Ok();
    ::close(fd);
    return s;
}

Status PosixFileSystem::Remove(const std::string& path) {
    // ENOENT counts as success, so removing a temp file that never existed is no failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemError();
    return Status::Ok();
}

Status PosixFileSystem::Read(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemError();
    std::string data;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Status s = SystemError();
            ::close(fd);
            return s;
        }
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    // `bytes` is assigned only after the whole file is read, so a failed read leaves it as it was.
    bytes = std::move(data);
    return Status::Ok();
}

void PosixFileSystem::KeepPermissions(const std::string& from, const std::string& to) {
    struct stat old {};
    // Only the permission bits, with setuid, setgid and sticky, are copied. When the old file is
    // missing or not regular, or chmod fails, the temp file keeps the mode it was created with.
    if (::stat(from.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::chmod(to.c_str(), old.st_mode & 07777);
}

ReplaceOutcome ReplaceFile(FileSystem& fs, const std::string& path, const std::string& tempPath,
                           std::string_view bytes) {
    ReplaceOutcome out;
    // A temp file left by an interrupted run is never used: the real file is always complete.
    if (Status s = fs.Remove(tempPath); !s) {
        out.status = Failed("cannot delete the old " + tempPath, s);
        return out;
    }
    int file = -1;
    if (Status s = fs.Create(tempPath, file); !s) {
        out.status = Failed("cannot create " + tempPath, s);
        return out;
    }
    // `open` is false once Close has been tried, so the descriptor is not closed twice; the
    // outcome goes back with replaced still false.
    auto abandon = [&](Status failure, bool open) {
        if (open) fs.Close(file);
        fs.Remove(tempPath);  // best effort: a leftover is deleted by the next run
        out.status = std::move(failure);
        return out;
    };
    // The floor of 1 keeps `at` advancing when WriteSize is 0. With 65536 and 150000 bytes, the
    // writes are 65536, 65536 and 18928 bytes; no bytes leave an empty file.
    const std::size_t piece = std::max<std::size_t>(1, fs.WriteSize());
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (Status s = fs.Write(file, bytes.substr(at, piece)); !s)
            return abandon(Failed("cannot write " + tempPath, s), true);
    }
    if (Status s = fs.Flush(file); !s)
        return abandon(Failed("cannot flush " + tempPath + " to disk", s), true);
    if (Status s = fs.Close(file); !s) return abandon(Failed("cannot close " + tempPath, s), false);
    // Done after closing and before the rename, so the new file carries the old rights the moment
    // it appears under `path`.
    fs.KeepPermissions(path, tempPath);
    if (Status s = fs.Rename(tempPath, path); !s)
        return abandon(Failed("cannot rename " + tempPath + " to " + path, s), false);
    out.replaced = true;
    // Without this the rename itself may not survive a power cut (the old file would return).
    if (Status s = fs.FlushFolder(FolderOf(path)); !s)
        out.status = Failed("cannot flush the folder of " + path + " to disk", s);
    return out;
}

}  // namespace tavrel::engine
