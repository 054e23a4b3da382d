/*
 * Turns SVG text into textures at the pixel size asked for and keeps them for later frames. Icon
 * reads its text from the picture folder and Shape gets it from the current Artwork; both end in
 * Find, which returns an exact size, lets a near one stand in, or calls Rasterize. BeginFrame must
 * come before a frame's requests and EndFrame after its drawing, since the frame number stamped on
 * each use decides what has settled and what is freed. A returned Picture belongs to the cache and
 * may be gone after EndFrame, ReleaseUnused or Clear.
 */
#include "backend/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "backend/sdl/TextureLedger.h"
#include "engine/Artwork.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Whether every pixel is fully opaque, and whether every one is the same colour (a plain rectangle,
// which is drawn as a fill: far cheaper than copying its pixels).
void Survey(SDL_Surface* s, PictureCache::Picture& out) {
    out.opaque = true;
    // Pixels are compared as 32-bit values, so other formats and empty surfaces are never uniform.
    out.uniform = s->format->BytesPerPixel == 4 && s->w > 0 && s->h > 0;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const Uint32 alpha = s->format->Amask;
    const Uint32 first = out.uniform ? *static_cast<const Uint32*>(s->pixels) : 0;
    // Stops at the end of the row in which both answers have become false.
    for (int y = 0; y < s->h && (out.opaque || out.uniform); ++y) {
        // Rows are `pitch` bytes apart, which can be more than the width times 4.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // A format without an alpha mask has no transparency and stays opaque.
            if (alpha && (row[x] & alpha) != alpha) out.opaque = false;
            if (row[x] != first) out.uniform = false;
        }
    }
    if (out.uniform) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(first, s->format, &r, &g, &b, &a);
        out.colour = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// Multiplies the colour channels as the renderer's colour modulation would, so a baked tint looks the same.
void MultiplyColours(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
    if (s->format->BytesPerPixel != 4) return;
    const SDL_PixelFormat* f = s->format;
    // The bits outside the three colour masks, alpha among them, pass through unchanged.
    const Uint32 keep = ~(f->Rmask | f->Gmask | f->Bmask);
    auto scale = [](Uint32 px, Uint32 mask, Uint8 shift, Uint32 by) {
        // Integer division rounds down: a channel of 200 under a tint of 128 becomes 25600 / 255 =
        // 100, and a tint of 255 changes nothing.
        return (((px & mask) >> shift) * by / 255) << shift;
    };
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 px = row[x];
            row[x] = (px & keep) | scale(px, f->Rmask, f->Rshift, r) | scale(px, f->Gmask, f->Gshift, g) |
                     scale(px, f->Bmask, f->Bshift, b);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

// The counter has no fixed starting point, so only the difference between two readings means
// anything.
double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string svgDir)
    : renderer_(renderer), svgDir_(std::move(svgDir)) {}

// SDL destroys a renderer's textures along with it, so the cache has to go before its renderer.
PictureCache::~PictureCache() { Clear(); }

// Ends the life of all pictures handed out. The SVG texts stay, and so does the raster count:
// serials are taken from it, and setting it back would repeat them.
void PictureCache::Clear() {
    for (auto& [base, list] : entries_)
        for (auto& e : list) TextureLedger::Destroy(e->picture.texture);
    entries_.clear();
    asked_.clear();
    stats_.textures = 0;
    stats_.bytes = 0;
}

// Each name is looked up on disk once; a miss is stored as nullptr, so it is logged once and a
// file added later is not noticed. The returned text lives as long as the cache, since nothing is
// removed from files_.
const std::string* PictureCache::SvgFile(std::string_view name) {
    auto it = files_.find(std::string(name));
    if (it != files_.end()) return it->second.get();
    std::unique_ptr<std::string> text;
    // Names come from scene code, but a name must never reach outside the pictures folder.
    const bool safe = !name.empty() && name.find('/') == std::string_view::npos &&
                      name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
    // People come in skin tones; a name without one means the set's default tone.
    for (const char* suffix : {".svg", "-default.svg"}) {
        if (!safe || text) break;
        std::ifstream in(svgDir_ + "/" + std::string(name) + suffix, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = std::make_unique<std::string>(ss.str());
        }
    }
    if (!text) platform::Log::Warning("PictureCache: no picture \"" + std::string(name) + "\" in " + svgDir_);
    // The pointer is taken before the move below; the string itself stays where it is on the heap.
    const std::string* out = text.get();
    if (text) stats_.svgBytes += text->size();
    files_.emplace(std::string(name), std::move(text));
    return out;
}

