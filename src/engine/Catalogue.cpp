/*
 * Turns the game's English texts into the current language. SetLanguage loads and parses a .po
 * file into a local map and hands it to UseEntries, which alone changes the shared state that
 * Translate reads. Translate reduces a text to a key through Key, looks that key up, then lets
 * Fill put the numbers back and inserts the names last. Whatever fails on the way, a missing file,
 * a syntax error or an absent key, ends in English text and a log line. Match and Pick only choose
 * a language code and touch no state.
 */
#include "engine/Catalogue.h"

#include <cctype>
#include <cstdlib>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace {

// The language on screen and its texts, replaced together by UseEntries. `warned` holds the keys
// already logged as missing, so a text looked up every frame is reported once per language switch.
struct State {
    std::string language = "en";
    Catalogue::Entries entries;
    std::unordered_set<std::string> warned;
    std::uint64_t version = 1;
};
State& Current() {
    static State s;
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text of one quoted string starting at `at` (the opening quote), escapes resolved.
bool Quoted(std::string_view line, std::size_t at, std::string& out, std::string& why) {
    if (at >= line.size() || line[at] != '"') {
        why = "a quoted text was expected";
        return false;
    }
    std::size_t i = at + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        // A backslash as the last character leaves i at the end of the line, so the check after
        // the loop reports an unterminated text.
        if (++i == line.size()) break;
        switch (line[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                why = std::string("unknown escape \\") + line[i];
                return false;
        }
    }
    if (i >= line.size()) {
        why = "the quoted text does not end";
        return false;
    }
    for (++i; i < line.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(line[i]))) {
            why = "text after the closing quote";
            return false;
        }
    return true;
}

// The result is a view into the same characters, which ParsePo relies on to work out offsets
// within a line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

const std::vector<Catalogue::Language>& Catalogue::Languages() {
    // Each code doubles as the file name under locale/. Match compares only the lower-case
    // language part with these codes, so a code with a territory needs a case of its own there, as
    // "pt" has.
    static const std::vector<Language> all{{"en", "English"},
                                           {"de", "Deutsch"},
                                           {"es", "Español"},
                                           {"fr", "Français"},
                                           {"pt_BR", "Português (Brasil)"}};
    return all;
}

void Catalogue::SetLanguage(std::string_view code) {
    Entries entries;
    std::string chosen = "en";
    if (code != "en") {
        bool shipped = false;
        for (const Language& l : Languages()) shipped = shipped || code == l.code;
        if (!shipped) {
            platform::Log::Warning("Catalogue: no language '" + std::string(code) + "'; English is shown");
        } else {
            const std::string name = "locale/" + std::string(code) + ".po";
            std::string error;
            const std::string text = platform::Resources::LoadText(name);
            if (text.empty()) {
                platform::Log::Warning("Catalogue: " + name + " is missing or empty; English is shown");
            } else if (!ParsePo(text, entries, error)) {
                platform::Log::Error("Catalogue: " + name + " is broken (" + error + "); English is shown");
                // ParsePo may have stored entries before it met the broken line; a half-loaded
                // language is not kept.
                entries.clear();
            } else {
                chosen = std::string(code);
            }
        }
    }
    // Every path ends here, so a failed switch also replaces the old language and raises the
    // version.
    UseEntries(chosen, std::move(entries));
}

void Catalogue::UseEntries(std::string_view code, Entries entries) {
    State& s = Current();
    s.language = std::string(code);
    s.entries = std::move(entries);
    s.warned.clear();
    // Raised even when the same language is set again, since its entries may differ.
    ++s.version;
}

const std::string& Catalogue::language() { return Current().language; }
std::uint64_t Catalogue::version() { return Current().version; }

// With names {"Bar 7"}, "Bar 7 earned 50" becomes "{name} earned {0}" and only "50" goes to
// `numbers`. Digits are kept as text, so leading zeros survive.
std::string Catalogue::Key(std::string_view english, std::vector<std::string>* numbers,
                           const std::vector<std::string>& names) {
    // Where each name stands, so its digits are no number.
    std::vector<std::pair<std::size_t, std::size_t>> at(names.size(), {std::string_view::npos, 0});
    // Each search starts behind the previous name found, so places never overlap and names must be
    // given in their order of appearance. An empty or missing name keeps npos, which no index
    // reaches.
    for (std::size_t n = 0, from = 0; n < names.size(); ++n) {
        const std::size_t p = names[n].empty() ? std::string_view::npos : english.find(names[n], from);
        if (p == std::string_view::npos) continue;
        at[n] = {p, names[n].size()};
        from = p + names[n].size();
    }
    std::string key;
    int count = 0;
    for (std::size_t i = 0; i < english.size();) {
        bool named = false;
        for (std::size_t n = 0; n < at.size() && !named; ++n)
            if (at[n].first == i) {
                key += n == 0 ? std::string("{name}") : "{name" + std::to_string(n) + "}";
                i += at[n].second;
                named = true;
            }
        if (named) continue;
        if (!IsDigit(english[i])) {
            key += english[i++];
            continue;
        }
        const std::size_t from = i;
        while (i < english.size() && IsDigit(english[i])) ++i;
        if (numbers) numbers->emplace_back(english.substr(from, i - from));
        key += '{' + std::to_string(count++) + '}';
    }
    return key;
}

