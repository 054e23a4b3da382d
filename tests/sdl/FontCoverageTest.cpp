#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Catalogue.h"
#include "platform/Resources.h"

namespace {

// The code points of a UTF-8 text (bytes that are no valid sequence count as themselves).
std::set<Uint32> CodePoints(const std::string& s) {
    std::set<Uint32> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        Uint32 cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(cp);
        i += 1 + extra;
    }
    return out;
}

// Every letter a translation adds to its English is in both weights of the bundled font, so no
// language shows an empty box where a glyph is missing.
TEST(FontCoverage, TheBundledFontHasEveryLetterOfEveryLanguage) {
    if (!TTF_WasInit()) ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* file : {"fonts/Quicksand-Medium.ttf", "fonts/Quicksand-Bold.ttf"}) {
        TTF_Font* font = TTF_OpenFont((platform::Resources::AssetsDir() + "/" + file).c_str(), 24);
        ASSERT_TRUE(font) << file << ": " << TTF_GetError();
        for (const auto& lang : engine::Catalogue::Languages()) {
            if (std::string(lang.code) == "en") continue;
            engine::Catalogue::Entries entries;
            std::string error;
            ASSERT_TRUE(engine::Catalogue::ParsePo(
                platform::Resources::LoadText(std::string("locale/") + lang.code + ".po"), entries, error))
                << error;
            for (const auto& [english, translation] : entries) {
                const std::set<Uint32> had = CodePoints(english);
                for (Uint32 cp : CodePoints(translation))
                    if (!had.count(cp) && cp >= 0x20)
                        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                            << file << " lacks U+" << std::hex << cp << " of " << lang.code << " \""
                            << translation << "\"";
            }
        }
        TTF_CloseFont(font);
    }
}

}  // namespace
