#pragma once
#include <string_view>

namespace platform {

// What the build says about the app itself.
class AppInfo {
public:
    static std::string_view Version();    // the version text of this build
    static std::string_view PackageId();  // "com.sizzlora.game"
    static std::string_view AppName();    // "Sizzlora"
};

}  // namespace platform
