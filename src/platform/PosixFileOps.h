/*
 * Declares the `FileOps` implementation that works on the real file system; it has no state, so
 * one shared instance can serve all callers.
 */
#pragma once
#include "platform/FileOps.h"

namespace platform {

// FileOps straight onto the system calls.
class PosixFileOps : public FileOps {
public:
    int Open(const std::string& path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buf, size_t count) override;
    // May write fewer bytes than asked, as `write` does.
    ssize_t Write(int fd, const void* buf, size_t count) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Link(const std::string& from, const std::string& to) override;
    int Unlink(const std::string& path) override;
    int Mkdir(const std::string& path, mode_t mode) override;
    int Stat(const std::string& path, struct stat* st) override;
    // Describes a symbolic link itself, where `Stat` follows it.
    int Lstat(const std::string& path, struct stat* st) override;
    int Fstat(int fd, struct stat* st) override;
    // Leaves the descriptor's file position unchanged.
    ssize_t Pread(int fd, void* buf, size_t count, off_t offset) override;
    int Ftruncate(int fd, off_t length) override;
    // Leaves out "." and ".."; false with `errno` set on failure.
    bool ListDir(const std::string& path, std::vector<std::string>& names) override;
};

}  // namespace platform
