/*
 * Turns JSON text into Json values and back. Json::Parse hands the text to a JsonParser, a
 * recursive-descent parser that moves one cursor, pos_, through the text and builds values with
 * the same factories, Set and Push that callers use. A number travels as its literal text from
 * parse to dump and is converted only when a typed read asks for it. Objects keep their members in
 * a vector, with a hash index of positions beside it once there are enough of them, so Set, Erase
 * and Reindex must keep the two in step.
 */
#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "platform/FloatChars.h"

namespace platform {
namespace {
// Deep nesting in a hostile file must not overflow the stack.
constexpr int kMaxDepth = 256;
}  // namespace

// Stands outside the unnamed namespace because Json names platform::JsonParser as its friend; a
// class of that name inside it would be a different one, with no access to type_ and text_.
class JsonParser {
public:
    explicit JsonParser(std::string_view s) : s_(s) {}

    // Parses one value and then demands the end of the text. On failure the message carries the
    // offset where reading stopped: "[1,]" gives "unexpected character at offset 3", the place of
    // the bracket. On success `error` is left untouched.
    std::optional<Json> Run(std::string* error) {
        SkipSpace();
        Json value;
        if (ParseValue(value, 0)) {
            SkipSpace();
            if (pos_ == s_.size()) return value;
            Fail("unexpected text after the value");
        }
        if (error) *error = error_ + " at offset " + std::to_string(pos_);
        return std::nullopt;
    }

private:
    // Keeps only the first reason. It returns false so that a caller can fail and unwind in one
    // statement; no caller moves pos_ after a failure, so the offset in Run still fits the reason.
    bool Fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    void SkipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // Compares only as many characters as the word has. For "truex" it accepts "true" and leaves
    // the "x" for the caller, which finds no comma, bracket or end there and fails.
    bool Literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return Fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    // Expects white space to be skipped already and picks the parser by the first character.
    // Whatever starts no other kind of value goes to ParseNumber, which reports a stray character.
    bool ParseValue(Json& out, int depth) {
        // The outermost value has depth 0, so 257 arrays inside one another still parse (the
        // innermost at depth 256), while a value inside that last one is refused.
        if (depth > kMaxDepth) return Fail("nested too deeply");
        if (pos_ >= s_.size()) return Fail("unexpected end of text");
        char c = s_[pos_];
        if (c == '{') return ParseObject(out, depth);
        if (c == '[') return ParseArray(out, depth);
        if (c == '"') {
            std::string text;
            if (!ParseString(text)) return false;
            out = Json::String(std::move(text));
            return true;
        }
        if (c == 't' || c == 'f') {
            bool value = c == 't';
            if (!Literal(value ? "true" : "false")) return false;
            out = Json::Bool(value);
            return true;
        }
        if (c == 'n') {
            out = Json();
            return Literal("null");
        }
        return ParseNumber(out);
    }

    bool ParseObject(Json& out, int depth) {
        ++pos_;
        out = Json::Object();
        SkipSpace();
        // The empty object is handled before the loop, since the loop insists on a member. That is
        // also why "{\"a\":1,}" fails: after a comma a name must follow.
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name");
            std::string key;
            if (!ParseString(key)) return false;
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':'");
            ++pos_;
            SkipSpace();
            Json value;
            if (!ParseValue(value, depth + 1)) return false;
            // A repeated name goes through Set as well, so the last value wins but stays at the
            // place of the first: {"a":1,"b":2,"a":3} reads as a=3, b=2.
            out.Set(std::move(key), std::move(value));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool ParseArray(Json& out, int depth) {
        ++pos_;
        out = Json::Array();
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        // Each turn needs a value, so a trailing comma fails here too: ParseValue meets the ']'
        // and passes it to ParseNumber, which rejects it.
        while (true) {
            SkipSpace();
            Json value;
            if (!ParseValue(value, depth + 1)) return false;
            out.Push(std::move(value));
            SkipSpace();
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (pos_ < s_.size() && s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Reads exactly four hex digits, the first being the highest: "00e9" gives 0xE9. The length is
    // checked up front, so the loop can index without further tests.
    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > s_.size()) return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= uint32_t(c - 'A' + 10);
            else
                return Fail("bad \\u escape");
        }
        return true;
    }

    // Writes a code point as one to four UTF-8 bytes, the lead byte holding the top bits and each
    // following byte six more. 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    bool ParseEscape(std::string& out) {
        if (pos_ >= s_.size()) return Fail("unterminated string");
        char e = s_[pos_++];
        switch (e) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return Fail("bad escape");
        }
        uint32_t cp;
        if (!Hex4(cp)) return false;
        // Surrogates are valid only as a high one followed at once by a low one. Encoding one by
        // itself would put invalid UTF-8 into the text.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low;
            if (s_.substr(pos_, 2) != "\\u") return Fail("lone high surrogate");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("lone high surrogate");
            // Each half carries ten bits, counted from 0x10000. D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }

