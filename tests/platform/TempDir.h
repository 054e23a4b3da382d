#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace testutil {

// A fresh directory under the system's temp dir, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string base = (std::filesystem::temp_directory_path() / "sizzlora-test-XXXXXX").string();
        std::vector<char> buf(base.begin(), base.end());
        buf.push_back('\0');
        path_ = ::mkdtemp(buf.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry of a directory, temporary files included.
inline std::vector<std::string> RawList(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline bool HasTempFile(const std::string& dir) {
    for (auto& n : RawList(dir))
        if (n.rfind(std::string(platform::Storage::kTempPrefix), 0) == 0) return true;
    return false;
}

// Storage on a private temp dir for one test; the flusher waits an hour so tests sync by FlushNow().
class StorageFixture {
public:
    explicit StorageFixture(platform::FileOps* ops = nullptr) {
        platform::Log::SetEchoToStderr(false);
        platform::Storage::Init({dir.path(), ops, std::chrono::hours(1)});
    }
    ~StorageFixture() {
        platform::Storage::Shutdown();
        platform::Log::SetEchoToStderr(true);
    }
    TempDir dir;
};

}  // namespace testutil
