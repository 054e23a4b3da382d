#include "platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/AdsServiceLocal.h"
#include "platform/BuildSettings.h"
#include "platform/GamesServiceLocal.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/RemoteConfig.h"
#include "platform/Threads.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A change waiting for its fsync. `content` is kept for a rewrite should the fsync fail.
struct Pending {
    uint64_t gen = 0;
    std::shared_ptr<const std::string> content;
    bool rewrite = false;  // an fsync failed: a second fsync proves nothing, the file is written again
};

struct State {
    // Lock order: syncMu, then ioMu, then mu.
    std::mutex syncMu;  // one sync pass at a time
    std::mutex ioMu;    // one change of the files at a time
    std::mutex mu;      // everything below
    std::condition_variable cv;
    bool initialized = false;
    std::string dir, configDir, stateDir;  // the two others are `dir` itself when one folder holds all
    FileOps* ops = nullptr;
    std::chrono::milliseconds delay{2000};
    std::map<std::string, Pending> dirty;
    std::map<std::string, uint64_t> lastGen;  // newest change of each name
    bool dirDirty = false;
    std::optional<Clock::time_point> dirtySince;
    uint64_t nextGen = 0;
    uint64_t tmpCounter = 0;
    bool stop = false;
    std::thread flusher;
    int lockFd = -1;             // the folder's lock, held from Init to Shutdown
    bool heldByAnother = false;  // the last Init found another game on the folder

    // What the flusher uses must be built first, so that it is destroyed after this.
    State() {
        Log::RemoveSink(-1);
        FileOps::Posix();
    }
    ~State() { StopFlusher(); }  // changes are on disk already; only their fsync may be lost
    void StopFlusher() {
        {
            std::lock_guard lock(mu);
            stop = true;
        }
        cv.notify_all();
        if (flusher.joinable()) flusher.join();
    }
};

State& S() {
    static State s;
    return s;
}

std::string ErrText(int err) { return std::strerror(err); }

std::string Join(const std::string& dir, std::string_view name) {
    std::string p = dir;
    p += '/';
    p += name;
    return p;
}

bool IsTemp(std::string_view name) {
    return name.substr(0, Storage::kTempPrefix.size()) == Storage::kTempPrefix;
}