    // Starts on the opening quote and ends just past the closing one, appending the decoded text
    // to `out`. Bytes from 0x80 up are copied as they are, with no check that they form valid
    // UTF-8.
    bool ParseString(std::string& out) {
        ++pos_;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: without it the bytes of a non-ASCII letter
            // would be negative and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
            if (c == '\\') {
                if (!ParseEscape(out)) return false;
            } else {
                out += c;
            }
        }
        return Fail("unterminated string");
    }

    bool Digits() {
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    // Only checks the grammar and moves the cursor; no value is computed, so a number too large
    // for any C++ type still parses and fails later in the typed read. ParseValue has made sure
    // that there is a character at pos_.
    bool ParseNumber(Json& out) {
        size_t start = pos_;
        if (s_[pos_] == '-') ++pos_;
        // A leading zero stands alone. In "01" the number ends after the "0", and the caller then
        // fails on the "1".
        if (pos_ < s_.size() && s_[pos_] == '0') {
            ++pos_;
        } else if (!Digits()) {
            return Fail("unexpected character");
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!Digits()) return Fail("digits expected after '.'");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!Digits()) return Fail("digits expected in exponent");
        }
        out = Json();
        out.type_ = Json::Type::Number;
        out.text_ = std::string(s_.substr(start, pos_ - start));  // kept as written
        return true;
    }

    // A view, so the text must outlive the parser; Parse uses the parser within a single call.
    std::string_view s_;
    // Never passes s_.size(), which keeps the substr calls from throwing.
    size_t pos_ = 0;
    std::string error_;
};

namespace {

// Converts the whole text or nothing. For int64_t, "3.5" stops at the point and "1e2" at the "e",
// so both give nullopt, as does a number outside the range of the type.
template <class T>
std::optional<T> FromChars(const std::string& text) {
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = FloatFromChars(text.data(), text.data() + text.size(), value);
    else
        r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing r.ptr with the end is what turns a partly read number into a failure.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Used for float and double, so that each gets the text for its own precision. Should the buffer
// not suffice, "0" keeps the output valid JSON.
template <class T>
std::string ToChars(T value) {
    char buf[64];
    auto [end, ec] = FloatToChars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Starts a new line with two spaces for each level, so depth 2 gives four.
void Indent(std::string& out, int depth) {
    out += '\n';
    out.append(size_t(depth) * 2, ' ');
}

}  // namespace

Json Json::Bool(bool value) {
    Json j;
    j.type_ = Type::Bool;
    j.bool_ = value;
    return j;
}
// Stored as decimal text, which holds the full int64_t range; going through a double would lose
// digits above 2^53.
Json Json::Int(int64_t value) {
    Json j;
    j.type_ = Type::Number;
    j.text_ = std::to_string(value);
    return j;
}
Json Json::Float(float value) {
    if (!std::isfinite(value)) return Json();  // JSON has no NaN or infinity
    Json j;
    j.type_ = Type::Number;
    j.text_ = ToChars(value);
    return j;
}
Json Json::Double(double value) {
    if (!std::isfinite(value)) return Json();
    Json j;
    j.type_ = Type::Number;
    j.text_ = ToChars(value);
    return j;
}
Json Json::String(std::string value) {
    Json j;
    j.type_ = Type::String;
    j.text_ = std::move(value);
    return j;
}
Json Json::Array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}
Json Json::Object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

std::optional<bool> Json::ToBool() const {
    if (type_ != Type::Bool) return std::nullopt;
    return bool_;
}
// Works on the literal at each call and caches nothing. A value made by Double or parsed from a
// file is read by the same rules as one made by Int.
std::optional<int64_t> Json::ToInt64() const {
    if (type_ != Type::Number) return std::nullopt;
    return FromChars<int64_t>(text_);
}
std::optional<double> Json::ToDouble() const {
    if (type_ != Type::Number) return std::nullopt;
    return FromChars<double>(text_);
}
std::optional<float> Json::ToFloat() const {
    if (type_ != Type::Number) return std::nullopt;
    auto f = FromChars<float>(text_);
    if (f && !std::isfinite(*f)) return std::nullopt;
    return f;
}
std::optional<std::string> Json::ToString() const {
    if (type_ != Type::String) return std::nullopt;
    return text_;
}

// A value of any other type is first replaced by an empty array, so its old content is lost; a
// default Json can therefore be filled without calling Array().
void Json::Push(Json value) {
    if (type_ != Type::Array) *this = Array();
    items_.push_back(std::move(value));
}

// An empty index_ means that it is not in use, and the members are searched in order. Once it
// holds anything it must cover every member, because a miss there is final.
size_t Json::IndexOf(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? npos : it->second;
    }
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i].key == key) return i;
    return npos;
}

