/*
 * Copies the current save into one of the player's folders and brings such a file back as the
 * save. Folders gives the places and SavesIn the candidate names within one. Export encodes the
 * store's data and writes it under a time-stamped name. Import runs Check on the chosen file,
 * keeps a backup through Storage, and only then has GameDataManager replace its data. A failure
 * comes back as a Result with a message for the player.
 */
#include "data/SaveTransfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <utility>

#include "data/GameConstants.h"
#include "data/GameDataManager.h"
#include "data/JsonCodec.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace game {
namespace {

using platform::Log;
using platform::Storage;

// A relative or unset HOME gives an empty string, which IsDir rejects, so Folders then offers no
// home folder.
std::string Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "";
}

// stat follows links, so a linked folder counts, unlike a linked save file, which SavesIn and
// ReadRegular refuse.
bool IsDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A line XDG_NAME="$HOME/Folder" or XDG_NAME="/abs/path" of user-dirs.dirs; empty when absent.
std::string UserDir(const std::string& key, const std::string& home) {
    if (const char* set = std::getenv(key.c_str()); set && set[0] == '/') return set;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // An empty line fails the first test, which keeps back() from running on it.
        if (line.rfind(key + "=\"", 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size() + 2, line.size() - key.size() - 3);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// A new file (never over another, never through a link) holding all of `text`, synced.
bool WriteNew(const std::string& path, const std::string& text, int& err) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        err = errno;
        return false;
    }
    std::size_t done = 0;
    // write may take only part of the text, so each pass continues at `done`; a call interrupted
    // by a signal is simply repeated.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == text.size() && ::fsync(fd) == 0;
    // Taken before close and unlink, which can set errno themselves.
    err = errno;
    // close can report a late write error, so the file counts as written only when it succeeds
    // too.
    if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());  // a part-written file is no save
        return false;
    }
    return true;
}

// The file's text when it is a regular file of at most the size the game reads; else a reason.
bool ReadRegular(const std::string& path, std::string& text, std::string& message) {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps the open from waiting on a
    // pipe that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        message = errno == ELOOP ? "THIS IS NOT A FILE" : "THE FILE CANNOT BE READ";
        return false;
    }
    // The open descriptor is examined, not the path, so the file tested is the one read below even
    // if the name is replaced meanwhile.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        message = "THIS IS NOT A FILE";
        ok = false;
    } else if (ok && static_cast<std::uint64_t>(st.st_size) > Storage::kMaxFileSize) {
        message = "THE FILE IS TOO LARGE FOR A SAVE";
        ok = false;
    }
    std::vector<char> buf(1 << 16);  // not on the stack: the wasm builds' stacks are small
    while (ok) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            message = "THE FILE CANNOT BE READ";
            ok = false;
        }
        if (n <= 0) break;
        text.append(buf.data(), static_cast<std::size_t>(n));
        // Checked again while reading, since the file can grow after fstat; the text passes the
        // limit by at most one buffer.
        if (text.size() > Storage::kMaxFileSize) {
            message = "THE FILE IS TOO LARGE FOR A SAVE";
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

std::string SaveName() { return GameConstants::GameDataJsonName + ".json"; }

}  // namespace

std::vector<SaveTransfer::Folder> SaveTransfer::Folders() {
    std::vector<Folder> out;
    const std::string home = Home();
    const std::pair<const char*, const char*> wanted[] = {{"XDG_DOCUMENTS_DIR", "Documents"},
                                                          {"XDG_DOWNLOAD_DIR", "Downloads"}};
    const char* names[] = {"DOCUMENTS", "DOWNLOADS"};
    for (std::size_t i = 0; i < std::size(wanted); ++i) {
        std::string path = UserDir(wanted[i].first, home);
        if (path.empty() && !home.empty()) path = home + "/" + wanted[i].second;
        // A user folder set to the home folder itself is left out, as HOME is added last.
        if (IsDir(path) && path != home) out.push_back({names[i], path});
    }
    if (IsDir(home)) out.push_back({"HOME", home});
    return out;
}

