#pragma once
#include <cstddef>

namespace game::json_detail {

// Length of the well-formed UTF-8 sequence starting at p (a lead byte >= 0x80), or 0 when the bytes are
// not one: overlong forms, surrogates and values above U+10FFFF are rejected.
inline std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    auto cont = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(p[1]) || !cont(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
        if (c == 0xED && p[1] > 0x9F) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// Bytes that end a plain run inside a JSON string: quote, backslash, control characters, non-ASCII.
struct StringByteTable {
    bool special[256];
    constexpr StringByteTable() : special() {
        for (int i = 0; i < 256; ++i) special[i] = i < 0x20 || i == '"' || i == '\\' || i >= 0x80;
    }
};
inline constexpr StringByteTable kStringBytes{};

}  // namespace game::json_detail
