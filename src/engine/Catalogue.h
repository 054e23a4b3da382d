#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The translations of every text the game shows, keyed by its English text. A key stands for every
// text that differs from it only in its numbers: each run of digits is a placeholder {0}, {1}... in
// the order met, so "Serve 12 customers" is found under "Serve {0} customers" and the translation puts
// the numbers back where its own placeholders stand. The languages live in assets/locale/CODE.po.
class Catalogue {
public:
    using Entries = std::unordered_map<std::string, std::string>;

    struct Language {
        const char* code;  // the .po file's name
        const char* name;  // in its own language, for the settings
    };
    // The shipped languages, English first.
    static const std::vector<Language>& Languages();

    // Switches to a shipped language, loading its file; an unknown code or a broken file leaves
    // English on screen (logged). English needs no file.
    static void SetLanguage(std::string_view code);
    static const std::string& language();
    // Grows at every change of language, so drawn texts know to look again.
    static std::uint64_t version();

    // What to show for `english` in the current language: English when there is no translation
    // (logged once per key), when the text has no letters or when the language is English.
    static std::string Translate(std::string_view english);
    // The same for a text made with names that stay as written (a restaurant's, from the save): each
    // name's first place in `english` is keyed {name} (more names: {name1}, {name2}...) and put back
    // where the translation has it.
    static std::string Translate(std::string_view english, const std::vector<std::string>& names);

    // The key of a text and its runs of digits in order.
    static std::string Key(std::string_view english, std::vector<std::string>* numbers = nullptr,
                           const std::vector<std::string>& names = {});
    // `translation` with {N} replaced by numbers[N]; a placeholder without a number stays as written.
    static std::string Fill(std::string_view translation, const std::vector<std::string>& numbers);

    // The msgid/msgstr pairs of a gettext file (no plurals or contexts); entries with an empty msgstr
    // and the header are left out. False with a message naming the line on a syntax error.
    static bool ParsePo(std::string_view text, Entries& out, std::string& error);

    // The shipped language for a locale name ("de_DE.UTF-8", "pt-BR", "fr"); empty when none fits.
    static std::string Match(std::string_view locale);
    // The language to use: `chosen` when it is shipped, else the first of the system's locales (most
    // preferred first) that fits one, else English.
    static std::string Pick(std::string_view chosen, const std::vector<std::string>& systemLocales);
    // LC_ALL, LC_MESSAGES and LANG, those that are set, in that order.
    static std::vector<std::string> EnvironmentLocales();

    // For tests: the entries of the current language, replaced without touching the files.
    static void UseEntries(std::string_view code, Entries entries);
};

}  // namespace engine