// The lock is taken on the real file system whatever FileOps a test injects: it is between two
// processes. The kernel lets go of it when the process ends in any way, so a killed game leaves
// nothing that blocks the next one. -1 with errno EWOULDBLOCK when another process holds it.
int LockFolder(const std::string& dir) {
    const std::string path = Join(dir, Storage::kLockName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno == EAGAIN ? EWOULDBLOCK : errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool MakeDirs(FileOps& ops, const std::string& dir) {
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        std::string part = dir.substr(0, pos);
        struct stat st {};
        if (ops.Stat(part, &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            errno = ENOTDIR;
            return false;
        }
        if (ops.Mkdir(part, 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// Writes every byte, retrying short writes and interruptions. Sets errno on failure.
bool WriteAll(FileOps& ops, int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ops.Write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;  // no progress at all: give up rather than spin
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Every open of a name in the directory: a FIFO or a device never blocks it, and a link at the name
// is refused rather than followed. What was opened is then checked to be a regular file.
constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK;

std::string OpenError(std::string_view name, int err) {
    if (err == ELOOP) return "'" + std::string(name) + "' is a symbolic link, which the app does not follow";
    return "'" + std::string(name) + "' (" + ErrText(err) + ")";
}

// A new file at `path` holding `data`; fsynced first when `durable`. Sets errno on failure.
// Made afresh (never through a link or over a stranger's file at the temporary name).
bool WriteNewFile(FileOps& ops, const std::string& dir, const std::string& path, std::string_view data,
                  bool durable) {
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | kNoFollow;
    int fd = ops.Open(path, flags, 0600);
    if (fd < 0 && errno == ENOENT && MakeDirs(ops, dir)) fd = ops.Open(path, flags, 0600);
    if (fd < 0 && errno == EEXIST && ops.Unlink(path) == 0) fd = ops.Open(path, flags, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(ops, fd, data) && (!durable || ops.Fsync(fd) == 0);
    int err = errno;
    if (ops.Close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    errno = err;
    return ok;
}

bool SyncPath(FileOps& ops, const std::string& path, int flags) {
    int fd = ops.Open(path, flags, 0);
    if (fd < 0) return false;
    struct stat st {};
    // A FIFO or a device moved aside under a file's name holds nothing of ours to sync.
    const bool ours = (flags & O_DIRECTORY) || (ops.Fstat(fd, &st) == 0 && S_ISREG(st.st_mode));
    bool ok = !ours || ops.Fsync(fd) == 0;
    int err = errno;
    ops.Close(fd);
    errno = err;
    return ok;
}

std::string NextTempName(std::string_view name) {
    uint64_t n;
    {
        std::lock_guard lock(S().mu);
        n = ++S().tmpCounter;
    }
    std::string t(Storage::kTempPrefix);
    t += name;
    t += '.';
    t += std::to_string(::getpid());
    t += '.';
    t += std::to_string(n);
    return t;
}

void MarkChanged(const std::string& name, std::shared_ptr<const std::string> content, bool exists) {
    State& s = S();
    {
        std::lock_guard lock(s.mu);
        uint64_t gen = ++s.nextGen;
        s.lastGen[name] = gen;
        if (exists)
            s.dirty[name] = Pending{gen, std::move(content)};
        else
            s.dirty.erase(name);
        s.dirDirty = true;
        if (!s.dirtySince) s.dirtySince = Clock::now();
    }
    s.cv.notify_all();
}

// Refuses, with a logged message, anything that is not a plain file name of ours.
bool CheckName(std::string_view name, const char* operation) {
    if (Storage::IsValidName(name)) return true;
    std::string shown;
    for (char c : name.substr(0, 80)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    Log::Error("Storage: refused to " + std::string(operation) + " '" + shown +
               "': not a plain file name of the app's directory");
    return false;
}

struct Snapshot {
    std::string dir, configDir, stateDir;
    FileOps* ops = nullptr;

    // The folder a name lives in.
    const std::string& In(std::string_view name) const {
        switch (Storage::PlaceOf(name)) {
            case Storage::Place::Config:
                return configDir;
            case Storage::Place::State:
                return stateDir;
            case Storage::Place::Data:
                break;
        }
        return dir;
    }
    std::string PathOf(std::string_view name) const { return Join(In(name), name); }
    std::vector<std::string> Dirs() const {
        std::vector<std::string> all{dir};
        for (const std::string* d : {&configDir, &stateDir})
            if (std::find(all.begin(), all.end(), *d) == all.end()) all.push_back(*d);
        return all;
    }
};

Snapshot SnapshotOf(const State& s) { return Snapshot{s.dir, s.configDir, s.stateDir, s.ops}; }

std::optional<Snapshot> Current(const char* operation, std::string_view name) {
    std::lock_guard lock(S().mu);
    if (!S().initialized) {
        Log::Error("Storage: cannot " + std::string(operation) + " '" + std::string(name) +
                   "': the storage is not initialised");
        return std::nullopt;
    }
    return SnapshotOf(S());
}

// Keeps the file about to be replaced as NAME.bak: a hard link where the file system allows it,
// else a copy. Either way the .bak appears by a rename, so it is never torn either.
bool MakeBackup(const Snapshot& snap, const std::string& name) {
    std::string path = snap.PathOf(name);
    std::string bak = Storage::BackupName(name);
    std::string tmp = Join(snap.In(name), NextTempName(bak));
    bool made = snap.ops->Link(path, tmp) == 0;
    std::shared_ptr<const std::string> copy;
    if (!made && errno != ENOENT) {
        auto old = Storage::Read(name);
        if (!old) return false;
        copy = std::make_shared<const std::string>(std::move(*old));
        made = WriteNewFile(*snap.ops, snap.In(name), tmp, *copy, false);
    }
    if (!made) {
        int err = errno;
        snap.ops->Unlink(tmp);
        errno = err;
        return false;
    }
    if (snap.ops->Rename(tmp, snap.PathOf(bak)) != 0) {
        int err = errno;
        snap.ops->Unlink(tmp);
        errno = err;
        return false;
    }
    MarkChanged(bak, std::move(copy), true);
    return true;
}

// A full disk: the backup is the copy of an older save, and the file it backs up is a newer whole
// one, so the backup may go to make room. The file itself is never what is removed.
bool FreeBackupForRoom(const Snapshot& snap, const std::string& name) {
    struct stat st {};
    const std::string bak = Storage::BackupName(name);
    if (snap.ops->Lstat(snap.PathOf(name), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (snap.ops->Lstat(snap.PathOf(bak), &st) != 0 || snap.ops->Unlink(snap.PathOf(bak)) != 0) return false;
    MarkChanged(bak, nullptr, false);
    Log::Warning("Storage: the disk is full; removed '" + bak + "' (a copy of an older '" + name +
                 "') to make room for the new one");
    return true;
}

// After a failed fsync the disk may hold anything; the file is written again in full, durably.
bool Rewrite(const Snapshot& snap, const std::string& name, const Pending& p) {
    std::lock_guard io(S().ioMu);
    {
        std::lock_guard lock(S().mu);
        if (S().lastGen[name] != p.gen) return true;  // changed since: that change gets its own sync
    }
    std::string tmp = Join(snap.In(name), NextTempName(name));
    bool ok = WriteNewFile(*snap.ops, snap.In(name), tmp, *p.content, true) &&
              snap.ops->Rename(tmp, snap.PathOf(name)) == 0 &&
              SyncPath(*snap.ops, snap.In(name), O_RDONLY | O_DIRECTORY);
    if (!ok) {
        int err = errno;
        snap.ops->Unlink(tmp);
        errno = err;
    }
    return ok;
}

void Requeue(const std::string& name, Pending p) {
    p.rewrite = true;
    std::lock_guard lock(S().mu);
    if (S().lastGen[name] == p.gen && !S().dirty.count(name)) S().dirty[name] = std::move(p);
}

bool SyncFile(const Snapshot& snap, const std::string& name, const Pending& p) {
    int err = 0;
    if (!p.rewrite || !p.content) {
        if (SyncPath(*snap.ops, snap.PathOf(name), O_RDONLY | kNoFollow)) return true;
        err = errno;
        // Deleted or moved since (the directory sync covers that), or no longer our file.
        if (err == ENOENT || err == ELOOP) return true;
    }
    if (p.content) {
        if (err)
            Log::Warning("Storage: could not sync '" + name + "' (" + ErrText(err) + "); writing it again");
        if (Rewrite(snap, name, p)) return true;
        err = errno;
    }
    Log::Error("Storage: could not sync '" + name + "' to the disk (" + ErrText(err) +
               "); it will be tried again at the next flush");
    Requeue(name, p);
    return false;
}

// One pass over what is waiting; the caller holds syncMu.
bool SyncPassLocked() {
    State& s = S();
    std::map<std::string, Pending> batch;
    bool dirDirty;
    Snapshot snap;
    {
        std::lock_guard lock(s.mu);
        if (!s.initialized) return true;
        batch.swap(s.dirty);
        dirDirty = s.dirDirty;
        s.dirDirty = false;
        s.dirtySince.reset();
        snap = SnapshotOf(s);
    }
    bool ok = true;
    for (auto& [name, p] : batch) ok = SyncFile(snap, name, p) && ok;
    if (!dirDirty && batch.empty()) return ok;
    for (const std::string& dir : snap.Dirs())
        if (!SyncPath(*snap.ops, dir, O_RDONLY | O_DIRECTORY)) {
            Log::Error("Storage: could not sync the directory " + dir + " (" + ErrText(errno) + ")");
            std::lock_guard lock(s.mu);
            s.dirDirty = true;
            ok = false;
        }
    return ok;
}

bool SyncPass() {
    std::lock_guard sync(S().syncMu);
    return SyncPassLocked();
}

void FlusherLoop() {
    State& s = S();
    std::unique_lock lock(s.mu);
    while (!s.stop) {
        if (!s.dirtySince) {
            s.cv.wait(lock);
            continue;
        }
        auto due = *s.dirtySince + s.delay;
        if (Clock::now() < due) {
            s.cv.wait_until(lock, due);
            continue;
        }
        lock.unlock();
        SyncPass();
        lock.lock();
    }
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? size_t(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// Prefs, settings and logs an older game kept in the data folder move to their own folders, once: a
// name the new folder already has stays where it is, so neither copy is lost or overwritten. The
// number of files moved, so that the folders get synced.
int CarryOver(const Snapshot& places, const std::vector<std::string>& namesInDir) {
    FileOps& ops = *places.ops;
    int moved = 0;
    for (const std::string& n : namesInDir) {
        if (IsTemp(n) || n == Storage::kLockName || places.In(n) == places.dir) continue;
        struct stat st {};
        const std::string from = Join(places.dir, n), to = places.PathOf(n);
        if (ops.Lstat(from, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (ops.Lstat(to, &st) == 0) {
            Log::Warning("Storage: kept '" + n + "' in " + places.dir + ": " + places.In(n) +
                         " has its own already");
            continue;
        }
        bool ok = ops.Rename(from, to) == 0;
        if (!ok && errno == EXDEV) {  // another file system: a whole copy first, then the old one goes
            const std::string tmp = Join(places.In(n), NextTempName(n));
            std::string text;
            std::vector<char> buf(1 << 16);
            const int fd = ops.Open(from, O_RDONLY | kNoFollow, 0);
            ssize_t got = 0;
            while (fd >= 0 && (got = ops.Read(fd, buf.data(), buf.size())) > 0)
                text.append(buf.data(), size_t(got));
            if (fd >= 0) ops.Close(fd);
            ok = fd >= 0 && got == 0 && WriteNewFile(ops, places.In(n), tmp, text, true) &&
                 ops.Rename(tmp, to) == 0 && SyncPath(ops, places.In(n), O_RDONLY | O_DIRECTORY) &&
                 ops.Unlink(from) == 0;
            if (!ok) ops.Unlink(tmp);
        }
        if (ok) {
            ++moved;
            Log::Info("Storage: moved '" + n + "' from " + places.dir + " to " + places.In(n));
        } else {
            Log::Warning("Storage: could not move '" + n + "' to " + places.In(n) + " (" + ErrText(errno) +
                         "); it stays in " + places.dir + ", and the game goes on without it");
        }
    }
    return moved;
}

}  // namespace

bool Storage::Init(StorageConfig config) { return Init(config, {config.dir, {}, {}}); }

bool Storage::Init(StorageConfig config, const StorageFolders& folders) {
    Shutdown();
    config.dir = folders.data;
    auto trimmed = [](std::string d) {
        while (d.size() > 1 && d.back() == '/') d.pop_back();
        return d;
    };
    const std::string dir = trimmed(config.dir.empty() ? DefaultDir() : config.dir);
    if (dir.empty()) {
        Log::Error("Storage: no directory for the app's data (neither XDG_DATA_HOME nor HOME is set)");
        return false;
    }
    const std::string configDir = folders.config.empty() ? dir : trimmed(folders.config);
    const std::string stateDir = folders.state.empty() ? dir : trimmed(folders.state);
    FileOps& ops = config.fileOps ? *config.fileOps : FileOps::Posix();
    {
        std::lock_guard lock(S().mu);
        S().heldByAnother = false;
    }
    for (const std::string& d : {dir, configDir, stateDir})
        if (!MakeDirs(ops, d)) {
            Log::Error("Storage: cannot create the directory " + d + " (" + ErrText(errno) + ")");
            return false;
        }
    // One game per folder: a second one would write over the first one's progress with its own.
    const int lockFd = LockFolder(dir);
    if (lockFd < 0) {
        const bool busy = errno == EWOULDBLOCK;
        if (busy) {
            Log::Error("Storage: another game is running on the data directory " + dir);
        } else {
            Log::Error("Storage: cannot lock the data directory " + dir + " (" + ErrText(errno) + ")");
        }
        std::lock_guard lock(S().mu);
        S().heldByAnother = busy;
        return false;
    }
    const Snapshot places{dir, configDir, stateDir, &ops};
    int removed = 0;
    for (const std::string& d : places.Dirs()) {
        std::vector<std::string> names;
        if (!ops.ListDir(d, names)) {
            Log::Error("Storage: cannot read the directory " + d + " (" + ErrText(errno) + ")");
            ::close(lockFd);
            return false;
        }
        int here = 0;
        // Only under the lock: no other game can be writing these now.
        for (auto& n : names)
            if (IsTemp(n) && ops.Unlink(Join(d, n)) == 0) ++here;
        if (here)
            Log::Info("Storage: removed " + std::to_string(here) + " unfinished temporary file(s) in " + d);
        removed += here;
        if (d == dir) removed += CarryOver(places, names);
    }

    State& s = S();
    std::lock_guard lock(s.mu);
    s.dir = dir;
    s.configDir = configDir;
    s.stateDir = stateDir;
    s.ops = &ops;
    s.delay = config.flushDelay;
    s.dirty.clear();
    s.lastGen.clear();
    s.dirDirty = removed > 0;
    s.dirtySince.reset();
    if (removed) s.dirtySince = Clock::now();
    s.stop = false;
    s.lockFd = lockFd;
    s.initialized = true;
    if (kHasThreads) s.flusher = std::thread(FlusherLoop);
    return true;
}

void Storage::Shutdown() {
    State& s = S();
    {
        std::lock_guard lock(s.mu);
        if (!s.initialized) return;
    }
    FlushNow();
    s.StopFlusher();
    std::lock_guard lock(s.mu);
    if (!s.dirty.empty()) Log::Error("Storage: shut down with changes that never reached the disk");
    s.initialized = false;
    s.dirty.clear();
    if (s.lockFd >= 0) ::close(s.lockFd);  // after the last write: the next game may start now
    s.lockFd = -1;
}

bool Storage::HeldByAnotherGame() {
    std::lock_guard lock(S().mu);
    return S().heldByAnother;
}

bool Storage::IsInitialized() {
    std::lock_guard lock(S().mu);
    return S().initialized;
}

namespace {
std::string XdgDir(const char* variable, const char* underHome) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/sizzlora";  // a relative value is to be ignored
    std::string home = HomeDir();
    if (home.empty()) return {};
    return home + underHome + "/sizzlora";
}
}  // namespace

std::string Storage::DefaultDir() { return XdgDir("XDG_DATA_HOME", "/.local/share"); }
std::string Storage::DefaultConfigDir() { return XdgDir("XDG_CONFIG_HOME", "/.config"); }
std::string Storage::DefaultStateDir() { return XdgDir("XDG_STATE_HOME", "/.local/state"); }

StorageFolders Storage::Folders(const std::string& dataDir) {
    if (!dataDir.empty()) return {dataDir, {}, {}};
    return {DefaultDir(), DefaultConfigDir(), DefaultStateDir()};
}

std::string Storage::DataDirFromArgs(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == flag && i + 1 < argc) return argv[i + 1];
        if (a.size() > flag.size() && a.substr(0, flag.size()) == flag && a[flag.size()] == '=')
            return std::string(a.substr(flag.size() + 1));
    }
    return {};
}

std::string Storage::Dir() {
    std::lock_guard lock(S().mu);
    return S().dir;
}

bool Storage::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    return !IsTemp(name) && name != kLockName;
}

std::string Storage::FullPath(std::string_view name) {
    if (!CheckName(name, "find")) return {};
    std::lock_guard lock(S().mu);
    return SnapshotOf(S()).PathOf(name);
}

Storage::Place Storage::PlaceOf(std::string_view name) {
    // A backup and a file moved aside go where the file they belong to goes.
    if (const auto aside = name.find(".corrupt-"); aside != std::string_view::npos)
        name = name.substr(0, aside);
    constexpr std::string_view bak = ".bak";
    if (name.size() > bak.size() && name.substr(name.size() - bak.size()) == bak)
        name.remove_suffix(bak.size());
    for (std::string_view settings :
         {PlayerPrefs::kFileName, AdsServiceLocal::kSettingsFileName, GamesServiceLocal::kSettingsFileName,
          BuildSettings::kOverrideFileName, RemoteConfig::kOverridesFileName})
        if (name == settings) return Place::Config;
    constexpr std::string_view log = ".jsonl";
    if (name.size() > log.size() && name.substr(name.size() - log.size()) == log) return Place::State;
    return Place::Data;
}

std::string Storage::BackupName(std::string_view name) { return std::string(name) + ".bak"; }

std::optional<std::string> Storage::Read(std::string_view name) {
    if (!CheckName(name, "read")) return std::nullopt;
    auto snap = Current("read", name);
    if (!snap) return std::nullopt;
    // The type is checked on the opened file, so a swap for a link or a FIFO after a look is caught.
    int fd = snap->ops->Open(snap->PathOf(name), O_RDONLY | kNoFollow, 0);
    if (fd < 0) {
        if (errno != ENOENT) Log::Error("Storage: cannot open " + OpenError(name, errno));
        return std::nullopt;
    }
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        Log::Error("Storage: cannot read '" + std::string(name) + "': " + why);
        snap->ops->Close(fd);
        return std::nullopt;
    };
    struct stat st {};
    if (snap->ops->Fstat(fd, &st) != 0) return fail(ErrText(errno));
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
    if (st.st_size < 0 || uint64_t(st.st_size) > kMaxFileSize) return fail(tooLarge);
    // Straight into the string: a 64 KiB stack buffer overflows the smaller stacks of the wasm
    // toolchains. The spare byte shows a file that grew since the stat.
    std::string out(size_t(st.st_size) + 1, '\0');
    size_t used = 0;
    while (true) {
        if (used == out.size()) {
            if (used > kMaxFileSize) return fail(tooLarge);  // grew while being read
            out.resize(std::min<size_t>(used * 2, kMaxFileSize + 1));
        }
        ssize_t n = snap->ops->Read(fd, out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(ErrText(errno));
        if (n == 0) break;
        used += size_t(n);
    }
    if (used > kMaxFileSize) return fail(tooLarge);
    out.resize(used);
    snap->ops->Close(fd);
    return out;
}

std::optional<std::string> Storage::ReadBackup(std::string_view name) {
    if (!CheckName(name, "read the backup of")) return std::nullopt;
    return Read(BackupName(name));
}

bool Storage::Write(std::string_view nameView, std::string_view data, WriteOptions options) {
    if (!CheckName(nameView, "write")) return false;
    std::string name(nameView);
    if (data.size() > kMaxFileSize) {
        // A file the next start would refuse to read is no save: the last good one stays instead.
        Log::Error("Storage: refused to save '" + name + "' of " + std::to_string(data.size()) +
                   " bytes, above the " + std::to_string(kMaxFileSize >> 20) +
                   " MiB the game reads back; the previous file is kept");
        return false;
    }
    std::lock_guard io(S().ioMu);
    auto snap = Current("write", name);
    if (!snap) return false;
    std::string path = snap->PathOf(name);
    std::string tmp = Join(snap->In(name), NextTempName(name));
    auto fail = [&](const char* step) {
        int err = errno;
        snap->ops->Unlink(tmp);
        Log::Error("Storage: could not save '" + name + "' (" + step + ": " + ErrText(err) +
                   "); the previous file is kept");
        return false;
    };
    auto content = std::make_shared<const std::string>(data);
    bool written = WriteNewFile(*snap->ops, snap->In(name), tmp, *content, false);
    if (!written && errno == ENOSPC && options.keepBackup) {
        if (FreeBackupForRoom(*snap, name)) {
            snap->ops->Unlink(tmp);
            written = WriteNewFile(*snap->ops, snap->In(name), tmp, *content, false);
        } else {
            errno = ENOSPC;  // the report names the full disk, not why nothing could be freed
        }
    }
    if (!written) return fail("writing");
    struct stat st {};
    const bool replacesAFile = snap->ops->Lstat(path, &st) == 0 && S_ISREG(st.st_mode);
    if (options.keepBackup && replacesAFile && !MakeBackup(*snap, name))
        Log::Warning("Storage: could not keep the previous '" + name + "' as " + BackupName(name) + " (" +
                     ErrText(errno) + ")");
    if (snap->ops->Rename(tmp, path) != 0) return fail("replacing the old file");
    MarkChanged(name, std::move(content), true);
    return true;
}

bool Storage::Append(std::string_view nameView, std::string_view data) {
    if (!CheckName(nameView, "append to")) return false;
    std::string name(nameView);
    std::lock_guard io(S().ioMu);
    auto snap = Current("append to", name);
    if (!snap) return false;
    FileOps& ops = *snap->ops;
    // Read as well as append: the last byte shows whether the last line is whole.
    int fd = ops.Open(snap->PathOf(name), O_RDWR | O_CREAT | O_APPEND | kNoFollow, 0600);
    if (fd < 0) {
        Log::Error("Storage: could not add to " + OpenError(name, errno));
        return false;
    }
    auto fail = [&](const std::string& why) {
        ops.Close(fd);
        Log::Error("Storage: could not add to '" + name + "': " + why);
        return false;
    };
    struct stat st {};
    if (ops.Fstat(fd, &st) != 0) return fail(ErrText(errno));
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    // A line cut short by a crash or a full disk is closed first, so the new one stands on its own.
    std::string closed;
    char last = '\n';
    if (st.st_size > 0 && ops.Pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
        closed.reserve(data.size() + 1);
        closed += '\n';
        closed += data;
        data = closed;
    }
    if (!WriteAll(ops, fd, data)) {
        const int err = errno;
        // Whole or not at all: what did get written is cut off again.
        if (ops.Ftruncate(fd, st.st_size) != 0)
            Log::Warning("Storage: could not take back a part-written addition to '" + name + "' (" +
                         ErrText(errno) + "); the next addition starts on a new line");
        return fail(ErrText(err));
    }
    if (ops.Close(fd) != 0) {
        Log::Error("Storage: could not add to '" + name + "' (" + ErrText(errno) + ")");
        return false;
    }
    MarkChanged(name, nullptr, true);
    return true;
}

bool Storage::Exists(std::string_view name) {
    if (!CheckName(name, "look for")) return false;
    auto snap = Current("look for", name);
    if (!snap) return false;
    struct stat st {};
    return snap->ops->Lstat(snap->PathOf(name), &st) == 0 && S_ISREG(st.st_mode);
}

bool Storage::ExistsAny(std::string_view name) {
    if (!CheckName(name, "look for")) return false;
    auto snap = Current("look for", name);
    if (!snap) return false;
    struct stat st {};
    return snap->ops->Lstat(snap->PathOf(name), &st) == 0;
}

bool Storage::Delete(std::string_view nameView) {
    if (!CheckName(nameView, "delete")) return false;
    std::string name(nameView);
    std::lock_guard io(S().ioMu);
    auto snap = Current("delete", name);
    if (!snap) return false;
    if (snap->ops->Unlink(snap->PathOf(name)) != 0) {
        if (errno == ENOENT) return true;
        Log::Error("Storage: could not delete '" + name + "' (" + ErrText(errno) + ")");
        return false;
    }
    MarkChanged(name, nullptr, false);
    return true;
}

std::vector<std::string> Storage::List() {
    std::vector<std::string> out;
    auto snap = Current("list", "");
    if (!snap) return out;
    std::vector<std::string> names;
    if (!snap->ops->ListDir(snap->dir, names)) {
        Log::Error("Storage: cannot read the data directory " + snap->dir + " (" + ErrText(errno) + ")");
        return out;
    }
    for (auto& n : names) {
        struct stat st {};
        if (!IsTemp(n) && n != kLockName && snap->ops->Lstat(Join(snap->dir, n), &st) == 0 &&
            S_ISREG(st.st_mode))
            out.push_back(std::move(n));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Storage::MoveAside(std::string_view nameView, std::string_view reason) {
    if (!CheckName(nameView, "move aside")) return {};
    std::string name(nameView);
    std::lock_guard io(S().ioMu);
    auto snap = Current("move aside", name);
    if (!snap) return {};
    std::string base = name + ".corrupt-" + UtcStamp();
    std::string aside = base;
    struct stat st {};
    for (int i = 1; snap->ops->Lstat(snap->PathOf(aside), &st) == 0; ++i)
        aside = base + "-" + std::to_string(i);
    if (snap->ops->Rename(snap->PathOf(name), snap->PathOf(aside)) != 0) {
        Log::Error("Storage: could not move '" + name + "' aside (" + ErrText(errno) +
                   "); reason: " + std::string(reason));
        return {};
    }
    MarkChanged(name, nullptr, false);
    MarkChanged(aside, nullptr, true);
    Log::Warning("Storage: moved '" + name + "' aside to '" + aside + "': " + std::string(reason));
    return aside;
}

std::optional<std::string> Storage::ReadSettings(std::string_view name, std::string_view owner) {
    if (!Exists(name)) {
        if (ExistsAny(name)) MoveAside(name, std::string(owner) + " cannot use it: it is not a regular file");
        return std::nullopt;
    }
    std::optional<std::string> text = Read(name);
    if (!text) MoveAside(name, std::string(owner) + " cannot read it");
    return text;
}

bool Storage::FlushNow() { return SyncPass(); }

void Storage::FlushDue() {
    // After a pass of the flusher's that is under way: on return what was due is on disk either way.
    std::lock_guard sync(S().syncMu);
    {
        std::lock_guard lock(S().mu);
        if (!S().initialized || !S().dirtySince || Clock::now() < *S().dirtySince + S().delay) return;
    }
    SyncPassLocked();
}

}  // namespace platform
