#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/GameData.h"
#include "data/JsonReader.h"
#include "data/JsonWriter.h"

// The save file's JSON: every record is an object of its fields in order, every field written, numbers
// for enumerations, never null. Reading fills a fresh record: missing keys keep their defaults, unknown
// keys are skipped, arrays take the length in the file, and a repeated key's last value wins.

namespace game {

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void Write(JsonWriter& w, const T& value);

template <Record T>
void WriteRecord(JsonWriter& w, const T& record) {
    w.BeginObject();
    bool first = true;
    T::fields(record, [&](std::string_view name, const auto& field) {
        if (!first) w.Comma();
        first = false;
        w.Key(name);
        Write(w, field);
    });
    w.EndObject();
}

template <class T>
void Write(JsonWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_same_v<T, int>) {
        w.Int(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(std::is_same_v<std::underlying_type_t<T>, int>);
        w.Int(static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        bool first = true;
        for (const auto& element : value) {
            if (!first) w.Comma();
            first = false;
            Write(w, element);
        }
        w.EndArray();
    } else {
        static_assert(Record<T>, "a field type the save format does not know");
        WriteRecord(w, value);
    }
}

template <class T>
bool Read(JsonReader& r, T& value);

template <Record T>
bool ReadRecord(JsonReader& r, T& record) {
    bool more = false;
    if (!r.BeginObject(more)) return false;
    while (more) {
        std::string_view key;
        if (!r.ReadKey(key)) return false;
        enum { kUnknown, kRead, kFailed } status = kUnknown;
        T::fields(record, [&](std::string_view name, auto& field) {
            if (name != key) return false;
            using F = std::remove_reference_t<decltype(field)>;
            if constexpr (Record<F>) field = F{};  // a repeated key replaces the whole record
            status = Read(r, field) ? kRead : kFailed;
            if (status == kFailed) r.AddPathName(name);
            return true;
        });
        if (status == kFailed) return false;
        if (status == kUnknown) {
            const std::string unknown(key);
            if (!r.SkipValue()) {
                r.AddPathName(unknown);
                return false;
            }
        }
        if (!r.ObjectNext(more)) return false;
    }
    return true;
}

template <class T>
bool Read(JsonReader& r, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return r.ReadBool(value);
    } else if constexpr (std::is_same_v<T, int>) {
        return r.ReadInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return r.ReadFloat(value);
    } else if constexpr (std::is_enum_v<T>) {
        // Numbers outside the table are kept: the name lookups answer "" for them.
        int number = 0;
        if (!r.ReadInt(number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return r.ReadString(value);
    } else if constexpr (IsVector<T>::value) {
        value.clear();
        bool more = false;
        if (!r.BeginArray(more)) return false;
        while (more) {
            if (!Read(r, value.emplace_back()) || !r.ArrayNext(more)) {
                r.AddPathIndex(value.size() - 1);
                return false;
            }
        }
        return true;
    } else {
        static_assert(Record<T>, "a field type the save format does not know");
        return ReadRecord(r, value);
    }
}

}  // namespace json_detail

template <Record T>
std::string Encode(const T& record) {
    static std::size_t lastSize = 0;  // the tree changes little between saves; size the buffer once
    JsonWriter writer(lastSize + lastSize / 8 + 64);
    json_detail::WriteRecord(writer, record);
    lastSize = writer.text().size();
    return writer.Take();
}

// On success `out` holds the decoded record; on failure it is left as it was.
template <Record T>
DecodeResult Decode(std::string_view text, T& out) {
    JsonReader reader(text);
    T fresh;
    if (reader.BeginDocument() && json_detail::ReadRecord(reader, fresh) && reader.EndDocument()) {
        out = std::move(fresh);
    }
    return reader.TakeResult();
}

// Whether `text` would decode as a T, without keeping the result.
template <Record T>
DecodeResult Validate(std::string_view text) {
    T scratch;
    return Decode(text, scratch);
}

extern template std::string Encode<GameData>(const GameData&);
extern template std::string Encode<Resturant>(const Resturant&);
extern template std::string Encode<PlayerData>(const PlayerData&);
extern template std::string Encode<Map>(const Map&);
extern template std::string Encode<ShopData>(const ShopData&);
extern template DecodeResult Decode<GameData>(std::string_view, GameData&);
extern template DecodeResult Decode<Resturant>(std::string_view, Resturant&);
extern template DecodeResult Decode<PlayerData>(std::string_view, PlayerData&);
extern template DecodeResult Decode<Map>(std::string_view, Map&);
extern template DecodeResult Decode<ShopData>(std::string_view, ShopData&);

}  // namespace game
