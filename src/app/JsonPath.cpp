#include "app/JsonPath.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace app {
namespace {

struct Cursor {
    std::string_view s;
    size_t i = 0;
    void Ws() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool Eat(char c) {
        Ws();
        if (i < s.size() && s[i] == c) { ++i; return true; }
        return false;
    }
    // Reads a string token (escapes kept simple: \" \\ \/ and \uXXXX copied through).
    bool String(std::string& out) {
        Ws();
        if (i >= s.size() || s[i] != '"') return false;
        ++i;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\' && i + 1 < s.size()) {
                char e = s[i + 1];
                out += (e == 'n') ? '\n' : (e == 't') ? '\t' : e;
                i += 2;
            } else {
                out += s[i++];
            }
        }
        if (i >= s.size()) return false;
        ++i;
        return true;
    }
    // Skips one value; returns its raw span.
    bool Skip(std::string_view& raw) {
        Ws();
        size_t start = i;
        if (i >= s.size()) return false;
        char c = s[i];
        if (c == '"') {
            std::string tmp;
            if (!String(tmp)) return false;
        } else if (c == '{' || c == '[') {
            int depth = 0;
            bool inStr = false;
            for (; i < s.size(); ++i) {
                char d = s[i];
                if (inStr) {
                    if (d == '\\') ++i;
                    else if (d == '"') inStr = false;
                } else if (d == '"') inStr = true;
                else if (d == '{' || d == '[') ++depth;
                else if (d == '}' || d == ']') {
                    if (--depth == 0) { ++i; break; }
                }
            }
            if (depth != 0) return false;
        } else {
            while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' &&
                   !std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
        }
        raw = s.substr(start, i - start);
        return true;
    }
};

std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::string> JsonLookup(std::string_view json, std::string_view dottedPath) {
    Cursor c{json};
    for (std::string_view key : Split(dottedPath)) {
        c.Ws();
        if (c.i >= json.size()) return std::nullopt;
        if (json[c.i] == '{') {
            ++c.i;
            bool found = false;
            while (!c.Eat('}')) {
                std::string k;
                if (!c.String(k) || !c.Eat(':')) return std::nullopt;
                if (k == key) { found = true; break; }
                std::string_view raw;
                if (!c.Skip(raw)) return std::nullopt;
                c.Eat(',');
            }
            if (!found) return std::nullopt;
        } else if (json[c.i] == '[') {
            ++c.i;
            int index = -1;
            auto r = std::from_chars(key.data(), key.data() + key.size(), index);
            if (r.ec != std::errc() || index < 0) return std::nullopt;
            for (int n = 0; n < index; ++n) {
                std::string_view raw;
                if (!c.Skip(raw) || !c.Eat(',')) return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    c.Ws();
    if (c.i < json.size() && json[c.i] == '"') {
        std::string out;
        if (!c.String(out)) return std::nullopt;
        return out;
    }
    std::string_view raw;
    if (!c.Skip(raw)) return std::nullopt;
    return std::string(raw);
}

}  // namespace app