// Rebuilds the index from members_. With fewer than kIndexFrom members it stays empty, which sends
// IndexOf back to the search in order.
void Json::Reindex() {
    index_.clear();
    if (members_.size() < kIndexFrom) return;
    index_.reserve(members_.size());
    for (size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].key, i);
}

// The pointer leads into members_, so adding or erasing a member can leave it dangling; use it
// before changing the object.
const Json* Json::Find(std::string_view key) const {
    size_t i = IndexOf(key);
    return i == npos ? nullptr : &members_[i].value;
}

// Replaces a member in place or appends a new one. Like Push, it first discards a value of another
// type.
void Json::Set(std::string key, Json value) {
    if (type_ != Type::Object) *this = Object();
    if (size_t i = IndexOf(key); i != npos) {
        members_[i].value = std::move(value);
        return;
    }
    // Must come before the push: members_.size() is still the position the new member will get,
    // and `key` has not been moved away yet.
    if (!index_.empty()) index_.emplace(key, members_.size());
    members_.push_back({std::move(key), std::move(value)});
    // The 16th member brings the index into being; from then on the line above extends it one
    // member at a time.
    if (index_.empty() && members_.size() >= kIndexFrom) Reindex();
}

bool Json::Erase(std::string_view key) {
    size_t i = IndexOf(key);
    if (i == npos) return false;
    members_.erase(members_.begin() + std::ptrdiff_t(i));
    // Every member after the erased one has moved down by one, so the stored positions are stale.
    // The rebuild makes erasing from a large object linear in its size.
    if (!index_.empty()) Reindex();
    return true;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    return JsonParser(text).Run(error);
}

void Json::AppendQuoted(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        // Unsigned, so that bytes from 0x80 up are not taken for control characters, and so that
        // the shift gives a valid index into `hex`.
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Pretty output ends with a newline, compact output does not. Members come out in their stored
// order, so equal content set in another order gives different text.
std::string Json::Dump(bool pretty) const {
    std::string out;
    DumpTo(out, pretty, 0);
    if (pretty) out += '\n';
    return out;
}

// Appends to one shared string while it recurses. `depth` is the level of this value's closing
// bracket; its contents sit one level deeper.
void Json::DumpTo(std::string& out, bool pretty, int depth) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            return;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            return;
        case Type::Number:
            out += text_;
            return;
        case Type::String:
            AppendQuoted(out, text_);
            return;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                if (pretty) Indent(out, depth + 1);
                items_[i].DumpTo(out, pretty, depth + 1);
            }
            // An empty array stays on one line as [] even in pretty output; the object case below
            // does the same.
            if (pretty && !items_.empty()) Indent(out, depth);
            out += ']';
            return;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                if (pretty) Indent(out, depth + 1);
                AppendQuoted(out, members_[i].key);
                out += pretty ? ": " : ":";
                members_[i].value.DumpTo(out, pretty, depth + 1);
            }
            if (pretty && !members_.empty()) Indent(out, depth);
            out += '}';
            return;
    }
}

}  // namespace platform
