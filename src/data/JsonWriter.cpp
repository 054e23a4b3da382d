/*
 * Turns values into JSON text in a buffer that grows ahead of the write cursor cur_. Methods
 * reserve room through Ensure, which calls Grow when short, and then write without further checks.
 * String copies the plain start of a text itself and leaves the rest to EscapedString, while Float
 * sends whole numbers to Int. Values JSON cannot hold are replaced, and exact_ then stays false.
 */
#include "data/JsonWriter.h"

#include <algorithm>
#include <cmath>

#include "data/JsonUtf8.h"
#include "platform/FloatChars.h"

namespace game {

void JsonWriter::Grow(std::size_t n) {
    // Taken before the resize, which may move the buffer and leave cur_ dangling. A null cur_
    // means nothing is written yet.
    const std::size_t used = cur_ ? size() : 0;
    // At least doubling keeps repeated appends cheap: with 250 of 256 bytes used, a request for 11
    // gives 512, not 261.
    const std::size_t want = std::max(used + n, std::max<std::size_t>(2 * buf_.size(), 256));
    buf_.resize(want);
    cur_ = buf_.data() + used;
    limit_ = buf_.data() + buf_.size();
}

void JsonWriter::Float(float value) {
    // JSON has no NaN or infinity; a broken timer value must not make the whole save unreadable.
    if (!std::isfinite(value)) {
        value = 0.0f;
        exact_ = false;
    }
    // Whole numbers (most level times) print as integers; -0 keeps its sign through to_chars.
    if (value >= -16777216.0f && value <= 16777216.0f &&
        value == static_cast<float>(static_cast<int>(value)) && !(value == 0.0f && std::signbit(value))) {
        // 30.0f is written as 30. The range test comes before the cast to int, which is undefined
        // for values that int cannot hold.
        Int(static_cast<int>(value));
        return;
    }
    Ensure(32);
    cur_ = platform::FloatToChars(cur_, cur_ + 32, value).ptr;  // shortest text that reads back exactly
}

void JsonWriter::String(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && !json_detail::kStringBytes.special[p[i]]) ++i;
    // Room for both quotes and the text without escapes; any growth from escaping is reserved by
    // Append and Put.
    Ensure(n + 2);
    *cur_++ = '"';
    std::memcpy(cur_, text.data(), i);
    cur_ += i;
    if (i != n) EscapedString(text, i);
    Put('"');
}

void JsonWriter::EscapedString(std::string_view text, std::size_t from) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    // Bytes from run to q are accepted but not yet copied, so long stretches go out in one Append.
    const auto* run = p + from;
    const auto* q = run;
    while (q < end) {
        const unsigned char c = *q;
        if (!json_detail::kStringBytes.special[c]) {
            ++q;
            continue;
        }
        if (c >= 0x80) {
            const std::size_t len = json_detail::Utf8SequenceLength(q, end);
            if (len != 0) {
                // Valid sequences simply stay part of the pending run.
                q += len;
                continue;
            }
        }
        Append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
        switch (c) {
            case '"':
                Append("\\\"", 2);
                break;
            case '\\':
                Append("\\\\", 2);
                break;
            case '\n':
                Append("\\n", 2);
                break;
            case '\r':
                Append("\\r", 2);
                break;
            case '\t':
                Append("\\t", 2);
                break;
            case '\b':
                Append("\\b", 2);
                break;
            case '\f':
                Append("\\f", 2);
                break;
            default:
                if (c < 0x20) {
                    const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    Append(esc, 6);
                } else {
                    Append("\xEF\xBF\xBD", 3);  // a stray byte becomes U+FFFD
                    exact_ = false;
                }
        }
        // Moves one byte only, so a cut-off sequence such as E2 82 yields two replacement
        // characters.
        run = ++q;
    }
    Append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(end - run));
}

}  // namespace game
