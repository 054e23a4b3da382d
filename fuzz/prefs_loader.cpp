// The preference loader on any file text: it never crashes, and the text it writes for what it
// loaded loads back to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEchoToStderr(false);  // every skipped entry is a warning
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using platform::PlayerPrefs;
    if (!PlayerPrefs::LoadText(std::string_view(reinterpret_cast<const char*>(bytes), size))) return 0;
    const std::string once = PlayerPrefs::Text();
    if (!PlayerPrefs::LoadText(once) || PlayerPrefs::Text() != once) {
        std::fprintf(stderr, "prefs round trip broke\n");
        std::abort();
    }
    return 0;
}
