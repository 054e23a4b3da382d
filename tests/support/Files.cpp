/*
 * Reads, writes and lists files straight through the file system, past the game's Storage, so
 * tests see what is really on disk. HasTempFile searches the sorted names that RawList collects.
 */
#include "support/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Storage.h"

namespace testutil {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> RawList(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool HasTempFile(const std::string& dir) {
    // Searching backwards from position 0 can match only at the start of the name, which makes it
    // a prefix test.
    for (auto& n : RawList(dir))
        if (n.rfind(std::string(platform::Storage::kTempPrefix), 0) == 0) return true;
    return false;
}

bool PutNonFile(NonFile kind, const std::string& path) {
    std::error_code ec;
    switch (kind) {
        case NonFile::Fifo:
            return ::mkfifo(path.c_str(), 0600) == 0;
        case NonFile::DevZeroLink:
            std::filesystem::create_symlink("/dev/zero", path, ec);
            return !ec;
        case NonFile::Directory:
            return std::filesystem::create_directory(path, ec);
    }
    return false;
}

}  // namespace testutil
