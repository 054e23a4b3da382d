/*
 * Makes a uniquely named directory and removes it on destruction. An empty path_ marks a failed
 * creation and tells the destructor there is nothing to remove.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace testutil {

TempDir::TempDir(const std::string& tag) {
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        ADD_FAILURE() << "no temp directory: " << ec.message();
        return;
    }
    const std::string pattern = (base / ("sizzlora-" + tag + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) {
        ADD_FAILURE() << "could not make " << pattern << ": " << std::strerror(errno);
        return;
    }
    path_ = buf.data();
}

TempDir::~TempDir() {
    if (path_.empty() || keep_) return;
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testutil
