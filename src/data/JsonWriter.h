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
    explicit JsonWriter(std::size_t reserve = 0) { Grow(reserve); }

    void BeginObject() { Put('{'); }
    void EndObject() { Put('}'); }
    void BeginArray() { Put('['); }
    void EndArray() { Put(']'); }
    void Comma() { Put(','); }

    // `"name":` for a field name (a plain identifier, never needs escaping).
    [[gnu::always_inline]] void Key(std::string_view name) {
        Ensure(name.size() + 3);
        *cur_++ = '"';
        std::memcpy(cur_, name.data(), name.size());
        cur_ += name.size();
        *cur_++ = '"';
        *cur_++ = ':';
    }

    void Int(int value) {
        Ensure(11);
        cur_ = std::to_chars(cur_, cur_ + 11, value).ptr;
    }
    void Bool(bool value) {
        Ensure(5);
        std::memcpy(cur_, value ? "true" : "false", 5);  // "true" copies its terminator, then is cut
        cur_ += value ? 4 : 5;
    }
    void Float(float value);
    void String(std::string_view text);

    // False once something was written differently from the value (a non-finite float, a bad byte).
    bool exact() const { return exact_; }

    std::size_t size() const { return cur_ ? static_cast<std::size_t>(cur_ - buf_.data()) : 0; }
    std::string Take() {
        buf_.resize(size());
        cur_ = limit_ = nullptr;
        return std::move(buf_);
    }

private:
    void Put(char c) {
        Ensure(1);
        *cur_++ = c;
    }
    void Append(const char* p, std::size_t n) {
        Ensure(n);
        std::memcpy(cur_, p, n);
        cur_ += n;
    }
    void Ensure(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - cur_) < n) Grow(n);
    }
    void Grow(std::size_t n);
    void EscapedString(std::string_view text, std::size_t from);

    std::string buf_;  // written up to cur_; the rest is spare room
    char* cur_ = nullptr;
    char* limit_ = nullptr;
    bool exact_ = true;
};

}  // namespace game
