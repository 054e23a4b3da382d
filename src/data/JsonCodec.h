#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The field walk is a chain of small visitor calls; folding them in lets the compiler see each name as
// a constant, which is most of the codec's speed.
#define GAME_JSON_INLINE __attribute__((always_inline))

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Arrays of ints or enumerations are written in one go.
template <class T>
struct IsNumberVector : std::false_type {};
template <class T>
struct IsNumberVector<std::vector<T>> : std::bool_constant<std::is_same_v<T, int> || std::is_enum_v<T>> {};

template <class T>
char* Write(JsonWriter& w, char* p, const T& value);

template <Record T>
char* WriteRecord(JsonWriter& w, char* p, const T& record) {
    p = w.Room(p, 1);
    *p++ = '{';
    bool first = true;
    T::fields(record, [&](std::string_view name, const auto& field) GAME_JSON_INLINE {
        p = w.Room(p, name.size() + 4);
        if (!first) *p++ = ',';
        first = false;
        p = w.PutKey(p, name);
        p = Write(w, p, field);
    });
    p = w.Room(p, 1);
    *p++ = '}';
    return p;
}

template <class T>
char* Write(JsonWriter& w, char* p, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        p = w.Room(p, 5);
        std::memcpy(p, value ? "true" : "false", 5);  // "true" copies its terminator, then is cut
        return p + (value ? 4 : 5);
    } else if constexpr (std::is_same_v<T, int>) {
        return JsonWriter::PutInt(w.Room(p, 11), value);
    } else if constexpr (std::is_same_v<T, float>) {
        return w.PutFloat(p, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(std::is_same_v<std::underlying_type_t<T>, int>);
        return JsonWriter::PutInt(w.Room(p, 11), static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return w.PutString(p, value);
    } else if constexpr (IsNumberVector<T>::value) {
        p = w.Room(p, value.size() * 12 + 2);
        *p++ = '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) *p++ = ',';
            first = false;
            p = JsonWriter::PutInt(p, static_cast<int>(element));
        }
        *p++ = ']';
        return p;
    } else if constexpr (IsVector<T>::value) {
        p = w.Room(p, 1);
        *p++ = '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) {
                p = w.Room(p, 1);
                *p++ = ',';
            }
            first = false;
            p = Write(w, p, element);
        }
        p = w.Room(p, 1);
        *p++ = ']';
        return p;
    } else {
        static_assert(Record<T>, "a field type the save format does not know");
        return WriteRecord(w, p, value);
    }
}

template <class T>
bool Read(JsonReader& r, T& value);

// Every field of `record` is overwritten: with the file's value, or with its default when the key is
// missing. So a record can be read over an old one, reusing its strings' and arrays' memory.
template <Record T>
struct FieldSet {
    // Counted once at run time: a record holds strings, which not every standard library lets a
    // compiler build at compile time.
    static std::uint64_t All() {
        static const std::uint64_t all = [] {
            int n = 0;
            const T probe{};
            T::fields(probe, [&](std::string_view, const auto&) { ++n; });
            if (n > 64) std::abort();  // the reader tracks the fields in one 64-bit mask
            return n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        }();
        return all;
    }
};

// Puts the default back into every field the file did not have.
template <Record T>
void ResetUnseen(T& record, std::uint64_t seen) {
    [[maybe_unused]] static const T defaults{};
    int i = 0;
    T::fields(record, [&](std::string_view, auto& field) {
        if (!(seen >> i & 1)) {
            int j = 0;
            T::fields(defaults, [&](std::string_view, const auto& value) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>,
                                             std::remove_cvref_t<decltype(field)>>) {
                    if (j == i) field = value;
                }
                return j++ == i;
            });
        }
        ++i;
    });
}

