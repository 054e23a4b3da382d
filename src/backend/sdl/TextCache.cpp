/*
 * Turns strings into textures of laid-out text and keeps them for later frames to reuse. Get looks
 * a block up by a key made of everything that shapes its pixels; on a miss, Make picks a font
 * size, wraps the text through Layout, paints the lines onto one surface and uploads it. Entries
 * are stamped with frame_ on each use, and the trimming methods judge age by that stamp. bytes_
 * has to follow blocks_ exactly, so single entries leave through Drop, which adjusts both.
 */
#include "backend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "backend/sdl/TextureLedger.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Four bytes a pixel, as in the ARGB8888 surface Make paints: a 100 by 20 block counts 8000. Get
// adds this figure and Drop subtracts it, so w and h must not change while a block is stored.
std::size_t BlockBytes(const TextCache::Block& b) {
    return static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h) * 4;
}

// The font files, read once and shared by every size.
struct FontFiles {
    std::string regular, bold;
};

// Never destroyed, because open fonts read straight from these strings; the bytes must outlast
// every TTF_Font and stay unmodified meanwhile.
FontFiles& Files() {
    static auto* f = new FontFiles();
    return *f;
}

// An empty file counts as a failure, like one that cannot be opened.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return !out.empty();
}

// Empty parts are kept: "a,,b" gives three parts and an empty string gives one, so the result
// always holds at least one element.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        platform::Log::Error(std::string("TextCache: the font library did not start: ") + TTF_GetError());
        return;
    }
    FontFiles& f = Files();
    if (f.regular.empty() && !ReadFile(fontDir_ + "/Quicksand-Medium.ttf", f.regular))
        platform::Log::Error("TextCache: no font at " + fontDir_ + "/Quicksand-Medium.ttf");
    // Without a bold file, bold requests draw with the regular bytes; only the regular font
    // decides whether the cache works.
    if (f.bold.empty() && !ReadFile(fontDir_ + "/Quicksand-Bold.ttf", f.bold)) f.bold = f.regular;
    ok_ = !f.regular.empty();
}

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// Ends the life of every block pointer Get has handed out. Open fonts stay, so new blocks can be
// made at once.
void TextCache::Clear() {
    for (auto& [key, e] : blocks_) TextureLedger::Destroy(e.block.texture);
    blocks_.clear();
    bytes_ = 0;
}

// The size is read before the erase, which destroys the entry and invalidates the iterator along
// with pointers to its block.
void TextCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    TextureLedger::Destroy(it->second.block.texture);
    bytes_ -= BlockBytes(it->second.block);
    blocks_.erase(it);
}

// Opening a new size may close all the others, so a returned font is good only until the next
// call. Make therefore fetches it again on each round and draws with the last one.
TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {  // sizes come and go with window sizes; keep the set small
        for (auto& [k, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }
    const std::string& data = bold ? Files().bold : Files().regular;
    // The bytes are not copied. The 1 passed to TTF_OpenFontRW hands it this stream to close, even
    // when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        platform::Log::Error(std::string("TextCache: cannot open the font: ") + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // Shaped by HarfBuzz where SDL_ttf has it: every shipped language is Latin, left to right.
    TTF_SetFontScriptName(font, "Latn");
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    fonts_.emplace(key, font);
    return font;
}

// Greedy wrapping by words; a boxW of 0 or less keeps each paragraph as one line with its spaces
// intact. When wrapping, runs of spaces shrink to one, and a word wider than the box stays
// unbroken on its own line, which Make then sees as too wide.
std::vector<std::string> TextCache::Layout(TTF_Font* font, const std::string& text, int boxW, int& width,
                                           int& height) {
    std::vector<std::string> lines;
    const int space = Width(font, " ");
    for (const std::string& paragraph : Split(text, '\n')) {
        if (boxW <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        int lineW = 0;
        for (const std::string& word : Split(paragraph, ' ')) {
            if (word.empty()) continue;
            const int w = Width(font, word);
            // With a box of 100, a space of 5 and words of 40, 50 and 30, the first two take 95;
            // the third would reach 130 and starts a new line.
            if (!line.empty() && lineW + space + w > boxW) {
                lines.push_back(line);
                line.clear();
                lineW = 0;
            }
            if (!line.empty()) {
                line += ' ';
                lineW += space;
            }
            line += word;
            lineW += w;
        }
        // Also pushes the empty line of a blank paragraph, so double line breaks keep their gap.
        lines.push_back(line);
    }
    width = 0;
    // Whole lines are measured again, since kerning can make them differ from the sum of their
    // words.
    for (auto& l : lines) width = std::max(width, Width(font, l));
    height = TTF_FontHeight(font) + TTF_FontLineSkip(font) * (static_cast<int>(lines.size()) - 1);
    return lines;
}

// On false, no texture was made. When the text overflows even at the smallest size it still
// succeeds, with fits false and the block cut to the box.
bool TextCache::Make(const std::string& text, int pixelSize, int boxW, int boxH, bool bold, Align align,
                     std::uint32_t rgb, Block& out) {
    int px = std::max(pixelSize, kMinPixelSize);
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    int width = 0, height = 0;
    out.fits = true;
    while (true) {
        font = Font(px, bold);
        if (!font) return false;
        lines = Layout(font, text, boxW, width, height);
        const bool wide = boxW > 0 && width > boxW;
        const bool tall = boxH > 0 && height > boxH;
        if (!wide && !tall) break;
        if (px <= kMinPixelSize) {
            out.fits = false;
            break;
        }
        // Shrink by what the overflow says, at least one pixel; wrapping may change at the new size.
        float ratio = 0.95f;
        if (wide) ratio = std::min(ratio, static_cast<float>(boxW) / static_cast<float>(width));
        // A smaller font lowers the lines and also fits more words on each, so height falls
        // roughly with the square of the size. At 40 px, a height of 200 in a box of 100 gives
        // 0.707 and so 28 px, where the plain ratio would drop to 20.
        if (tall) ratio = std::min(ratio, std::sqrt(static_cast<float>(boxH) / static_cast<float>(height)));
        px = std::max(kMinPixelSize,
                      std::min(px - 1, static_cast<int>(std::floor(static_cast<float>(px) * ratio))));
    }
    // At least one pixel each way: text made only of spaces can measure zero wide, and a texture
    // cannot have an empty side.
    const int w = std::max(1, boxW > 0 ? std::min(width, boxW) : width);
    const int h = std::max(1, boxH > 0 ? std::min(height, boxH) : height);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return false;
    const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), 255};
    // Transparent, yet in the text's own colour, so filtering at the glyph edges does not mix in
    // black.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, colour.r, colour.g, colour.b, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), colour);
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);  // lines do not overlap: copy, keep their alpha
        SDL_Rect at{0, static_cast<int>(i) * TTF_FontLineSkip(font), line->w, line->h};
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40. An overflowing line of 120 gets
        // -10 when centred and loses both ends equally.
        at.x = align == Align::Left ? 0 : align == Align::Center ? (w - line->w) / 2 : w - line->w;
        SDL_BlitSurface(line, nullptr, block, &at);
        SDL_FreeSurface(line);
    }
    out.texture = TextureLedger::FromSurface(renderer_, block);
    SDL_FreeSurface(block);
    if (!out.texture) return false;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.w = w;
    out.h = h;
    out.pixelSize = px;
    return true;
}

