/*
 * Moves one cursor, p_, through a JSON text: BeginDocument leaves it on the opening brace, the
 * value methods each take what they read, and EndDocument checks the rest. Strings come here from
 * ReadString and ReadKey at the first byte that is not plain, and ReadStringSlow decodes them with
 * ReadEscape, ReadHex4 and AppendUtf8. A rejection ends in Fail, which records it and returns
 * false, so a caller can pass the false straight up. On the way up AddPathName and AddPathIndex
 * collect the field path, which TakeResult joins last.
 */
#include "data/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/FloatChars.h"

namespace game {

namespace {

// Rough power of ten of a syntactically valid JSON number: below 0 means its magnitude is under 1.
long DecimalMagnitude(const char* p, const char* end) {
    if (p < end && *p == '-') ++p;
    // Counts the digits before the point from the first nonzero one, or, when there are none, goes
    // down by one for each zero after the point: 123 gives 3, 0.5 gives 0, 0.05 gives -1.
    long magnitude = 0;
    bool seenNonZero = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (*p != '0') seenNonZero = true;
        if (seenNonZero) ++magnitude;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (seenNonZero) continue;
            if (*p != '0')
                seenNonZero = true;
            else
                --magnitude;
        }
    }
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-')) ++p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            // Stops growing once it reaches 100000, so a very long exponent cannot overflow; the
            // largest result is 999999.
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    // For 1e-400 this is 1 - 400 = -399, and for 1e400 it is 401.
    return magnitude + exponent;
}

}  // namespace

std::string DecodeResult::Message() const {
    if (ok) return "ok";
    std::string text = reason + " at byte " + std::to_string(offset);
    if (!path.empty()) text += " (" + path + ")";
    return text;
}

bool JsonReader::BeginDocument() {
    // Exactly kMaxInput bytes are still accepted.
    if (static_cast<std::size_t>(end_ - begin_) > kMaxInput)
        return Fail(begin_, "input is larger than 16 MiB");
    // Editors on some systems put a byte-order mark in front; it carries no data.
    if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
        static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF) {
        // Only p_ moves, not begin_, so reported offsets still count these three bytes.
        p_ += 3;
    }
    SkipSpace();
    if (p_ >= end_) return Fail(p_, "empty input");
    // The brace is not consumed, because BeginObject expects to find it.
    if (*p_ == '{') return true;
    const char c = *p_;
    // Judged by the first byte alone, and used only to choose the message; both outcomes are a
    // rejection.
    const bool jsonValue =
        c == '[' || c == '"' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
    return Fail(p_, jsonValue ? "top level is not an object" : "not JSON");
}

bool JsonReader::EndDocument() {
    // SkipSpace passes only the four JSON space characters, so even a zero byte after the object
    // is rejected.
    SkipSpace();
    if (p_ != end_) return Fail(p_, "trailing characters after the top-level object");
    return true;
}

bool JsonReader::ReadFloat(float& out) {
    SkipSpace();
    const char* start = p_;
    bool integral = false;
    // ScanNumber fixes the end of the number by JSON rules first; the conversions below must then
    // consume exactly the bytes from start to p_.
    if (!ScanNumber(integral)) return false;
    const auto res = platform::FloatFromChars(start, p_, out);
    if (res.ec == std::errc() && res.ptr == p_) return true;
    // Beyond float precision: a value too small reads as the nearest float (0 or a subnormal).
    double wide = 0.0;
    const auto wideRes = platform::FloatFromChars(start, p_, wide);
    // The limit has to be checked before the cast, since converting a double outside the float
    // range is undefined. 1e-50 passes and becomes 0, while 1e39 does not and is rejected below.
    if (wideRes.ec == std::errc() && std::fabs(wide) <= std::numeric_limits<float>::max()) {
        out = static_cast<float>(wide);
        return true;
    }
    // The range error is the same for huge and tiny numbers, so the digits decide: 1e-400 reads as
    // 0, 1e400 is rejected.
    if (wideRes.ec == std::errc::result_out_of_range && DecimalMagnitude(start, p_) < 0) {
        out = 0.0f;
        return true;
    }
    return Fail(start, "number out of float range");
}

