#include "data/JsonWriter.h"

#include <cmath>

#include "data/JsonUtf8.h"

namespace game {

void JsonWriter::Float(float value) {
    // JSON has no NaN or infinity; a broken timer value must not make the whole save unreadable.
    if (!std::isfinite(value)) value = 0.0f;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back exactly
    out_.append(buf, res.ptr);
}

void JsonWriter::String(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && !json_detail::kStringBytes.special[p[i]]) ++i;
    out_.push_back('"');
    if (i == n) {
        out_.append(text);
    } else {
        out_.append(text.data(), i);
        EscapedString(text, i);
    }
    out_.push_back('"');
}

void JsonWriter::EscapedString(std::string_view text, std::size_t from) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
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
                q += len;
                continue;
            }
        }
        out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(q - run));
        switch (c) {
            case '"': out_.append("\\\"", 2); break;
            case '\\': out_.append("\\\\", 2); break;
            case '\n': out_.append("\\n", 2); break;
            case '\r': out_.append("\\r", 2); break;
            case '\t': out_.append("\\t", 2); break;
            case '\b': out_.append("\\b", 2); break;
            case '\f': out_.append("\\f", 2); break;
            default:
                if (c < 0x20) {
                    const char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    out_.append(esc, 6);
                } else {
                    out_.append("\xEF\xBF\xBD", 3);  // a stray byte becomes U+FFFD
                }
        }
        run = ++q;
    }
    out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(end - run));
}

}  // namespace game
