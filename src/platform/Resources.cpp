/*
 * Turns a resource name into a file under the assets directory and reads it whole. LoadText and
 * Exists share Locate, which checks the name and tries the extensions, while AssetsDir picks the
 * directory afresh on each call. The mutex guards the directory set by SetAssetsDir, which wins
 * over the search.
 */
#include "platform/Resources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/Log.h"

#ifndef SIZZLORA_SOURCE_ASSETS_DIR
#define SIZZLORA_SOURCE_ASSETS_DIR "assets"
#endif

namespace platform {
namespace {

std::mutex& Mu() {
    static std::mutex mu;
    return mu;
}
std::string& Override() {
    static std::string dir;
    return dir;
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// readlink adds no terminator, hence the explicit length. /opt/app/bin/game gives /opt/app/bin; an
// empty result makes AssetsDir skip the places near the executable.
std::string ExecutableDir() {
    std::vector<char> buf(4096);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    std::string path(buf.data(), size_t(n));
    return path.substr(0, path.rfind('/'));
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // A NUL would cut the path short at c_str(), so the file opened would not be the one named.
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

// The file a resource name stands for, trying the usual extensions.
std::optional<std::string> Locate(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    std::string base = Resources::AssetsDir() + "/" + std::string(name);
    // GameData finds GameData.json first; GameData.json is tried as GameData.json.json and
    // GameData.json.txt before the name as given.
    for (const char* ext : {".json", ".txt", ""})
        if (IsFile(base + ext)) return base + ext;
    return std::nullopt;
}

}  // namespace

std::string Resources::AssetsDir() {
    {
        std::lock_guard lock(Mu());
        if (!Override().empty()) return Override();
    }
    if (const char* env = std::getenv("SIZZLORA_ASSETS"); env && *env) return env;
    std::string exe = ExecutableDir();
    if (!exe.empty()) {
        for (const char* rel : {"/../assets", "/assets", "/../share/sizzlora/assets"})
            if (IsDir(exe + rel)) return exe + rel;
    }
    return SIZZLORA_SOURCE_ASSETS_DIR;
}

void Resources::SetAssetsDir(std::string dir) {
    std::lock_guard lock(Mu());
    Override() = std::move(dir);
}

bool Resources::Exists(std::string_view name) { return Locate(name).has_value(); }

std::string Resources::LoadText(std::string_view name) {
    // Locate makes the same check; doing it here gives a refused name its own message.
    if (!IsSafeName(name)) {
        Log::Error("Resources: refused the resource name '" + std::string(name) + "'");
        return {};
    }
    auto path = Locate(name);
    if (!path) {
        Log::Error("Resources: no resource '" + std::string(name) + "' in " + AssetsDir());
        return {};
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets failbit on `text`, not badbit on `in`, so it returns an empty string
    // without this error.
    if (in.bad()) {
        Log::Error("Resources: could not read " + *path);
        return {};
    }
    return text.str();
}

}  // namespace platform
