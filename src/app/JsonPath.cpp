/*
 * Walks a parsed JSON text along a dotted path, one key or array index at a time, and gives
 * nothing when the text does not parse or a step leads nowhere.
 */
#include "app/JsonPath.h"

#include <charconv>

#include "platform/Json.h"

namespace app {

std::optional<std::string> JsonLookup(std::string_view json, std::string_view dottedPath) {
    auto root = platform::Json::Parse(json);
    if (!root) return std::nullopt;
    const platform::Json* at = &*root;
    size_t start = 0;
    // After the last key start is one past the size: "restorent.0" is 11 long and start goes 0,
    // 10, 12. With <= an empty last key is still looked up.
    while (at && start <= dottedPath.size()) {
        size_t dot = dottedPath.find('.', start);
        if (dot == std::string_view::npos) dot = dottedPath.size();
        const std::string_view key = dottedPath.substr(start, dot - start);
        if (at->IsObject()) {
            at = at->Find(key);
        } else if (at->IsArray()) {
            size_t index = 0;
            auto r = std::from_chars(key.data(), key.data() + key.size(), index);
            // The whole key must be a number in range, so "1a" and "-1" find nothing.
            at = (r.ec == std::errc() && r.ptr == key.data() + key.size() && index < at->items().size())
                     ? &at->items()[index]
                     : nullptr;
        } else {
            at = nullptr;
        }
        start = dot + 1;
    }
    if (!at) return std::nullopt;
    if (at->IsBool()) return std::string(*at->ToBool() ? "true" : "false");
    if (at->IsNumber() || at->IsString()) return at->text();
    return at->Dump();
}

}  // namespace app
