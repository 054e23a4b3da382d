/*
 * Hands out the app's fixed identity texts; the version is 0.0.0 unless the build defines it.
 */
#include "platform/AppInfo.h"

#ifndef SIZZLORA_VERSION
#define SIZZLORA_VERSION "0.0.0"
#endif

namespace platform {

std::string_view AppInfo::Version() { return SIZZLORA_VERSION; }
std::string_view AppInfo::PackageId() { return "com.sizzlora.game"; }
std::string_view AppInfo::AppName() { return "Sizzlora"; }

}  // namespace platform