// Reads and keeps the whole file, so a following Icon call finds it in memory. True says the file
// exists, not that it rasterizes.
bool PictureCache::HasIcon(std::string_view name) { return SvgFile(name) != nullptr; }

// Tints that round to the same bytes share one texture; alpha is dropped.
PictureCache::Rgb PictureCache::RgbOf(Color tint) {
    return {Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b)};
}

// White adds nothing to the key. "icon:" and "star" with a tint of 255, 0, 128 give
// "icon:star#ff0080"; the suffix and its terminating zero fill the 8 bytes of `hex` exactly.
std::string PictureCache::Key(std::string_view kind, std::string_view name, Rgb tint) {
    std::string key;
    key.reserve(kind.size() + name.size() + 8);
    key.append(kind).append(name);
    if (!tint.white()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", tint.r, tint.g, tint.b);
        key += hex;
    }
    return key;
}

// The counts and the frame's raster time grow only on success. On failure `out` may be partly
// filled, and the caller drops it.
bool PictureCache::Rasterize(const std::string& svg, int pw, int ph, Rgb tint, Entry& out) {
    const double start = Seconds();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, pw, ph) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return false;
    // Tinting comes before the survey, so the colour of a plain picture already includes its tint.
    if (!tint.white()) MultiplyColours(surface, tint.r, tint.g, tint.b);
    Survey(surface, out.picture);
    // The size is noted before the surface may shrink to one pixel. It can be smaller than the
    // size asked for, as the aspect is kept, which is why the request is stored separately.
    out.picture.w = surface->w;
    out.picture.h = surface->h;
    // A plain rectangle is drawn as a fill; turned or cut, one pixel of it stretched draws the same (the
    // renderer cuts a part asked for beyond its texture to the texture).
    if (out.picture.uniform) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, surface->format->format);
        if (pixel) {
            *static_cast<Uint32*>(pixel->pixels) = *static_cast<const Uint32*>(surface->pixels);
            // After the swap the large surface is freed and the rest of the method works on the
            // single pixel. If that pixel could not be made, the full surface is used.
            std::swap(pixel, surface);
            SDL_FreeSurface(pixel);
        }
    }
    out.picture.texture = TextureLedger::FromSurface(renderer_, surface);
    out.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!out.picture.texture) return false;
    SDL_SetTextureBlendMode(out.picture.texture, SDL_BLENDMODE_BLEND);
    out.requestW = pw;
    out.requestH = ph;
    out.lastUsed = frame_;
    rasterTime_ += Seconds() - start;
    ++stats_.rasters;
    // The count was raised just above, so serials start at 1, and 0 marks a Picture that was never
    // made.
    out.picture.serial = static_cast<std::uint64_t>(stats_.rasters);
    ++stats_.textures;
    stats_.bytes += out.bytes;
    return true;
}

// `base` must stand for everything but the pixel size, because an existing entry is returned
// without looking at `svg` or `tint`.
const PictureCache::Picture* PictureCache::Find(const std::string& base, const std::string& svg, int pw,
                                                int ph, Rgb tint) {
    pw = std::clamp(pw, 1, kMaxPixels);
    ph = std::clamp(ph, 1, kMaxPixels);
    auto& list = entries_[base];
    Entry* nearest = nullptr;
    for (auto& e : list) {
        if (e->requestW == pw && e->requestH == ph) {
            e->lastUsed = frame_;
            return &e->picture;
        }
        // Nearness goes by width alone; of two equally near, the older entry wins.
        if (!nearest || std::abs(e->requestW - pw) < std::abs(nearest->requestW - pw)) nearest = e.get();
    }
    if (nearest) {
        // A size asked for in two frames running has settled; while a size animates, the nearest raster
        // stands in, scaled, unless it would be blown up past twice its size.
        auto& asked = asked_[base];
        const bool settled = std::any_of(asked.begin(), asked.end(), [&](const Asked& a) {
            return a.w == pw && a.h == ph && a.frame + 1 == frame_;
        });
        std::erase_if(asked,
                      [&](const Asked& a) { return a.frame + 1 < frame_ || (a.w == pw && a.h == ph); });
        asked.push_back({pw, ph, frame_});
        // For a request 100 wide, a raster of 40 is too small (80 < 100) while one of 60 will do
        // (120).
        const bool blurred = nearest->requestW * 2 < pw || nearest->requestH * 2 < ph;
        if ((!settled && !blurred) || rasterTime_ >= rasterBudget_) {
            nearest->lastUsed = frame_;
            return &nearest->picture;
        }
    }
    auto made = std::make_unique<Entry>();
    if (!Rasterize(svg, pw, ph, tint, *made)) {
        platform::Log::Warning("PictureCache: could not rasterize \"" + base + "\": " + SDL_GetError());
        return nearest ? &nearest->picture : nullptr;
    }
    // Entries are held by pointer, so a growing list does not move the pictures already handed
    // out.
    list.push_back(std::move(made));
    return &list.back()->picture;
}

