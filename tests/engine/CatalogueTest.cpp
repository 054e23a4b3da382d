/*
 * Tests how an English text becomes the text shown in another language. Numbers in the text turn
 * into {0}, {1} and so on, and given names into {name}; the result is the key looked up in the
 * current entries, and the numbers and names are then put into the translation. Entries come
 * straight from UseEntries() or from a .po file that SetLanguage() loads from the assets. Language
 * and assets directory are shared by the whole process, so the fixture resets both after each
 * test. The last test holds the shipped files against their template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/Catalogue.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::Catalogue;

// Back to English and the shipped assets whatever a test did.
struct CatalogueTest : ::testing::Test {
    void TearDown() override {
        platform::Resources::SetAssetsDir("");
        Catalogue::SetLanguage("en");
    }
};

TEST_F(CatalogueTest, LooksUpTextsWithAndWithoutNumbers) {
    // The translations may reorder, repeat or add placeholders. For "Serve 12 customers or earn
    // 300 coins", {0} is 12 and {1} is 300, so a translation that puts {1} first shows 300 first.
    Catalogue::UseEntries("de", {{"PLAY", "SPIELEN"},
                                 {"Serve {0} customers or earn {1} coins", "{1} Münzen oder {0} Gäste"},
                                 {"LEVEL {0}", "LEVEL {0} {0}"},
                                 {"Coins {0} of {1}", "Münzen {0} von {1} {7}"}});
    struct Case {
        const char* english;
        const char* shown;
    } cases[] = {
        {"PLAY", "SPIELEN"},
        {"Serve 12 customers or earn 300 coins",
         "300 Münzen oder 12 Gäste"},  // numbers in the translation's order
        {"LEVEL 7", "LEVEL 7 7"},
        {"Coins 5 of 80", "Münzen 5 von 80 {7}"},  // a placeholder without a number stays as written
        {"1250", "1250"},                          // no letters: nothing to look up
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalogue::Translate(c.english), c.shown) << c.english;
    // A run of digits is one number, so "02:30 and 7" holds three: 02, 30 and 7.
    EXPECT_EQ(Catalogue::Key("02:30 and 7"), "{0}:{1} and {2}");
}

TEST_F(CatalogueTest, NamesInsideATextStayAsWritten) {
    Catalogue::UseEntries("es", {{"{name} SHOP", "TIENDA DE {name}"},
                                 {"{0}. {name}", "{0}. {name}"},
                                 {"{name} AND {name1}", "{name1} Y {name}"}});
    // The caller says which part of the text is a name. CAKE CORNER becomes {name}, the key
    // "{name} SHOP" is found, and the name goes back in untranslated.
    EXPECT_EQ(Catalogue::Translate("CAKE CORNER SHOP", {"CAKE CORNER"}), "TIENDA DE CAKE CORNER");
    // The name's digits are no number, the sign's are.
    EXPECT_EQ(Catalogue::Translate("3. DINER 54", {"DINER 54"}), "3. DINER 54");
    EXPECT_EQ(Catalogue::Key("3. DINER 54", nullptr, {"DINER 54"}), "{0}. {name}");
    // The second name is {name1}. The translation swaps them, so A AND B comes out as B Y A.
    EXPECT_EQ(Catalogue::Translate("A AND B", {"A", "B"}), "B Y A");
    // Captures the log to prove that the key was found. Replacing the second SHOP instead would
    // give "SHOP {name}", which has no entry and would be warned about.
    platform::LogCapture log;
    // A restaurant named SHOP: its first place is the name.
    EXPECT_EQ(Catalogue::Translate("SHOP SHOP", {"SHOP"}), "TIENDA DE SHOP");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CatalogueTest, AMissingKeyShowsEnglishAndWarnsOncePerKey) {
    Catalogue::UseEntries("fr", {{"PLAY", "JOUER"}});
    platform::LogCapture log;
    EXPECT_EQ(Catalogue::Translate("LEVEL 3"), "LEVEL 3");
    EXPECT_EQ(Catalogue::Translate("LEVEL 4"), "LEVEL 4");  // the same key
    EXPECT_EQ(Catalogue::Translate("SHOP"), "SHOP");
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("Catalogue: no fr text") != std::string::npos;
    // Three lookups failed but with two keys: LEVEL 3 and LEVEL 4 share "LEVEL {0}", and SHOP is
    // the other.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("\"LEVEL {0}\""));
    Catalogue::UseEntries("en", {});
    EXPECT_EQ(Catalogue::Translate("SHOP"), "SHOP");  // English looks nothing up
}

TEST_F(CatalogueTest, ParsesEscapesContinuationsAndSkipsTheHeaderAndEmptyEntries) {
    // A raw string, so the backslashes reach the parser as they would from a file and it is the
    // parser that has to resolve them.
    const char* po = R"(# a comment
msgid ""
msgstr ""
"Language: de\n"

msgid "SAY \"HI\"\nTWICE"
msgstr "SAG \"HALLO\"\n"
"ZWEIMAL \\ \tENDE"

#, fuzzy
msgid "UNTRANSLATED"
msgstr ""
)";
    Catalogue::Entries e;
    std::string error;
    ASSERT_TRUE(Catalogue::ParsePo(po, e, error)) << error;
    // Of three entries one remains: the empty msgid is the header, and an empty msgstr counts as
    // not translated. Leaving it out lets the lookup fall back to English instead of showing
    // nothing.
    ASSERT_EQ(e.size(), 1u);
    // Continued lines are joined without a separator. The line break before ZWEIMAL comes from the
    // \n escape, not from the end of the line in the file.
    EXPECT_EQ(e.at("SAY \"HI\"\nTWICE"), "SAG \"HALLO\"\nZWEIMAL \\ \tENDE");
}

TEST_F(CatalogueTest, ABrokenFileIsReportedByLine) {
    // The line named is the one where the parser notices the trouble: a msgid without its msgstr
    // is reported at the next msgid. At the end of the text there is no such line, so that message
    // carries no number.
    struct Case {
        const char* po;
        const char* error;
    } cases[] = {
        {"msgid \"A\"\nmsgstr \"B", "line 2: the quoted text does not end"},
        {"msgid \"A\"\nmsgstr \"\\q\"", "line 2: unknown escape \\q"},
        {"msgstr \"B\"", "line 1: msgstr without msgid"},
        {"msgid \"A\"\nmsgid \"B\"\nmsgstr \"C\"", "line 2: msgid without msgstr"},
        {"msgid \"A\"\nmsgid_plural \"As\"\nmsgstr[0] \"B\"",
         "line 2: plural forms and contexts are not used"},
        {"msgid \"A\"", "the last msgid has no msgstr"},
        {"hello", "line 1: unknown line"},
        {"msgid \"A\" x\nmsgstr \"B\"", "line 1: text after the closing quote"},
    };
    for (const Case& c : cases) {
        Catalogue::Entries e;
        std::string error;
        EXPECT_FALSE(Catalogue::ParsePo(c.po, e, error)) << c.po;
        EXPECT_EQ(error, c.error) << c.po;
    }
}

TEST_F(CatalogueTest, ABrokenOrMissingFileIsLoggedAndEnglishStays) {
    testutil::TempDir dir("catalogue");
    std::filesystem::create_directories(dir / "locale");
    // The second line lacks its closing quote. The stream is a temporary, closed at the end of
    // this statement, so the file is complete before SetLanguage() reads it.
    std::ofstream(dir / "locale/de.po") << "msgid \"PLAY\"\nmsgstr \"SPIELEN\n";
    platform::Resources::SetAssetsDir(dir.path());
    platform::LogCapture log;
    const std::uint64_t before = Catalogue::version();
    Catalogue::SetLanguage("de");
    EXPECT_TRUE(log.Contains("locale/de.po is broken (line 2: the quoted text does not end)"));
    // The language falls back along with the texts: language() must not claim "de" while English
    // is shown.
    EXPECT_EQ(Catalogue::language(), "en");
    EXPECT_EQ(Catalogue::Translate("PLAY"), "PLAY");
    Catalogue::SetLanguage("fr");  // no file at all
    EXPECT_EQ(Catalogue::language(), "en");
    // Differs from "fr" above: that language is known but has no file in this directory, while
    // this code is not in the list at all.
    Catalogue::SetLanguage("tlh");
    EXPECT_TRUE(log.Contains("no language 'tlh'"));
    EXPECT_GT(Catalogue::version(), before);
}

TEST_F(CatalogueTest, TheLanguageComesFromTheChoiceElseTheSystem) {
    // Pick() tries the player's choice first, then the system's locales in their order, and ends
    // at "en". Encoding and modifier do not count, and a region the game lacks is passed over for
    // the language: "es_MX.utf8@euro" gives "es".
    struct Case {
        const char* chosen;
        std::vector<std::string> system;
        const char* picked;
    } cases[] = {
        {"", {"de_DE.UTF-8"}, "de"},
        {"", {"C", "fr_CA"}, "fr"},  // a locale the game does not speak is passed over
        {"", {"pt_PT"}, "pt_BR"},    // the one Portuguese shipped
        {"", {"pt-BR"}, "pt_BR"},
        {"", {"es_MX.utf8@euro"}, "es"},
        {"", {"ja_JP", "POSIX"}, "en"},
        {"", {}, "en"},
        {"es", {"de_DE"}, "es"},  // the player's choice wins
        {"xx", {"fr_FR"}, "fr"},  // an unknown choice is no choice
        {"pt_BR", {}, "pt_BR"},
    };
    for (const Case& c : cases) EXPECT_EQ(Catalogue::Pick(c.chosen, c.system), c.picked) << c.chosen;
}

TEST_F(CatalogueTest, ATextShowsTheCurrentLanguageAndKeepsItsEnglish) {
    engine::Text t;
    t.text = "PLAY";
    EXPECT_EQ(t.Shown(), "PLAY");
    Catalogue::UseEntries("es", {{"PLAY", "JUGAR"}, {"Deutsch", "Alemán"}});
    // The same object shows the new language without its text being set again, because the
    // translation is looked up when Shown() is called.
    EXPECT_EQ(t.Shown(), "JUGAR");
    EXPECT_EQ(t.text, "PLAY");
    t.text = "Deutsch";
    // The entry for "Deutsch" exists, so it is this flag alone that keeps the word as written.
    t.translate = false;
    EXPECT_EQ(t.Shown(), "Deutsch");
}

// The shipped files: every text the game shows (the template) in every language, nothing empty, the
// same placeholders, and every character in the bundled fonts' range (checked by the font test).
std::set<std::string> Placeholders(const std::string& s) {
    // A set, because a translation may change the order of placeholders or repeat one: "LEVEL {0}
    // {0}" still matches "LEVEL {0}".
    std::set<std::string> out;
    static const std::regex re(R"(\{(\d+|name\d*)\})");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST_F(CatalogueTest, EveryShippedLanguageIsComplete) {
    Catalogue::Entries templ;
    std::string error;
    // The template's msgstrs are empty, so parse its msgids by filling them in.
    std::string pot = platform::Resources::LoadText("locale/sizzlora.pot");
    ASSERT_FALSE(pot.empty());
    // Matches an empty msgstr followed by a blank line. A header whose msgstr goes on in quoted
    // lines is not matched and stays a header. Without the filling, ParsePo() would drop the
    // entries as untranslated.
    pot = std::regex_replace(pot, std::regex("\nmsgstr \"\"\n\n"), "\nmsgstr \"-\"\n\n");
    ASSERT_TRUE(Catalogue::ParsePo(pot, templ, error)) << error;
    // Guards the loops below: with an empty template they would have nothing to compare and would
    // pass.
    ASSERT_GT(templ.size(), 100u);
    for (const auto& lang : Catalogue::Languages()) {
        // English texts are the keys themselves, so there is no file to compare.
        if (std::string(lang.code) == "en") continue;
        Catalogue::Entries e;
        const std::string text = platform::Resources::LoadText(std::string("locale/") + lang.code + ".po");
        ASSERT_TRUE(Catalogue::ParsePo(text, e, error)) << lang.code << ": " << error;
        for (const auto& [id, unused] : templ) {
            auto it = e.find(id);
            // ParsePo() leaves out empty translations, so this catches a text left blank as well
            // as one that is absent. The loop goes on after a failure to report the gaps of a
            // language together.
            if (it == e.end()) {
                ADD_FAILURE() << lang.code << " lacks \"" << id << "\"";
                continue;
            }
            EXPECT_EQ(Placeholders(it->second), Placeholders(id)) << lang.code << ": " << id;
        }
        // The other direction: an entry whose English text is no longer in the template would not
        // be looked up by the game's texts.
        for (const auto& [id, unused] : e)
            EXPECT_TRUE(templ.count(id)) << lang.code << " has an unknown \"" << id << "\"";
        // Loads the language the way the game does, since a file that fails there would leave
        // language() at "en".
        Catalogue::SetLanguage(lang.code);
        EXPECT_EQ(Catalogue::language(), lang.code);
    }
}

}  // namespace
