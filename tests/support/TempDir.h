#pragma once
#include <string>

namespace testutil {

// A fresh directory under the system's temp dir, <temp>/sizzlora-<tag>-XXXXXX, removed with
// everything in it at the end unless kept. When it cannot be made the test fails and path() is empty.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Leaves the directory behind (a failed test's files, to look at).
    void Keep() { keep_ = true; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    bool keep_ = false;
};

}  // namespace testutil
