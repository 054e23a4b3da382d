#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A small JSON value for the platform's own files (prefs, settings, remote config, notifications).
// Numbers keep their literal text, so an int or a float reads back exactly as it was written.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    struct Member;

    Json() = default;
    static Json Bool(bool value);
    static Json Int(int64_t value);
    static Json Float(float value);    // shortest text that reads back as the same float
    static Json Double(double value);  // shortest text that reads back as the same double
    static Json String(std::string value);
    static Json Array();
    static Json Object();

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBool() const { return type_ == Type::Bool; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    // Typed reads; nullopt when the value is of another type or does not fit.
    std::optional<bool> ToBool() const;
    std::optional<int64_t> ToInt64() const;  // integral literals only ("3", not "3.5")
    std::optional<double> ToDouble() const;
    std::optional<float> ToFloat() const;
    std::optional<std::string> ToString() const;
    // The literal of a number or the text of a string; empty for other types.
    const std::string& text() const { return text_; }

    const std::vector<Json>& items() const { return items_; }
    void Push(Json value);

    const std::vector<Member>& members() const { return members_; }
    // Lookups take constant time however many members an object has (a prefs file of 100k keys);
    // members keep the order in which they were first set.
    const Json* Find(std::string_view key) const;
    void Set(std::string key, Json value);  // replaces an existing member of that key
    bool Erase(std::string_view key);

    // Strict parse of one value with nothing but white space around it.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    std::string Dump(bool pretty = false) const;
    // Appends `s` as a quoted JSON string.
    static void AppendQuoted(std::string& out, std::string_view s);

private:
    friend class JsonParser;
    void DumpTo(std::string& out, bool pretty, int depth) const;
    size_t IndexOf(std::string_view key) const;  // npos when absent
    void Reindex();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Small objects are searched in order; from kIndexFrom members on, by this index of members_.
    static constexpr size_t kIndexFrom = 16;
    static constexpr size_t npos = size_t(-1);

    Type type_ = Type::Null;
    bool bool_ = false;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Member> members_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
};

struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace platform