// Checks JSON number syntax at p_ and moves past it.
bool JsonReader::ScanNumber(bool& integral) {
    const char* start = p_;
    auto digit = [this] { return p_ < end_ && static_cast<unsigned>(*p_ - '0') <= 9; };
    if (p_ < end_ && *p_ == '-') ++p_;
    if (!digit()) {
        // Going back over a lone minus sign makes the error point at the start of the value.
        p_ = start;
        return FailExpected("a number");
    }
    if (*p_ == '0') {
        ++p_;
        // A zero must stand alone before the point or exponent: 0.5 and 0e1 pass, 05 does not.
        if (digit()) return Fail(start, "invalid number (leading zero)");
    } else {
        while (digit()) ++p_;
    }
    integral = true;
    if (p_ < end_ && *p_ == '.') {
        integral = false;
        ++p_;
        if (!digit()) return Fail(p_, "invalid number (no digit after '.')");
        while (digit()) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        integral = false;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (!digit()) return Fail(p_, "invalid number (no digit in exponent)");
        while (digit()) ++p_;
    }
    return true;
}

// Appends to `out`, so the caller clears it first. `start` is the first byte after the quote and
// `run` is where the plain bytes ended. Each turn of the loop handles one special byte or
// sequence, then copies the plain run after it, so the next turn begins at another special byte or
// at the end of the input.
bool JsonReader::ReadStringSlow(const char* start, const char* run, std::string& out) {
    out.append(start, run);  // the plain run before the first byte that needs care
    p_ = run;
    const auto* uend = reinterpret_cast<const unsigned char*>(end_);
    while (true) {
        if (p_ >= end_) return Fail(p_, "unexpected end of input inside a string");
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c == '\\') {
            if (!ReadEscape(out)) return false;
        } else if (c < 0x20) {
            return Fail(p_, "control character inside a string");
        } else if (c >= 0x80) {
            const auto* u = reinterpret_cast<const unsigned char*>(p_);
            const std::size_t len = json_detail::Utf8SequenceLength(u, uend);
            if (len == 0) return Fail(p_, "invalid UTF-8 inside a string");
            // A valid sequence is copied unchanged; len is at least 2 here, so the loop moves on.
            out.append(p_, len);
            p_ += len;
        }
        const char* plain = p_;
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        while (u < uend && !json_detail::kStringBytes.special[*u]) ++u;
        p_ = reinterpret_cast<const char*>(u);
        out.append(plain, p_);
    }
}

// Expects p_ on the first of the four digits and moves it only on success. Each digit shifts the
// earlier ones up by four bits, so 00e9 gives 0xE9.
bool JsonReader::ReadHex4(unsigned& out) {
    if (end_ - p_ < 4) return Fail(p_, "unexpected end of input inside a \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p_[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return Fail(p_, "invalid \\u escape");
        out = out << 4 | d;
    }
    p_ += 4;
    return true;
}

// Writes one to four bytes, the lead byte carrying the top bits and each later byte six more:
// 0x20AC becomes E2 82 AC. Surrogates are not checked here; ReadEscape has already rejected or
// combined them.
static void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool JsonReader::ReadEscape(std::string& out) {
    // Kept because p_ moves on before the escape is checked, while these errors should point at
    // the backslash.
    const char* at = p_;
    if (end_ - p_ < 2) return Fail(p_, "unexpected end of input inside a string");
    const char c = p_[1];
    p_ += 2;
    switch (c) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return Fail(at, "invalid escape inside a string");
    }
    unsigned cp;
    if (!ReadHex4(cp)) return false;
    // A low half may only follow a high one, so it cannot come first.
    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail(at, "unpaired UTF-16 surrogate in a \\u escape");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        unsigned low;
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            return Fail(at, "unpaired UTF-16 surrogate in a \\u escape");
        p_ += 2;
        if (!ReadHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return Fail(at, "unpaired UTF-16 surrogate in a \\u escape");
        // Each half carries ten bits above an offset of 0x10000: D83D and DE00 give 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. The largest pair gives 0x10FFFF, which still fits four UTF-8
        // bytes.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
}

