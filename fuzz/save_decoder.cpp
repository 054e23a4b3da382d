// The save decoder on any bytes: it never crashes, and what it accepts encodes to a text that reads
// back to the same tree (decode, encode, decode, encode gives the same text twice). Decoding over a
// tree that already holds a save gives the same result as decoding into a fresh one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data/GameData.h"
#include "data/JsonCodec.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save decoder round trip: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    game::GameData first;
    if (!game::Decode(text, first)) return 0;
    const std::string once = game::Encode(first);
    game::GameData second;
    if (!game::Decode(once, second)) Fail("an encoded save does not decode");
    if (game::Encode(second) != once) Fail("an encoded save decodes to another tree");

    // Over the tree of the last accepted input, as the store reloads: memory is reused, values not.
    static game::GameData reused;
    if (!game::DecodeInto(text, reused)) Fail("a save decodes fresh but not over another tree");
    if (game::Encode(reused) != once) Fail("decoding over another tree leaves old values");
    game::WhyUnplayable(first, 5);
    return 0;
}