// Placeholders may come in another order than in English: "{1}/{0}" with {"3", "10"} gives "10/3".
// A mark such as {name} holds no digits and passes through for Translate to replace.
std::string Catalogue::Fill(std::string_view translation, const std::vector<std::string>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        if (translation[i] == '{') {
            std::size_t j = i + 1;
            while (j < translation.size() && IsDigit(translation[j])) ++j;
            if (j > i + 1 && j < translation.size() && translation[j] == '}') {
                const std::size_t n =
                    std::strtoul(std::string(translation.substr(i + 1, j - i - 1)).c_str(), nullptr, 10);
                if (n < numbers.size()) {
                    out += numbers[n];
                    // Moves to the closing brace; the loop's own step then passes it.
                    i = j;
                    continue;
                }
            }
        }
        out += translation[i];
    }
    return out;
}

std::string Catalogue::Translate(std::string_view english) { return Translate(english, {}); }

std::string Catalogue::Translate(std::string_view english, const std::vector<std::string>& names) {
    State& s = Current();
    if (s.language == "en") return std::string(english);
    bool letters = false;
    // A byte with the high bit set belongs to a non-ASCII UTF-8 character and counts as a letter.
    // Texts like "12:30" return here, without a lookup or a warning.
    for (char c : english) letters = letters || std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80);
    if (!letters) return std::string(english);
    std::vector<std::string> numbers;
    const std::string key = Key(english, &numbers, names);
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        if (s.warned.insert(key).second)
            platform::Log::Warning("Catalogue: no " + s.language + " text for \"" + key + "\"");
        return std::string(english);
    }
    // Numbers go in before names, so braces inside a name are never taken for a number's
    // placeholder.
    std::string out = numbers.empty() ? it->second : Fill(it->second, numbers);
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string mark = n == 0 ? std::string("{name}") : "{name" + std::to_string(n) + "}";
        if (const std::size_t p = out.find(mark); p != std::string::npos)
            out.replace(p, mark.size(), names[n]);
    }
    return out;
}

bool Catalogue::ParsePo(std::string_view text, Entries& out, std::string& error) {
    enum class Field { None, Id, Str };
    Field field = Field::None;
    std::string id, str;
    bool haveEntry = false;
    // Stores the entry gathered so far. The header has an empty msgid and is dropped here, as are
    // untranslated texts; a repeated msgid overwrites the earlier one.
    auto finish = [&] {
        if (haveEntry && !id.empty() && !str.empty()) out[id] = str;
        id.clear();
        str.clear();
        haveEntry = false;
        field = Field::None;
    };
    int lineNo = 0;
    std::size_t pos = 0;
    // The last line sets pos to one past the size, which ends the loop even without a final
    // newline.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        // Must come before the msgid and msgstr tests, whose prefixes these keywords share.
        if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0 ||
            line.rfind("msgctxt", 0) == 0)
            return fail("plural forms and contexts are not used");
        if (line.rfind("msgid", 0) == 0) {
            if (field == Field::Id) return fail("msgid without msgstr");
            finish();
            field = Field::Id;
            haveEntry = true;
            // The difference of the two pointers is the offset of the opening quote within the
            // line.
            if (!Quoted(line, Trim(line.substr(5)).data() - line.data(), id, why)) return fail(why);
        } else if (line.rfind("msgstr", 0) == 0) {
            if (field != Field::Id) return fail("msgstr without msgid");
            field = Field::Str;
            if (!Quoted(line, Trim(line.substr(6)).data() - line.data(), str, why)) return fail(why);
        } else if (line.front() == '"') {
            if (field == Field::None) return fail("a text outside an entry");
            if (!Quoted(line, 0, field == Field::Id ? id : str, why)) return fail(why);
        } else {
            return fail("unknown line");
        }
    }
    if (field == Field::Id) {
        error = "the last msgid has no msgstr";
        return false;
    }
    // An entry is otherwise stored when the next msgid arrives, so the last one needs this call.
    finish();
    return true;
}

// Only the language part decides: "de_AT" gives "de", and "C.UTF-8" becomes "c", which fits
// nothing and returns an empty string.
std::string Catalogue::Match(std::string_view locale) {
    // "de_DE.UTF-8@euro" -> language "de", territory "DE"
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t sep = name.find_first_of("_-");
    std::string lang(name.substr(0, sep));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "pt") return "pt_BR";  // the one Portuguese shipped
    for (const Language& l : Languages())
        if (lang == l.code) return lang;
    return {};
}

std::string Catalogue::Pick(std::string_view chosen, const std::vector<std::string>& systemLocales) {
    // The chosen code must match exactly; only system locales go through the looser Match.
    for (const Language& l : Languages())
        if (chosen == l.code) return l.code;
    for (const std::string& locale : systemLocales)
        if (std::string m = Match(locale); !m.empty()) return m;
    return "en";
}

std::vector<std::string> Catalogue::EnvironmentLocales() {
    std::vector<std::string> out;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as unset.
        if (v && *v) out.emplace_back(v);
    }
    return out;
}

}  // namespace engine