// Null for empty text, an unusable font or a failed Make; failures are not stored, so the next
// call tries again. The pointer survives later insertions, as the map does not move its elements,
// but not the removal of its entry. The colour's alpha is ignored: blocks differing only in alpha
// share one texture.
const TextCache::Block* TextCache::Get(const std::string& text, int pixelSize, int boxW, int boxH, bool bold,
                                       Align align, Color color) {
    if (!ok_ || text.empty()) return nullptr;
    const std::uint32_t rgb = std::uint32_t{Color::Byte(color.r)} << 16 |
                              std::uint32_t{Color::Byte(color.g)} << 8 | Color::Byte(color.b);
    std::string key = text;
    key += '\x1f' + std::string(1, bold ? 'b' : 'r') + std::to_string(static_cast<int>(align)) + ',' +
           std::to_string(rgb) + '\x1f';
    // Length of the key up to the sizes. "Play" in bold with alignment 0 and rgb 16777215 has a
    // prefix of 17 characters, shared by every size of that text.
    const std::size_t sameText = key.size();
    key += std::to_string(pixelSize) + ',' + std::to_string(boxW) + ',' + std::to_string(boxH);
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.block;
    }
    Entry e;
    if (!Make(text, pixelSize, boxW, boxH, bold, align, rgb, e.block)) return nullptr;
    e.lastUsed = frame_;
    e.sameText = sameText;
    lastMade_ = frame_;
    bytes_ += BlockBytes(e.block);
    return &blocks_.emplace(std::move(key), e).first->second.block;
}

void TextCache::ReleaseUnused() {
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (it->second.lastUsed >= frame_) {
            ++it;
            continue;
        }
        // The iterator moves on before Drop erases the old element; erasing leaves the others
        // valid.
        Drop(it++);
    }
}

void TextCache::DropReplacedSizes() {
    std::unordered_map<std::string_view, std::uint64_t> newest;
    for (const auto& [key, e] : blocks_) {
        auto& n = newest[std::string_view(key).substr(0, e.sameText)];
        n = std::max(n, e.lastUsed);
    }
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        const Entry& e = it->second;
        if (e.lastUsed + kStaleFrames < frame_ &&
            e.lastUsed < newest[std::string_view(it->first).substr(0, e.sameText)])
            Drop(it++);
        else
            ++it;
    }
}

void TextCache::EndFrame() {
    // Sizes left behind by an animation are older than the newest size by a few frames only.
    if (lastMade_ + kStaleFrames + 1 >= frame_) DropReplacedSizes();
    if (blocks_.size() <= kMaxBlocks && bytes_ <= kByteBudget) return;
    // The least recently used go, down to three quarters of the count and within the budget; texts
    // shown this frame stay.
    std::vector<std::pair<std::uint64_t, std::string>> ages;
    ages.reserve(blocks_.size());
    for (auto& [key, e] : blocks_)
        if (e.lastUsed < frame_) ages.emplace_back(e.lastUsed, key);
    std::sort(ages.begin(), ages.end());
    // Over the count, trimming goes below the limit, so the next new text does not set it off
    // again: a limit of 400 would leave 300. When only the bytes are over, the count condition
    // already holds and the budget alone decides.
    const std::size_t keep = blocks_.size() > kMaxBlocks ? kMaxBlocks * 3 / 4 : blocks_.size();
    for (const auto& [age, key] : ages) {
        if (blocks_.size() <= keep && bytes_ <= kByteBudget) break;
        Drop(blocks_.find(key));
    }
}

}  // namespace engine
