#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileOps.h"

namespace platform {

struct WriteOptions {
    bool keepBackup = false;  // keep the file being replaced as NAME.bak
};

struct StorageConfig {
    std::string dir;             // empty: DefaultDir()
    FileOps* fileOps = nullptr;  // null: the real file system; not owned, must outlive Shutdown()
    std::chrono::milliseconds flushDelay{2000};  // how long a change may wait for its fsync
};

// The folders of a run. An empty config or state folder is the data folder itself.
struct StorageFolders {
    std::string data, config, state;
};

// The app's private directory. Names are plain file names inside it; anything else is refused.
// A write goes to a temporary file that is renamed over the old one, so a crash leaves the old or the
// new file and never a torn one. The fsync of the files and of the directory follows on a background
// thread within `flushDelay`, or at once in FlushNow() (pause, quit, end of a level).
// Thread-safe; the flusher never holds up a write.
class Storage {
public:
    // Takes the folder's lock for the whole run (until Shutdown) and only then removes temporary files
    // left by a crash. False when the folder cannot be used, or when another game holds it
    // (HeldByAnotherGame; nothing in the folder is touched then).
    static bool Init(StorageConfig config = {});
    // The same with prefs and settings in `folders.config` and logs in `folders.state` (config.dir is
    // `folders.data`).
    static bool Init(StorageConfig config, const StorageFolders& folders);
    static bool HeldByAnotherGame();
    static void Shutdown();  // FlushNow(), then stops the flusher
    static bool IsInitialized();

    // $XDG_DATA_HOME/sizzlora, else ~/.local/share/sizzlora; empty when neither can be found.
    static std::string DefaultDir();
    // $XDG_CONFIG_HOME/sizzlora, else ~/.config/sizzlora; $XDG_STATE_HOME/sizzlora, else
    // ~/.local/state/sizzlora.
    static std::string DefaultConfigDir();
    static std::string DefaultStateDir();
    // The folders of a run: `dataDir` (from --data-dir) alone holds everything when given, else the
    // three default folders.
    static StorageFolders Folders(const std::string& dataDir);

    // Where a name is kept: prefs and the services' settings in the config folder, logs (*.jsonl) in
    // the state folder, the rest (the save above all) in the data folder. A file an older game kept in
    // the data folder is carried over by Init once, never over one the new folder has.
    enum class Place { Data, Config, State };
    static Place PlaceOf(std::string_view name);
    // The value of "--data-dir DIR" or "--data-dir=DIR"; empty when absent.
    static std::string DataDirFromArgs(int argc, const char* const* argv);
    static std::string Dir();

    static bool IsValidName(std::string_view name);
    static std::string FullPath(std::string_view name);  // empty for a refused name

    // The whole file; nullopt when it is missing (not logged) or unreadable (logged). Only a regular
    // file of at most kMaxFileSize is read: a link, a directory, a FIFO or a device is unreadable.
    static std::optional<std::string> Read(std::string_view name);
    static std::optional<std::string> ReadBackup(std::string_view name);
    // False, with the old file untouched and a logged message naming the file, when anything fails,
    // and when `data` is larger than kMaxFileSize (Read would refuse the file).
    // A link at the name is replaced, never followed. On a full disk with `keepBackup`, the backup
    // (an older copy) is removed to make room and the write is tried once more.
    static bool Write(std::string_view name, std::string_view data, WriteOptions options = {});
    // Adds lines to the end of a log-like file of the app's own (never through a link): whole or not
    // at all, and on a line of their own when an earlier crash cut the last line short.
    static bool Append(std::string_view name, std::string_view data);
    // Whether a regular file is at the name (a link does not count).
    static bool Exists(std::string_view name);
    // Whether anything is at the name: a file, a link, a directory, a FIFO.
    static bool ExistsAny(std::string_view name);
    static bool Delete(std::string_view name);  // true when the file is gone afterwards
    static std::vector<std::string> List();     // sorted, without temporary files
    // Renames a bad file to NAME.corrupt-<UTC time stamp> so that it is kept for a look later;
    // returns the new name, empty when the rename failed.
    static std::string MoveAside(std::string_view name, std::string_view reason);

    // A service's settings file: its text, or nullopt when there is none. One that is not a regular
    // file or cannot be read is moved aside like a bad save, so the next start meets it no more.
    static std::optional<std::string> ReadSettings(std::string_view name, std::string_view owner);

    // Syncs every change made so far to the disk; blocks until done. False when something could not
    // be synced (logged; it is tried again at the next flush).
    static bool FlushNow();
    // Syncs the changes that have waited `flushDelay`, as the flusher does; a build without threads
    // has no flusher and calls this from its loop.
    static void FlushDue();

    static std::string BackupName(std::string_view name);
    static constexpr std::string_view kTempPrefix = ".sztmp.";
    static constexpr std::string_view kLockName = ".sizzlora.lock";  // not a name the game may use
    static constexpr size_t kMaxNameLength = 200;
    static constexpr uint64_t kMaxFileSize = uint64_t{16} << 20;  // the largest file Read accepts
};

}  // namespace platform
