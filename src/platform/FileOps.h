#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// The file system calls Storage makes, one virtual per call, with POSIX meaning: -1 and errno on
// failure. Tests derive from PosixFileOps and fail a chosen step (a short write, ENOSPC, EIO on
// fsync, a refused rename) to check that no old file is ever lost. Must be safe to call from two
// threads at once (Storage's flusher runs beside the main thread).
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* buf, size_t count) = 0;
    virtual ssize_t Write(int fd, const void* buf, size_t count) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Link(const std::string& from, const std::string& to) = 0;
    virtual int Unlink(const std::string& path) = 0;
    virtual int Mkdir(const std::string& path, mode_t mode) = 0;
    virtual int Stat(const std::string& path, struct stat* st) = 0;
    virtual int Lstat(const std::string& path, struct stat* st) = 0;  // the link itself, not its target
    virtual int Fstat(int fd, struct stat* st) = 0;
    virtual ssize_t Pread(int fd, void* buf, size_t count, off_t offset) = 0;
    virtual int Ftruncate(int fd, off_t length) = 0;
    // Every entry of a directory but "." and ".."; false and errno when it cannot be read.
    virtual bool ListDir(const std::string& path, std::vector<std::string>& names) = 0;

    // The real file system, shared by everyone who does not inject their own.
    static FileOps& Posix();
};

}  // namespace platform
