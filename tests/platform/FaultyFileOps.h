/*
 * Wraps the real file calls so that a test can make a chosen one fail and see which calls were
 * made. Each override asks Inject, which counts and records the call and looks for a matching
 * fault; on a hit the override returns -1 with errno set. The real call is then skipped, except in
 * Close, which has already closed. Calls on a descriptor are matched by the path that Open
 * remembered for it. One mutex guards the shared state and is not held during the real calls.
 */
#pragma once
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/PosixFileOps.h"

namespace testutil {

// Real file operations that fail on request: the n-th call of a step (optionally only on paths
// containing a text, or equal to it when the text starts with '=') returns -1 with the given errno; writes
// can be cut short.
class FaultyFileOps : public platform::PosixFileOps {
public:
    enum class Step { Open, Read, Write, Fsync, Close, Rename, Link, Unlink, Mkdir };

    // Counting starts with this request and covers matching calls only, so nth = 1 means the next
    // one. A fault fires once and an nth below 1 never does. For Rename and Link the text is
    // compared with "from -> to".
    void FailNth(Step step, int nth, int err, std::string pathContains = {}) {
        std::lock_guard lock(mu_);
        faults_.push_back({step, nth, err, std::move(pathContains), 0});
    }
    void SetShortWrites(bool on) {
        std::lock_guard lock(mu_);
        shortWrites_ = on;
    }
    int Calls(Step step) {
        std::lock_guard lock(mu_);
        // A step that was not called yet is added with 0, so asking for it is fine.
        return calls_[step];
    }
    std::vector<std::string> Trace() {
        std::lock_guard lock(mu_);
        return trace_;
    }
    // Call counts and descriptor paths stay: files still open need their paths, and Calls goes on
    // counting.
    void Clear() {
        std::lock_guard lock(mu_);
        faults_.clear();
        shortWrites_ = false;
        trace_.clear();
    }

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (Inject(Step::Open, path)) return -1;
        int fd = PosixFileOps::Open(path, flags, mode);
        if (fd >= 0) {
            std::lock_guard lock(mu_);
            fdPath_[fd] = path;
        }
        return fd;
    }
    ssize_t Read(int fd, void* buf, size_t n) override {
        if (Inject(Step::Read, PathOf(fd))) return -1;
        return PosixFileOps::Read(fd, buf, n);
    }
    ssize_t Write(int fd, const void* buf, size_t n) override {
        if (Inject(Step::Write, PathOf(fd))) return -1;
        bool cut;
        {
            std::lock_guard lock(mu_);
            cut = shortWrites_;
        }
        // A request for 10 bytes writes 5. A single byte stays whole, since 1 / 2 = 0 would make
        // no progress and a retry loop might never end.
        if (cut && n > 1) n = n / 2;
        return PosixFileOps::Write(fd, buf, n);
    }
    int Fsync(int fd) override {
        if (Inject(Step::Fsync, PathOf(fd))) return -1;
        return PosixFileOps::Fsync(fd);
    }
    int Close(int fd) override {
        std::string path = PathOf(fd);
        {
            std::lock_guard lock(mu_);
            // Forgotten before the real close, because the system may hand the same number to
            // another thread's Open right after it, and erasing later would drop the new path.
            fdPath_.erase(fd);
        }
        int rc = PosixFileOps::Close(fd);
        if (Inject(Step::Close, path)) return -1;  // the descriptor is gone either way, as with EIO
        return rc;
    }
    int Rename(const std::string& from, const std::string& to) override {
        if (Inject(Step::Rename, from + " -> " + to)) return -1;
        return PosixFileOps::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override {
        if (Inject(Step::Link, from + " -> " + to)) return -1;
        return PosixFileOps::Link(from, to);
    }
    int Unlink(const std::string& path) override {
        if (Inject(Step::Unlink, path)) return -1;
        return PosixFileOps::Unlink(path);
    }
    int Mkdir(const std::string& path, mode_t mode) override {
        if (Inject(Step::Mkdir, path)) return -1;
        return PosixFileOps::Mkdir(path, mode);
    }

private:
    struct Fault {
        Step step;
        int nth;
        int err;
        std::string pathContains;
        int seen;
    };

    std::string PathOf(int fd) {
        std::lock_guard lock(mu_);
        auto it = fdPath_.find(fd);
        return it == fdPath_.end() ? std::string() : it->second;
    }

    static bool Matches(const std::string& pattern, const std::string& path) {
        if (pattern.empty()) return true;
        // "=/d/a" hits only that path, while plain "/d/a" would also hit "/d/a.tmp".
        if (pattern[0] == '=') return path == pattern.substr(1);
        return path.find(pattern) != std::string::npos;
    }

    bool Inject(Step step, const std::string& path) {
        std::lock_guard lock(mu_);
        // Count and trace come before the search for a fault, so calls that are made to fail
        // appear in both.
        ++calls_[step];
        trace_.push_back(std::to_string(int(step)) + " " + path);
        for (auto& f : faults_) {
            if (f.step != step || !Matches(f.pathContains, path)) continue;
            // A fault that is not due yet lets the search go on. The first one that is due ends
            // it, and faults behind it do not count this call.
            if (++f.seen == f.nth) {
                errno = f.err;
                return true;
            }
        }
        return false;
    }

    std::mutex mu_;
    std::vector<Fault> faults_;
    std::map<Step, int> calls_;
    std::map<int, std::string> fdPath_;
    std::vector<std::string> trace_;
    bool shortWrites_ = false;
};

}  // namespace testutil
