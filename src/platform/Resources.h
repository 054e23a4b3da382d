#pragma once
#include <string>
#include <string_view>

namespace platform {

// The text resources shipped in assets/ (GameData.json, BuildSettings.json).
class Resources {
public:
    // The whole text of NAME.json (or NAME.txt, or NAME as given); empty, with a logged message, when
    // it is missing. Names are relative paths inside assets/ without "..".
    static std::string LoadText(std::string_view name);
    static bool Exists(std::string_view name);

    // SIZZLORA_ASSETS, else <executable dir>/../assets, <executable dir>/assets or, installed,
    // <executable dir>/../share/sizzlora/assets, else the source tree's assets/ this build was made from.
    static std::string AssetsDir();
    static void SetAssetsDir(std::string dir);  // empty: back to the search above
};

}  // namespace platform
