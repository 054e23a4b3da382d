#pragma once
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace game {

// Appends compact JSON tokens to one growing buffer. Everything it writes is accepted by JsonReader:
// floats that are not finite become 0 and text that is not valid UTF-8 has the bad bytes replaced.
class JsonWriter {
public:
    explicit JsonWriter(std::size_t reserve = 0) { out_.reserve(reserve); }

    void BeginObject() { out_.push_back('{'); }
    void EndObject() { out_.push_back('}'); }
    void BeginArray() { out_.push_back('['); }
    void EndArray() { out_.push_back(']'); }
    void Comma() { out_.push_back(','); }

    // `"name":` for a field name (a plain identifier, never needs escaping).
    void Key(std::string_view name) {
        const std::size_t at = out_.size();
        out_.resize(at + name.size() + 3);
        char* p = out_.data() + at;
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p = ':';
    }

    void Int(int value) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, res.ptr);
    }
    void Bool(bool value) { value ? out_.append("true", 4) : out_.append("false", 5); }
    void Float(float value);
    void String(std::string_view text);

    std::string& text() { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void EscapedString(std::string_view text, std::size_t from);

    std::string out_;
};

}  // namespace game
