#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonUtf8.h"

namespace game {

// Outcome of reading a document: why and where it was rejected, and the field path that was being read.
struct DecodeResult {
    bool ok = true;
    std::string reason;
    std::size_t offset = 0;  // byte offset in the input
    std::string path;        // e.g. restorent[1].eprisode[39].targetCoins; empty at the top level

    explicit operator bool() const { return ok; }
    // "expected an integer, found a string at byte 1234 (restorent[0].unlockLevels)".
    std::string Message() const;
};

// A strict single-pass cursor over one JSON document. Every operation returns false once the document
// is rejected; the first failure is kept with its byte offset. Never reads outside the input.
class JsonReader {
public:
    static constexpr std::size_t kMaxInput = std::size_t{16} << 20;
    static constexpr int kMaxDepth = 64;

    explicit JsonReader(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Checks the size and that the top level is an object; EndDocument that nothing but spaces follows.
    bool BeginDocument();
    bool EndDocument();

    // `more` tells whether a member or element follows; the closing bracket is consumed when it is false.
    bool BeginObject(bool& more) { return Open('{', '}', "an object", more); }
    bool ObjectNext(bool& more) { return Next('}', "',' or '}'", more); }
    bool BeginArray(bool& more) { return Open('[', ']', "an array", more); }
    bool ArrayNext(bool& more) { return Next(']', "',' or ']'", more); }

    // A member name and its ':'. The view stays valid until the next key is read.
    bool ReadKey(std::string_view& key);
    // Consumes `"name":` when it is the next key; otherwise leaves the cursor where it was.
    [[gnu::always_inline]] bool TryKey(std::string_view name) {
        SkipSpace();
        const std::size_t n = name.size();
        if (static_cast<std::size_t>(end_ - p_) < n + 3 || p_[0] != '"' || p_[n + 1] != '"' ||
            !SameBytes(p_ + 1, name.data(), n)) {
            return false;
        }
        const char* key = p_;
        p_ += n + 2;
        SkipSpace();
        if (p_ < end_ && *p_ == ':') {
            ++p_;
            return true;
        }
        p_ = key;
        return false;
    }

    bool ReadInt(int& out);
    // Inside an array, with `more` true: takes the elements that are one or two digits followed by
    // ',' or ']' (the way saves list dishes), calling put(value) for each; `more` turns false when
    // ']' was taken. Stops before the first element that needs the full reader.
    template <class Put>
    void ReadSmallIntRun(bool& more, Put&& put) {
        const char* p = p_;
        while (end_ - p >= 3) {
            const unsigned d0 = static_cast<unsigned>(p[0] - '0');
            if (d0 > 9) break;
            unsigned value = d0;
            const char* q = p + 1;
            if (*q != ',' && *q != ']') {
                const unsigned d1 = static_cast<unsigned>(p[1] - '0');
                if (d0 - 1 >= 9 || d1 > 9 || (p[2] != ',' && p[2] != ']')) break;
                value = d0 * 10 + d1;
                ++q;
            }
            put(static_cast<int>(value));
            if (*q == ']') {
                p_ = q + 1;
                --depth_;
                more = false;
                return;
            }
            p = q + 1;
        }
        p_ = p;
    }
    bool ReadFloat(float& out);
    bool ReadBool(bool& out);
    bool ReadString(std::string& out);
    bool SkipValue();  // a value of any kind under a key the record does not have

    // Called on the way out of a failure, innermost first, to name where it happened.
    void AddPathName(std::string_view name);
    void AddPathIndex(std::size_t index);

    DecodeResult TakeResult();

private:
    // Equality of two short byte runs with a few word loads (the length is a constant once inlined).
    [[gnu::always_inline]] static bool SameBytes(const char* a, const char* b, std::size_t n) {
        auto load8 = [](const char* p) {
            std::uint64_t v;
            std::memcpy(&v, p, 8);
            return v;
        };
        auto load4 = [](const char* p) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        };
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 <= n; i += 8) {
                if (load8(a + i) != load8(b + i)) return false;
            }
            return load8(a + n - 8) == load8(b + n - 8);
        }
        if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    [[gnu::always_inline]] void SkipSpace() {
        if (p_<end_&& static_cast<unsigned char>(*p_)> ' ') return;  // compact files have none
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    [[gnu::always_inline]] bool Open(char open, char close, const char* what, bool& more) {
        SkipSpace();
        if (p_ >= end_ || *p_ != open) return FailExpected(what);
        if (++depth_ > kMaxDepth) return Fail(p_, "nesting deeper than 64");
        ++p_;
        SkipSpace();
        more = !(p_ < end_ && *p_ == close);
        if (!more) {
            ++p_;
            --depth_;
        }
        return true;
    }
    [[gnu::always_inline]] bool Next(char close, const char* what, bool& more) {
        SkipSpace();
        if (p_ < end_) {
            if (*p_ == ',') {
                ++p_;
                more = true;
                return true;
            }
            if (*p_ == close) {
                ++p_;
                --depth_;
                more = false;
                return true;
            }
        }
        return FailExpected(what);
    }

    bool ReadStringSlow(const char* start, const char* run, std::string& out);
    // From an opening quote, runs over the bytes that need no decoding; true when the string ends there.
    bool ScanPlain(const char*& start);
    bool ReadEscape(std::string& out);
    bool ReadHex4(unsigned& out);
    bool ScanNumber(bool& integral);
    bool SkipLiteral();
    bool FailExpected(const char* what);
    bool Fail(const char* at, std::string reason);

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_ = 0;
    bool failed_ = false;
    DecodeResult result_;
    std::vector<std::string> path_;  // innermost first
    std::string keyBuffer_;          // a key that needed unescaping
};

inline bool JsonReader::ScanPlain(const char*& start) {
    start = ++p_;
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const auto* uend = reinterpret_cast<const unsigned char*>(end_);
    while (u < uend && !json_detail::kStringBytes.special[*u]) ++u;
    p_ = reinterpret_cast<const char*>(u);
    return p_ < end_ && *p_ == '"';
}

inline bool JsonReader::ReadKey(std::string_view& key) {
    SkipSpace();
    if (p_ >= end_ || *p_ != '"') return FailExpected("a key");
    const char* start = nullptr;
    if (ScanPlain(start)) {
        key = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
    } else {
        keyBuffer_.clear();
        if (!ReadStringSlow(start, p_, keyBuffer_)) return false;
        key = keyBuffer_;
    }
    SkipSpace();
    if (p_ >= end_ || *p_ != ':') return FailExpected("':'");
    ++p_;
    return true;
}

inline bool JsonReader::ReadInt(int& out) {
    SkipSpace();
    // One or two digits and then a delimiter: most numbers in a save.
    if (end_ - p_ >= 3) {
        auto isDigit = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
        auto ends = [&](char c) { return !isDigit(c) && c != '.' && c != 'e' && c != 'E'; };
        const unsigned d0 = static_cast<unsigned>(p_[0] - '0');
        if (d0 <= 9 && ends(p_[1])) {
            out = static_cast<int>(d0);
            p_ += 1;
            return true;
        }
        const unsigned d1 = static_cast<unsigned>(p_[1] - '0');
        if (d0 - 1 < 9 && d1 <= 9 && ends(p_[2])) {
            out = static_cast<int>(d0 * 10 + d1);
            p_ += 2;
            return true;
        }
    }
    const char* start = p_;
    const bool negative = p_ < end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ >= end_ || static_cast<unsigned>(*p_ - '0') > 9) {
        p_ = start;
        return FailExpected("an integer");
    }
    std::uint64_t value = static_cast<unsigned>(*p_++ - '0');
    if (value == 0) {
        if (p_ < end_ && static_cast<unsigned>(*p_ - '0') <= 9)
            return Fail(start, "invalid number (leading zero)");
    } else {
        while (p_ < end_ && static_cast<unsigned>(*p_ - '0') <= 9) {
            value = value * 10 + static_cast<unsigned>(*p_++ - '0');
            if (value > 0x80000000ull) return Fail(start, "integer out of range");
        }
    }
    if (p_ < end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) {
        return Fail(start, "expected an integer, found a number with a fraction or exponent");
    }
    if (value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return Fail(start, "integer out of range");
    out = negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
    return true;
}

inline bool JsonReader::ReadBool(bool& out) {
    SkipSpace();
    const std::size_t left = static_cast<std::size_t>(end_ - p_);
    if (left >= 4 && p_[0] == 't' && p_[1] == 'r' && p_[2] == 'u' && p_[3] == 'e') {
        p_ += 4;
        out = true;
    } else if (left >= 5 && p_[0] == 'f' && p_[1] == 'a' && p_[2] == 'l' && p_[3] == 's' && p_[4] == 'e') {
        p_ += 5;
        out = false;
    } else {
        return FailExpected("true or false");
    }
    return true;
}

inline bool JsonReader::ReadString(std::string& out) {
    SkipSpace();
    if (p_ >= end_ || *p_ != '"') return FailExpected("a string");
    const char* start = nullptr;
    if (ScanPlain(start)) {
        out.assign(start, p_);
        ++p_;
        return true;
    }
    out.clear();
    return ReadStringSlow(start, p_, out);
}

}  // namespace game
