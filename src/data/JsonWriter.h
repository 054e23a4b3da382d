#pragma once
#include <algorithm>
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
    // Writes over the memory of `reuse` (its text is dropped), growing it to `reserve` if smaller.
    JsonWriter(std::string&& reuse, std::size_t reserve) : buf_(std::move(reuse)) {
        buf_.resize(std::max(reserve, buf_.capacity()));
        cur_ = buf_.data();
        limit_ = cur_ + buf_.size();
    }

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
        cur_ = PutInt(cur_, value);
    }
    void Bool(bool value) {
        Ensure(5);
        std::memcpy(cur_, value ? "true" : "false", 5);  // "true" copies its terminator, then is cut
        cur_ += value ? 4 : 5;
    }
    void Float(float value);
    void String(std::string_view text);

    // A cursor held by the caller: writing through a local pointer keeps it in a register, where
    // the member would be reloaded after every byte (a char store may alias it).
    char* At() const { return cur_; }
    void SetAt(char* p) { cur_ = p; }
    [[gnu::always_inline]] char* Room(char* p, std::size_t n) {
        if (static_cast<std::size_t>(limit_ - p) < n) p = GrowFrom(p, n);
        return p;
    }
    [[gnu::always_inline]] char* PutKey(char* p, std::string_view name) {
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p++ = ':';
        return p;
    }
    // Writes `value` at p (room for 11 bytes); most numbers in a save are dish numbers and small counts.
    [[gnu::always_inline]] static char* PutInt(char* p, int value) {
        const auto u = static_cast<unsigned>(value);
        if (u < 10) {
            *p = static_cast<char>('0' + u);
            return p + 1;
        }
        if (u < 100) {
            p[0] = static_cast<char>('0' + u / 10);
            p[1] = static_cast<char>('0' + u % 10);
            return p + 2;
        }
        return std::to_chars(p, p + 11, value).ptr;
    }
    char* PutFloat(char* p, float value) {
        cur_ = p;
        Float(value);
        return cur_;
    }
    char* PutString(char* p, std::string_view text) {
        cur_ = p;
        String(text);
        return cur_;
    }

    // False once something was written differently from the value (a non-finite float, a bad byte).
    bool exact() const { return exact_; }

    std::size_t size() const { return cur_ ? static_cast<std::size_t>(cur_ - buf_.data()) : 0; }
    std::string Take() {
        buf_.resize(size());
        cur_ = limit_ = nullptr;
        return std::move(buf_);
    }

private:
    char* GrowFrom(char* p, std::size_t n) {
        cur_ = p;
        Grow(n);
        return cur_;
    }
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