const PictureCache::Picture* PictureCache::Icon(std::string_view name, int pw, int ph, Color tint) {
    const std::string* svg = SvgFile(name);
    if (!svg) return nullptr;
    const Rgb rgb = RgbOf(tint);
    return Find(Key("icon:", name, rgb), *svg, pw, ph, rgb);
}

const PictureCache::Picture* PictureCache::Shape(std::string_view name, Vec2 layoutSize, int pw, int ph,
                                                 Color tint) {
    // The layout size is rounded to whole units, at least 1, so sizes such as 10.2 and 10.4 share
    // one key.
    const int lw = std::max(1, static_cast<int>(std::lround(layoutSize.x)));
    const int lh = std::max(1, static_cast<int>(std::lround(layoutSize.y)));
    const Rgb rgb = RgbOf(tint);
    const std::string base =
        Key("shape:", std::string(name) + "@" + std::to_string(lw) + "x" + std::to_string(lh), rgb);
    // An exact size is looked for here first, to spare building the SVG text each time the shape
    // is drawn.
    auto it = entries_.find(base);
    if (it != entries_.end())
        for (auto& e : it->second)
            if (e->requestW == pw && e->requestH == ph) {
                e->lastUsed = frame_;
                return &e->picture;
            }
    const Artwork* art = Artwork::Current();
    if (!art) return nullptr;
    // Built from the rounded size, not the one passed in, so the picture matches its key.
    auto svg = art->ShapeSvg(name, {static_cast<float>(lw), static_cast<float>(lh)});
    if (!svg) return nullptr;
    return Find(base, *svg, pw, ph, rgb);
}

// Without this step each frame, no size would ever count as settled or unused, and the raster time
// would not start afresh.
void PictureCache::BeginFrame() {
    ++frame_;
    rasterTime_ = 0;
}

// Later entries move down by one, so loops that evict while walking a list go from its end.
void PictureCache::Evict(std::vector<std::unique_ptr<Entry>>& list, std::size_t index) {
    TextureLedger::Destroy(list[index]->picture.texture);
    stats_.bytes -= list[index]->bytes;
    --stats_.textures;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Belongs between EndFrame and the next BeginFrame, while frame_ is still the number of the last
// frame drawn; just after BeginFrame it would free everything.
void PictureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& list = it->second;
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i]->lastUsed < frame_) Evict(list, i);
        it = list.empty() ? entries_.erase(it) : std::next(it);
    }
}

void PictureCache::EndFrame() {
    for (auto it = asked_.begin(); it != asked_.end();) {
        // Requests of this frame are kept, as Find needs them in the next one to see that a size
        // has settled.
        std::erase_if(it->second, [this](const Asked& a) { return a.frame < frame_; });
        it = it->second.empty() ? asked_.erase(it) : std::next(it);
    }
    // Sizes left behind by an animation or a resize go once a newer size of the same picture is in use.
    for (auto& [base, list] : entries_) {
        // The last remaining size of a picture does not go stale; it leaves through the byte
        // budget, ReleaseUnused or Clear.
        if (list.size() < 2) continue;
        std::uint64_t newest = 0;
        for (auto& e : list) newest = std::max(newest, e->lastUsed);
        // In frame 10 a size last used in frame 7 goes (7 + 2 < 10) and one from frame 8 stays.
        // The second test spares sizes used as recently as the newest.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i]->lastUsed + kStaleFrames < frame_ && list[i]->lastUsed < newest) Evict(list, i);
    }
    // Frees the least recently used picture, one per pass, until the total fits. Pictures used
    // this frame are passed over, so the total can stay above the budget.
    while (stats_.bytes > kByteBudget) {
        std::vector<std::unique_ptr<Entry>>* oldestList = nullptr;
        std::size_t oldestIndex = 0;
        for (auto& [base, list] : entries_)
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i]->lastUsed < frame_ &&
                    (!oldestList || list[i]->lastUsed < (*oldestList)[oldestIndex]->lastUsed)) {
                    oldestList = &list;
                    oldestIndex = i;
                }
        if (!oldestList) break;  // everything is on screen this frame
        Evict(*oldestList, oldestIndex);
    }
}

}  // namespace engine
