/*
 * Forwards each file operation to the POSIX call of the same kind and hands back its result and
 * `errno` unchanged. Short reads and writes and interrupted calls are therefore left to the
 * caller. `ListDir` is the one method with logic of its own.
 */
#include "platform/PosixFileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

FileOps& FileOps::Posix() {
    static PosixFileOps ops;
    return ops;
}

int PosixFileOps::Open(const std::string& path, int flags, mode_t mode) {
    // `O_CLOEXEC` is added to the caller's flags, so descriptors do not leak into programs started
    // with exec.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
ssize_t PosixFileOps::Read(int fd, void* buf, size_t count) { return ::read(fd, buf, count); }
ssize_t PosixFileOps::Write(int fd, const void* buf, size_t count) { return ::write(fd, buf, count); }
int PosixFileOps::Fsync(int fd) { return ::fsync(fd); }
int PosixFileOps::Close(int fd) { return ::close(fd); }
int PosixFileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int PosixFileOps::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}
int PosixFileOps::Unlink(const std::string& path) { return ::unlink(path.c_str()); }
int PosixFileOps::Mkdir(const std::string& path, mode_t mode) { return ::mkdir(path.c_str(), mode); }
int PosixFileOps::Stat(const std::string& path, struct stat* st) { return ::stat(path.c_str(), st); }
int PosixFileOps::Lstat(const std::string& path, struct stat* st) { return ::lstat(path.c_str(), st); }
int PosixFileOps::Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
ssize_t PosixFileOps::Pread(int fd, void* buf, size_t count, off_t offset) {
    return ::pread(fd, buf, count, offset);
}
int PosixFileOps::Ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }

// Appends to `names` without clearing it; after a failure it may hold the entries read so far.
bool PosixFileOps::ListDir(const std::string& path, std::vector<std::string>& names) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
        // `readdir` returns null both at the end and on an error, and only `errno` tells them
        // apart, so it must be zero before each call.
        errno = 0;
    }
    int err = errno;
    ::closedir(dir);
    // `closedir` may change `errno`, so the value from `readdir` is put back for the caller.
    errno = err;
    return err == 0;
}

}  // namespace platform