// A key that is not next in field order (or not a field at all): find it by name.
template <Record T>
bool ReadMembersByName(JsonReader& r, T& record, bool more, std::uint64_t& seen) {
    while (more) {
        std::string_view key;
        if (!r.ReadKey(key)) return false;
        enum { kUnknown, kRead, kFailed } status = kUnknown;
        int index = 0;
        T::fields(record, [&](std::string_view name, auto& field) {
            if (name != key) {
                ++index;
                return false;
            }
            status = Read(r, field) ? kRead : kFailed;  // a repeated key: the last value wins
            if (status == kFailed) r.AddPathName(name);
            seen |= std::uint64_t{1} << index;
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

// Files written by Encode have every key in field order, so each field first tries its own key at the
// cursor; the first key out of place hands the rest to the lookup by name.
template <Record T>
bool ReadRecord(JsonReader& r, T& record) {
    bool more = false;
    if (!r.BeginObject(more)) return false;
    bool failed = false;
    int inOrder = 0;
    T::fields(record, [&](std::string_view name, auto& field) GAME_JSON_INLINE {
        if (!more || !r.TryKey(name)) return true;
        if (!Read(r, field)) {
            r.AddPathName(name);
            failed = true;
            return true;
        }
        ++inOrder;
        if (!r.ObjectNext(more)) failed = true;
        return failed;
    });
    if (failed) return false;
    std::uint64_t seen = inOrder == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inOrder) - 1;
    if (more && !ReadMembersByName(r, record, more, seen)) return false;
    if (seen != FieldSet<T>::All()) ResetUnseen(record, seen);
    return true;
}

// Reads over the existing elements and trims or extends to the file's length. An array that has no
// memory yet is collected in a reused buffer first, so that it is allocated once at its final size.
// No record contains an array of its own type, so one buffer per element type is never shared.
template <class T>
bool ReadArray(JsonReader& r, std::vector<T>& value) {
    thread_local std::vector<T> scratch;
    const bool fresh = value.capacity() == 0;
    std::vector<T>& into = fresh ? scratch : value;
    bool more = false;
    if (!r.BeginArray(more)) return false;
    std::size_t n = 0;
    if constexpr (IsNumberVector<std::vector<T>>::value) {
        if (more) {
            r.ReadSmallIntRun(more, [&](int number) GAME_JSON_INLINE {
                if (n == into.size()) into.emplace_back();
                into[n++] = static_cast<T>(number);
            });
        }
    }
    while (more) {
        if (n == into.size()) into.emplace_back();
        if (!Read(r, into[n]) || !r.ArrayNext(more)) {
            r.AddPathIndex(n);
            if (fresh) scratch.clear();
            return false;
        }
        ++n;
    }
    if (fresh) {
        value.assign(std::make_move_iterator(scratch.begin()),
                     std::make_move_iterator(scratch.begin() + static_cast<std::ptrdiff_t>(n)));
        scratch.clear();
    } else {
        value.erase(value.begin() + static_cast<std::ptrdiff_t>(n), value.end());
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
        return ReadArray(r, value);
    } else {
        static_assert(Record<T>, "a field type the save format does not know");
        return ReadRecord(r, value);
    }
}

}  // namespace json_detail

// `exact` tells whether decoding the text gives `record` back (false when a non-finite float or a
// byte that is not UTF-8 had to be written as something else).
// `reuse` lends its memory to the text (a caller that saves often passes its previous text).
template <Record T>
std::string Encode(const T& record, bool& exact, std::string&& reuse = std::string()) {
    thread_local std::size_t lastSize = 0;  // the tree changes little between saves; size the buffer once
    JsonWriter writer(std::move(reuse), lastSize + lastSize / 8 + 64);
    writer.SetAt(json_detail::WriteRecord(writer, writer.At(), record));
    lastSize = writer.size();
    exact = writer.exact();
    return writer.Take();
}

template <Record T>
std::string Encode(const T& record) {
    bool exact = true;
    return Encode(record, exact);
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

// Decodes over `target`, reusing the memory of its strings and arrays (a reload of the same save then
// allocates nothing). On failure `target` holds a mix of old and new values: keep a spare tree for
// this and swap it in only on success.
template <Record T>
DecodeResult DecodeInto(std::string_view text, T& target) {
    JsonReader reader(text);
    if (reader.BeginDocument() && json_detail::ReadRecord(reader, target)) reader.EndDocument();
    return reader.TakeResult();
}

// Whether `text` would decode as a T, without keeping the result.
template <Record T>
DecodeResult Validate(std::string_view text) {
    T scratch;
    return Decode(text, scratch);
}

// Why a decoded save cannot be played, empty when it can: it needs at least `restaurantsNeeded`
// restaurants (and one at least), each with a level. A save that decodes but fails this is as
// unreadable as a torn one. An upgrade that fills in new restaurants asks for one only.
std::string WhyUnplayable(const GameData& save, std::size_t restaurantsNeeded);

extern template std::string Encode<GameData>(const GameData&, bool&, std::string&&);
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
extern template DecodeResult DecodeInto<GameData>(std::string_view, GameData&);

}  // namespace game
