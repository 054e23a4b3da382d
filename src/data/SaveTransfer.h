#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"

namespace game {

// Moving a save to another machine: the save written to a file in one of the player's own folders,
// and a file from there read back in its place. The game picks the folders and makes the file names;
// a name read from a folder is used only when it is a plain file name, and only regular files are
// read (never through a link), so nothing from outside steers a path.
class SaveTransfer {
public:
    // False in the browser: its files live in the page's storage, out of the player's reach.
    static constexpr bool kAvailable =
#if defined(__EMSCRIPTEN__)
        false;
#else
        true;
#endif

    struct Folder {
        std::string name;  // what the chooser shows: "DOCUMENTS", "DOWNLOADS" or "HOME"
        std::string path;
    };
    // The player's documents and downloads folders ($XDG_DOCUMENTS_DIR, $XDG_DOWNLOAD_DIR, else
    // ~/.config/user-dirs.dirs, else ~/Documents and ~/Downloads) that exist, then the home folder.
    static std::vector<Folder> Folders();

    // The *.json regular files of `folder`, newest first, at most `most`.
    static std::vector<std::string> SavesIn(const std::string& folder, std::size_t most = 4);

    struct Result {
        bool ok = false;
        std::string message;  // for the player, English (the catalogue translates it)
        std::string file;     // the file's name (stays as written)
    };
    // Writes the current save to a new file "sizzlora-save-<UTC time>.json" in `folder`.
    static Result Export(const std::string& folder);
    // Reads `fileName` of `folder` and checks it as the game checks its own save at start; `into` is
    // the save it holds when it passes.
    static Result Check(const std::string& folder, const std::string& fileName, GameData& into);
    // Checks the file again, keeps the current save as GameData.json.before-import-<UTC time> in the
    // data folder, then makes the file the save. Nothing changes when any step fails.
    static Result Import(const std::string& folder, const std::string& fileName);

    static constexpr const char* kPrefix = "sizzlora-save-";
};

}  // namespace game
