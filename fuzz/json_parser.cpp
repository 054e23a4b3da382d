// The platform's JSON value parser on any bytes: it never crashes, and what it accepts dumps to a
// text that parses back to the same value (compact and pretty alike).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using platform::Json;
    auto value = Json::Parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!value) return 0;
    for (bool pretty : {false, true}) {
        const std::string once = value->Dump(pretty);
        auto again = Json::Parse(once);
        if (!again || again->Dump(pretty) != once) {
            std::fprintf(stderr, "json round trip broke (%s)\n", pretty ? "pretty" : "compact");
            std::abort();
        }
    }
    return 0;
}