std::vector<std::string> SaveTransfer::SavesIn(const std::string& folder, std::size_t most) {
    std::vector<std::pair<std::time_t, std::string>> found;
    std::vector<std::string> names;
    if (!platform::FileOps::Posix().ListDir(folder, names)) return {};
    for (const std::string& n : names) {
        struct stat st {};
        // Six characters mean at least one before the ending, so .json alone is refused; the
        // length test also keeps size() - 5 from wrapping.
        if (!Storage::IsValidName(n) || n.size() < 6 || n.substr(n.size() - 5) != ".json") continue;
        if (::lstat(Join(folder, n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        found.emplace_back(st.st_mtime, n);
    }
    // Equal times fall back to the name, descending, so the order does not depend on ListDir.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < found.size() && i < most; ++i) out.push_back(found[i].second);
    return out;
}

SaveTransfer::Result SaveTransfer::Export(const std::string& folder) {
    Result r;
    GameDataManager* store = GameDataManager::Instance();
    if (!store) {
        r.message = "THE SAVE CANNOT BE WRITTEN THERE";
        return r;
    }
    const std::string text = Encode(store->data);
    const std::string base = kPrefix + UtcStamp();
    int err = 0;
    // Two exports within one second share a stamp, so the names go on with "-2" up to "-9". An
    // error other than EEXIST ends the loop at once, because a new name would not help in a full
    // or read-only folder.
    for (int i = 1; i <= 9 && !r.ok; ++i) {
        r.file = base + (i > 1 ? "-" + std::to_string(i) : "") + ".json";
        r.ok = WriteNew(Join(folder, r.file), text, err);
        if (!r.ok && err != EEXIST) break;
    }
    if (!r.ok) {
        Log::Error("SaveTransfer: could not write the save to " + Join(folder, r.file) + " (" +
                   std::strerror(err) + ")");
        r.message = "THE SAVE CANNOT BE WRITTEN THERE";
        r.file.clear();
        return r;
    }
    Log::Info("SaveTransfer: the save was written to " + Join(folder, r.file));
    r.message = "SAVE WRITTEN TO " + r.file;
    return r;
}

SaveTransfer::Result SaveTransfer::Check(const std::string& folder, const std::string& fileName,
                                         GameData& into) {
    Result r;
    r.file = fileName;
    std::string text;
    if (!Storage::IsValidName(fileName)) {
        r.message = "THIS IS NOT A FILE";
    } else if (ReadRegular(Join(folder, fileName), text, r.message)) {
        GameDataManager* store = GameDataManager::Instance();
        std::string why = "the game's store is not running";
        r.ok = store && store->CheckSave(text, into, why);
        if (!r.ok) {
            Log::Warning("SaveTransfer: " + Join(folder, fileName) + " is no save the game can use: " + why);
            r.message = "THIS FILE IS NOT A SAVE THE GAME CAN USE";
        }
    }
    // fstat failing in ReadRegular is the one failure that leaves no message.
    if (!r.ok && r.message.empty()) r.message = "THE FILE CANNOT BE READ";
    return r;
}

SaveTransfer::Result SaveTransfer::Import(const std::string& folder, const std::string& fileName) {
    GameData imported;
    Result r = Check(folder, fileName, imported);
    if (!r.ok) return r;
    // Check set ok for a usable file; from here it must mean that the save was replaced, so an
    // early return reports failure.
    r.ok = false;
    // Not null here: Check passes only when the store exists.
    GameDataManager* store = GameDataManager::Instance();
    // The current save as it is on disk, else as it is in memory (a save that could not be written).
    const std::optional<std::string> onDisk = Storage::Read(SaveName());
    const std::string current = onDisk ? *onDisk : Encode(store->data);
    const std::string backup = SaveName() + ".before-import-" + UtcStamp();
    // The backup comes before the change, so a failed backup leaves the save untouched; if the
    // change fails afterwards, the backup file stays.
    if (!Storage::Write(backup, current)) {
        r.message = "NO BACKUP OF YOUR SAVE COULD BE KEPT: NOTHING CHANGED";
        return r;
    }
    if (!store->Change([&imported](GameData& d) { d = std::move(imported); })) {
        r.message = "YOUR PROGRESS CANNOT BE SAVED RIGHT NOW";
        return r;
    }
    Log::Info("SaveTransfer: the save is now " + Join(folder, fileName) + "; the one before is kept as " +
              backup);
    r.ok = true;
    r.message = "SAVE LOADED FROM " + fileName;
    return r;
}

}  // namespace game