bool JsonReader::SkipLiteral() {
    const std::size_t left = static_cast<std::size_t>(end_ - p_);
    for (std::string_view word :
         {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
        // Compares only the word itself. In "truex" the x stays behind, and the following
        // ObjectNext, ArrayNext or EndDocument rejects it.
        if (left >= word.size() && std::string_view(p_, word.size()) == word) {
            p_ += word.size();
            return true;
        }
    }
    return FailExpected("a value");
}

// Skipped values are checked as strictly as wanted ones, so an unknown key cannot hide broken
// JSON. The method calls itself for nested values, and the depth limit in Open bounds that
// recursion.
bool JsonReader::SkipValue() {
    SkipSpace();
    if (p_ >= end_) return FailExpected("a value");
    bool more = false;
    switch (*p_) {
        case '{':
            if (!BeginObject(more)) return false;
            while (more) {
                std::string_view key;
                if (!ReadKey(key) || !SkipValue() || !ObjectNext(more)) return false;
            }
            return true;
        case '[':
            if (!BeginArray(more)) return false;
            while (more) {
                if (!SkipValue() || !ArrayNext(more)) return false;
            }
            return true;
        case '"': {
            // The text is thrown away, but decoding it is what checks its escapes and UTF-8.
            std::string scratch;
            return ReadString(scratch);
        }
        case 't':
        case 'f':
        case 'n':
            return SkipLiteral();
        // Anything else must be a number; ScanNumber reports the bytes that cannot start one.
        default: {
            bool integral = false;
            return ScanNumber(integral);
        }
    }
}

// The leading dot is the separator once the parts are joined; TakeResult removes the one at the
// very front.
void JsonReader::AddPathName(std::string_view name) {
    std::string& part = path_.emplace_back(1, '.');
    part.append(name);
}

void JsonReader::AddPathIndex(std::size_t index) {
    std::string& part = path_.emplace_back(1, '[');
    part.append(std::to_string(index));
    part.push_back(']');
}

// Describes what stands at p_ by its first byte, so p_ must still be on the offending byte when
// this is called.
bool JsonReader::FailExpected(const char* what) {
    if (p_ >= end_) return Fail(p_, std::string("unexpected end of input (expected ") + what + ")");
    const char c = *p_;
    const char* found = "an unexpected character";
    if (c == '"')
        found = "a string";
    else if (c == '{')
        found = "an object";
    else if (c == '[')
        found = "an array";
    else if (c == 't' || c == 'f')
        found = "a boolean";
    else if (c == 'n')
        found = "null";
    else if (c == '-' || (c >= '0' && c <= '9'))
        found = "a number";
    else if (c == '\0')
        found = "a zero byte";
    return Fail(p_, std::string("expected ") + what + ", found " + found);
}

bool JsonReader::Fail(const char* at, std::string reason) {
    // Later calls change nothing, so the reported cause is the first one. `at` has to lie within
    // the input for the offset to make sense.
    if (!failed_) {
        failed_ = true;
        result_.ok = false;
        result_.reason = std::move(reason);
        result_.offset = static_cast<std::size_t>(at - begin_);
    }
    return false;
}

// Call it once, after the path parts are added, as it moves the result out.
DecodeResult JsonReader::TakeResult() {
    if (!result_.ok) {
        std::string path;
        // Parts were added innermost first, so ".coins", "[2]", ".levels" are joined backwards
        // into "levels[2].coins".
        for (auto it = path_.rbegin(); it != path_.rend(); ++it) path += *it;
        if (!path.empty() && path[0] == '.') path.erase(0, 1);
        result_.path = std::move(path);
    }
    return std::move(result_);
}

}  // namespace game
