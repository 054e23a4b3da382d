/*
 * Records scenes as a list of draw calls and puts on the output only what changed since the last
 * frame. Draw walks the nodes into list_, FindReach works out the pixels each call can touch, and
 * then DrawStill or UpdateLayer picks the calls a cached layer texture stands for. DrawChanged
 * repaints damaged regions from that layer or the background; when it declines, the layer is
 * copied whole and the remaining calls are played over it. At the end list_ and shown_ change
 * places, so the next frame compares itself with this one. Drawing helpers below DrawNode append
 * calls and paint nothing themselves, except that Turned may fill a texture.
 */
#include "backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backend/sdl/TextureLedger.h"
#include "engine/Artwork.h"
#include "engine/DrawOrder.h"
#include "engine/Node.h"
#include "engine/Skeleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kPlaceholder{0.95f, 0.20f, 0.75f, 0.75f};

Uint8 Byte(float v) { return Color::Byte(v); }

// A string shorter than the prefix compares unequal, since substr from 0 stops at the end of the
// string.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The prefix picks the lookup in Find: icons and shapes have one each, and a name with neither
// finds no picture there. An upright kRect skips the lookup and becomes a fill in DrawPicture.
constexpr std::string_view kIcon = "icon:";
constexpr std::string_view kShape = "shape:";
constexpr std::string_view kRect = "shape:rect";

// Only the alpha of a tint: its colours are multiplied into the picture when it is made.
Color AlphaOf(Color tint) { return {1, 1, 1, tint.a}; }

// The box an image or figure is drawn in: the node's size, or the picture's own when the node has none.
Vec2 BoxOf(const Node* node, const Sprite* sprite, Vec2 fallback) {
    // Both sides must be positive: a node of 200 by 0 falls through to the sprite's own size, then
    // to the fallback.
    if (node->size.x > 0 && node->size.y > 0) return node->size;
    if (sprite && sprite->nativeSize.x > 0 && sprite->nativeSize.y > 0) return sprite->nativeSize;
    return fallback;
}

}  // namespace

// Remembers whether SDL draws in software, which switches on turned copies and repainting by
// regions. If the renderer cannot be queried, both stay off.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer), pictures_(renderer, assetsDir + "/svg"), texts_(renderer, assetsDir + "/fonts") {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The layer and the turned copies belong to this object and must go while the SDL_Renderer still
// exists, because SDL frees a renderer's textures along with it.
SdlRenderer::~SdlRenderer() {
    FreeLayer();
    for (auto& [key, t] : turned_) TextureLedger::Destroy(t.texture);
}

// Canvas units to whole output pixels, at least 1 so that a tiny picture still has a size to be
// made at. At a scale of 1.5, 33 units give 49.5 and so 50 pixels; the sign of a mirrored size is
// dropped.
int SdlRenderer::Pixels(float canvasUnits) const {
    return std::max(1, static_cast<int>(std::lround(std::fabs(canvasUnits) * letterbox_.scale())));
}

// --- frame ---

bool SdlRenderer::Draw(const std::vector<Scene*>& scenes) {
    // The output size is asked for on every frame, so a resized window gets a new letterbox before
    // any call is recorded in pixels.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    letterbox_.Resize(w, h);
    stats_ = RenderStats{};
    pictures_.BeginFrame();
    texts_.BeginFrame();
    ++turnFrame_;
    list_.Clear(w, h, {Byte(kLetterboxColor.r), Byte(kLetterboxColor.g), Byte(kLetterboxColor.b), 255});
    clipOwner_ = nullptr;
    // A null node never takes ApplyClip's early return, so every frame's list opens with a clip
    // call and nothing is recorded before one.
    ApplyClip(nullptr);
    DrawOrder::Visit(scenes, [this](Node* n) { DrawNode(n); });
    // Needs the finished list, and must come before the layers: MakeLayer stores these rectangles
    // beside the calls, and DrawChanged reads them.
    FindReach();
    patched_.clear();
    // The textures the lists name are all alive here: the caches free only what this frame did not draw.
    bool changed = false, frozen = false;
    if (!DrawStill(changed)) {
        const std::size_t from = UpdateLayer();  // the calls before it are in the layer
        frozen = from > 0 && layer_.frozen;
        // The frame is shown again when a redraw was asked for, the layer was made or patched, the
        // frame moved between layer and no layer, or the calls after the layer differ. With none
        // of these the output is left alone and Draw returns false.
        changed = redraw_ || layerMade_ || !patched_.empty() || (from > 0) != (shownFrom_ > 0) ||
                  !list_.SameTail(from, shown_, shownFrom_);
        if (changed && !DrawChanged(from, false, frozen)) {
            if (from > 0) {
                // A clip still set from earlier drawing would cut the copy of the layer, so it is
                // lifted first.
                SDL_RenderSetClipRect(renderer_, nullptr);
                SDL_RenderCopy(renderer_, layer_.texture, nullptr, nullptr);
            }
            list_.Play(renderer_, from);
        }
        shownFrom_ = from;
    }
    // A frozen layer may be older than the scene under it: only a fresh one shows the frame exactly.
    if (changed) exact_ = !frozen || (layerMade_ && damage_.empty());
    shownFrozen_ = frozen;
    // Swapping instead of copying keeps the storage of both lists for reuse; what is now in list_
    // is old and is cleared when the next Draw starts.
    std::swap(list_, shown_);
    std::swap(reach_, shownReach_);
    redraw_ = false;
    layerMade_ = false;
    EvictTurned();
    pictures_.EndFrame();
    texts_.EndFrame();
    return changed;
}

// --- turned pictures ---

// The software renderer turns a picture pixel by pixel on every copy; a walking figure's limbs are
// turned to the nearest kTurnStep degrees once, at their size, and copied upright after that.
bool SdlRenderer::Turned(const PictureCache::Picture& picture, const Quad& quad, Color tint) {
    const float k = letterbox_.scale();
    const int w = static_cast<int>(std::lround(quad.size.x * k)),
              h = static_cast<int>(std::lround(quad.size.y * k));
    // False sends Blit to an ordinary turned copy. Sizes below one pixel or above kMaxTurned are
    // not kept as turned copies.
    if (w < 1 || h < 1 || w > kMaxTurned || h > kMaxTurned) return false;
    // The angle is negated because canvas y runs up while SDL turns clockwise with y running down.
    // fmod keeps the sign, so a quad angle of 30 gives -30 and then 330.
    float angle = std::fmod(-quad.angle, 360.0f);
    if (angle < 0) angle += 360;
    // An angle just under 360 can round up to the full number of steps; the modulo brings it back
    // to step 0, so it shares the copy of the unturned picture.
    const int step = static_cast<int>(std::lround(angle / kTurnStep)) % static_cast<int>(360 / kTurnStep);
    const int flip = (quad.flipH ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipV ? SDL_FLIP_VERTICAL : 0);
    // The key holds all that is baked into the pixels: picture, size, step and flip. The tint is
    // left out because it is applied when the copy is drawn, so one entry serves a figure while it
    // fades.
    const TurnKey key{picture.serial, w, h, step, flip};
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        const double r = step * kTurnStep * 3.14159265358979 / 180;
        // The box around a turned w by h picture is w*c + h*s wide and w*s + h*c high. For 100 by
        // 40 at 30 degrees that is 106.6 by 84.6, rounded up to 107 by 85; the two spare pixels
        // make it 109 by 87 and leave a clear margin.
        const double c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        const int bw = static_cast<int>(std::ceil(w * c + h * s)) + 2,
                  bh = static_cast<int>(std::ceil(w * s + h * c)) + 2;
        SDL_Texture* t =
            TextureLedger::Create(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
        if (!t) return false;
        // When the texture cannot be drawn to it is destroyed and nothing is cached, so the caller
        // falls back and a later frame tries again.
        if (SDL_SetRenderTarget(renderer_, t) != 0) {
            TextureLedger::Destroy(t);
            return false;
        }
        // A new target texture has undefined contents, so it is cleared to full transparency
        // before the picture goes in.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture.texture, 255);
        // Without blending, colour and alpha are written as they are. Blending onto the clear
        // texture would multiply the colours by alpha here and again when the copy is drawn,
        // darkening soft edges. The colour and alpha mods are reset above because SDL keeps them
        // on the texture from earlier draws.
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect dst{(bw - w) / 2, (bh - h) / 2, w, h};
        SDL_RenderCopyEx(renderer_, picture.texture, nullptr, &dst, step * kTurnStep, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = turned_.emplace(key, TurnedPicture{t, bw, bh, 0}).first;
        // Four bytes a pixel for ARGB8888. EvictTurned subtracts the same product, and the two
        // must agree or the budget drifts.
        turnedBytes_ += static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4;
    }
    // Marks the entry as used by this frame, which keeps EvictTurned from freeing a texture the
    // list still names.
    it->second.lastUsed = turnFrame_;
    const Vec2 centre = letterbox_.ToPixels(quad.centre);
    DrawCall call;
    call.kind = DrawCall::Kind::Copy;
    call.Name(it->second.texture);
    call.color = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    call.blend = SDL_BLENDMODE_BLEND;
    // An unscaled copy on whole pixels, which Settle may therefore cut at a region's edge instead
    // of growing the region around it.
    call.whole = true;
    // The destination has the size of the turned texture, margin included, and not the quad's.
    // Centring it on the quad's centre puts the picture where the quad is.
    call.dest = {std::round(centre.x - static_cast<float>(it->second.w) / 2),
                 std::round(centre.y - static_cast<float>(it->second.h) / 2),
                 static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    list_.calls.push_back(call);
    return true;
}

void SdlRenderer::EvictTurned() {
    // Those this frame did not draw go after a while, or at once beyond the budget.
    for (auto it = turned_.begin(); it != turned_.end();) {
        const bool stale = it->second.lastUsed + kTurnedStaleFrames < turnFrame_;
        // Entries drawn this frame stay even beyond the budget. The others go in map order, not
        // oldest first, and the budget test stops applying as soon as enough bytes are freed.
        if (it->second.lastUsed < turnFrame_ && (stale || turnedBytes_ > kTurnedBudget)) {
            turnedBytes_ -=
                static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            TextureLedger::Destroy(it->second.texture);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- layers ---

// The calls a layer would hold: up to a shade over the whole canvas (a blocking panel's), or else the
// calls this frame shares with the last one; 0 when they are too few to be worth a copy of the screen.
std::size_t SdlRenderer::LayerCandidate(bool& frozen) const {
    int x = 0, y = 0, w = 0, h = 0;
    letterbox_.CanvasRect(x, y, w, h);
    // Searched from the back, so with several panels open the topmost shade counts and everything
    // beneath it goes into the layer. Half a pixel of slack on each side allows for a fill whose
    // edges are not on whole pixels.
    for (std::size_t i = list_.calls.size(); i-- > 0;) {
        const DrawCall& c = list_.calls[i];
        if (c.kind == DrawCall::Kind::Fill && c.blend == SDL_BLENDMODE_BLEND && c.dest.x <= x + 0.5f &&
            c.dest.y <= y + 0.5f && c.dest.x + c.dest.w >= x + w - 0.5f &&
            c.dest.y + c.dest.h >= y + h - 0.5f) {
            frozen = true;
            // The shade itself is included: a shade at index 41 gives a layer of 42 calls.
            return i + 1;
        }
    }
    frozen = false;
    // Without a shade the layer takes the calls that are the same as last frame's from the start,
    // provided they paint at least kLayerScreens times the output's area. Overlapping calls each
    // add their own area.
    const std::size_t common = list_.CommonPrefix(shown_);
    const double screen = static_cast<double>(list_.width) * static_cast<double>(list_.height);
    return list_.Area(common) >= kLayerScreens * screen ? common : 0;
}

// Decides how many leading calls the layer stands for this frame, and keeps, patches or remakes it
// accordingly. The result is the index at which playing starts; 0 means the whole list is played
// over the background.
std::size_t SdlRenderer::UpdateLayer() {
    bool frozen = false;
    const std::size_t candidate = LayerCandidate(frozen);
    // A layer filled by DrawStill holds scattered calls and not a leading run, so it cannot be
    // continued here. Neither can one of another size, or one holding more calls than this frame
    // has.
    const bool fits = !layer_.still && layer_.calls > 0 && layer_.calls <= list_.calls.size() &&
                      layer_.w == list_.width && layer_.h == list_.height;
    const Uint64 now = SDL_GetTicks64();
    if (fits && !redraw_) {
        if (frozen && layer_.frozen) {
            // Under a panel the scene stands still: what changes beneath shows after kRefreezeMs at most.
            if (now - layer_.made < kRefreezeMs || layer_.list.CommonPrefix(list_) >= candidate ||
                PatchLayer(candidate)) {
                // Only a patch restarts the interval. A layer found equal keeps its old time, so
                // it is compared again on the next frame and a later change shows without another
                // wait.
                if (!patched_.empty()) layer_.made = now;
                // The count follows this frame's shade although the pixels may be older. If 40
                // calls were drawn into the layer and the shade now ends at 42, playing starts at
                // 42 while layer_.held stays 40.
                layer_.calls = candidate;
                return candidate;
            }
        } else if (!frozen && !layer_.frozen && layer_.list.CommonPrefix(list_) >= layer_.calls) {
            // The same first calls: kept, unless as many again stay the same after them.
            const double screen = static_cast<double>(list_.width) * static_cast<double>(list_.height);
            // Remaking the layer means replaying every call in it, so it is extended only when the
            // further unchanged calls would themselves cover kLayerScreens screens.
            if (list_.Area(candidate) - list_.Area(layer_.calls) < kLayerScreens * screen)
                return layer_.calls;
        }
    }
    if (candidate == 0) {
        // The layer is only marked unused; its texture stays for the next MakeLayer.
        layer_.calls = 0;
        return 0;
    }
    MakeLayer(candidate, frozen);
    layer_.made = now;
    // MakeLayer leaves 0 here when the texture could not be made or drawn to, and the frame is
    // then played in full.
    return layer_.calls;
}

// Plays the first calls of list_ into the layer texture, replacing the texture only when the size
// changed. Called with no calls it just provides the texture and resets the state, which is how
// DrawStill uses it.
void SdlRenderer::MakeLayer(std::size_t calls, bool frozen) {
    if (!layer_.texture || layer_.w != list_.width || layer_.h != list_.height) {
        if (layer_.texture) TextureLedger::Destroy(layer_.texture);
        layer_.texture = TextureLedger::Create(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               list_.width, list_.height);
        layer_.w = list_.width;
        layer_.h = list_.height;
    }
    // Cleared before the steps that can fail, so that after a failure no one takes the old pixels
    // for a valid layer.
    layer_.calls = 0;
    layer_.held = 0;
    layer_.still = false;
    if (calls == 0 || !layer_.texture || SDL_SetRenderTarget(renderer_, layer_.texture) != 0) return;
    list_.Play(renderer_, 0, calls);
    SDL_SetRenderTarget(renderer_, nullptr);
    // The layer covers the whole output, so copying it replaces pixels and needs no blending.
    SDL_SetTextureBlendMode(layer_.texture, SDL_BLENDMODE_NONE);
    // The calls and their reach are stored with the pixels: later frames are compared with what
    // the layer really holds, not with the last frame.
    layer_.list = list_;
    layer_.reach = reach_;
    layer_.held = calls;
    layer_.calls = calls;
    layer_.frozen = frozen;
    layerMade_ = true;
}

// Scenery marked static goes into the layer where nothing drawn before it and outside it overlaps it,
// so drawing it first leaves every pixel as it was.
bool SdlRenderer::DrawStill(bool& changed) {
    const std::size_t n = list_.calls.size();
    // A mark of 1 puts a call in the layer and 0 leaves it to be played on top. Clip calls keep 0
    // and take no part in the overlap test.
    marks_.assign(n, 0);
    above_.clear();
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (list_.calls[i].kind == DrawCall::Kind::Clip) continue;
        const SDL_FRect b = list_.Bounds(i);
        bool free = list_.calls[i].still;
        // A call moved into the layer is drawn before everything left out of it. With static
        // ground, a hero and a static tree over the hero, the ground goes in, but the tree would
        // end up behind the hero, so it stays out and blocks later static calls that overlap it.
        // Edges that only touch do not count as overlap.
        for (std::size_t k = 0; free && k < above_.size(); ++k) {
            const SDL_FRect& a = above_[k];
            free = !(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h);
        }
        if (free) {
            marks_[i] = 1;
            area += static_cast<double>(b.w) * static_cast<double>(b.h);
        } else {
            above_.push_back(b);
        }
    }
    const double screen = static_cast<double>(list_.width) * static_cast<double>(list_.height);
    if (area < kLayerScreens * screen) return false;
    bool frozen = false;
    // Called only for its flag: under a blocking shade the frozen layer of UpdateLayer takes over,
    // and the returned count is dropped.
    LayerCandidate(frozen);
    if (frozen) return false;
    const bool fits = layer_.still && layer_.texture && layer_.w == list_.width && layer_.h == list_.height;
    bool same = fits && !redraw_;
    if (same) {
        std::size_t i = 0, j = 0;
        const DrawList& o = layer_.list;
        // Steps to the next marked or clip call, so both lists are compared without the moving
        // calls between. A hero that moves leaves the layer valid. Clip calls are compared too,
        // because they decide how the marked calls are cut.
        auto next = [](const DrawList& l, const std::vector<char>& m, std::size_t& k) {
            while (k < l.calls.size() && !m[k] && l.calls[k].kind != DrawCall::Kind::Clip) ++k;
        };
        for (;;) {
            next(list_, marks_, i);
            next(o, layer_.marks, j);
            if (i == n || j == o.calls.size()) {
                // Equal only if both lists run out together; a marked or clip call left over in
                // either one means a new layer.
                same = i == n && j == o.calls.size();
                break;
            }
            if (!list_.SameCall(i, o, j)) {
                same = false;
                break;
            }
            ++i, ++j;
        }
    }
    if (!same) {
        // Also drops the still flag first, so a failure on the next line leaves a layer that
        // neither this method nor UpdateLayer continues from.
        MakeLayer(0, false);
        if (!layer_.texture || SDL_SetRenderTarget(renderer_, layer_.texture) != 0) return false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list_.background.r, list_.background.g, list_.background.b, 255);
        // The marked calls need not cover the output, so the background goes in first and the
        // later copy of the layer can replace the whole picture.
        SDL_RenderClear(renderer_);
        list_.PlayMarked(renderer_, marks_, 1);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(layer_.texture, SDL_BLENDMODE_NONE);
        layer_.list = list_;
        layer_.marks = marks_;
        layer_.still = true;
        layerMade_ = true;
    }
    layer_.calls = static_cast<std::size_t>(std::count(marks_.begin(), marks_.end(), 1));
    layer_.frozen = false;
    // kStillShown tells this way of composing from a leading run. Coming from the other way shows
    // the frame again even when the calls are equal.
    changed = redraw_ || layerMade_ || shownFrom_ != kStillShown || !(list_ == shown_);
    if (changed && !DrawChanged(0, true, false)) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, layer_.texture, nullptr, nullptr);
        list_.PlayMarked(renderer_, marks_, 0);
    }
    shownFrom_ = kStillShown;
    return true;
}

// --- changed regions ---

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
// The smallest rectangle around both, which may take in pixels that belong to neither. Settle
// therefore measures the area only after joining.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
// Rectangles this close are drawn as one: each region costs a pass over the frame's calls.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
    // A rectangle ending at x 100 is near one starting at 107, but not one starting at 108; the
    // same gap applies vertically.
    constexpr int kGap = 8;
    return a.x < b.x + b.w + kGap && b.x < a.x + a.w + kGap && a.y < b.y + b.h + kGap &&
           b.y < a.y + a.h + kGap;
}

}  // namespace

// For each call, clips holds the clip in force and reach the whole pixels it can touch inside that
// clip. Clip calls reach nothing, and their effect is carried in the clips of the calls after
// them, so the comparing and replaying code can skip them.
void SdlRenderer::FindReach() {
    const std::size_t n = list_.calls.size();
    const SDL_Rect output{0, 0, list_.width, list_.height};
    std::vector<SDL_Rect>& clips = reach_.clips;
    std::vector<SDL_Rect>& reach = reach_.reach;
    clips.resize(n);
    reach.resize(n);
    SDL_Rect clip = output;
    for (std::size_t i = 0; i < n; ++i) {
        if (list_.calls[i].kind == DrawCall::Kind::Clip) {
            if (!SDL_IntersectRect(&list_.calls[i].source, &output, &clip)) clip = {0, 0, 0, 0};
            clips[i] = clip;
            reach[i] = {0, 0, 0, 0};
            continue;
        }
        clips[i] = clip;
        const SDL_FRect b = list_.Bounds(i);
        // Rounded outwards so that partly covered pixels count: bounds from 10.2 to 20.7 become 10
        // to 21.
        const int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
        const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(b.x + b.w)) - x0,
                         static_cast<int>(std::ceil(b.y + b.h)) - y0};
        if (!SDL_IntersectRect(&r, &clip, &reach[i])) reach[i] = {0, 0, 0, 0};
    }
}

// The output still shows the last frame (or, under a frozen layer, the layer and the last frame's
// calls after it). The calls of the two frames are matched in order; where one has a call the other
// has not, the pixels it reaches, in either frame, are drawn again from the layer or the background
// up, with every call of this frame that reaches them, clipped to them. Elsewhere the two frames run
// the same calls under the same clips, so their pixels are the same.
bool SdlRenderer::DrawChanged(std::size_t from, bool still, bool frozen) {
    damage_.clear();
    // Painting only regions relies on the rest of the last frame still being in the output. That
    // is counted on only with the software renderer, and a changed size or background touches
    // pixels no call accounts for.
    if (!software_ || !byRegions_ || redraw_ || list_.width != shown_.width ||
        list_.height != shown_.height ||
        !(list_.background.r == shown_.background.r && list_.background.g == shown_.background.g &&
          list_.background.b == shown_.background.b))
        return false;
    if (frozen ? !shownFrozen_ || layerMade_ : !exact_) return false;
    damage_ = patched_;  // where the frozen layer was brought up to date
    // Under a frozen layer only the calls after it are compared, since older pixels may stand for
    // the ones inside. Otherwise both lists are compared from the start, which also finds changes
    // among the calls the layer holds.
    AddChanges(frozen ? from : 0, list_.calls.size(), shown_, shownReach_, frozen ? shownFrom_ : 0,
               shown_.calls.size(), damage_);
    if (damage_.empty()) return false;  // the change is in the layer: drawn whole
    if (!Settle(damage_, still ? 0 : from, list_.calls.size(), still)) {
        damage_.clear();
        return false;
    }
    for (const SDL_Rect& r : damage_) {
        SDL_RenderSetClipRect(renderer_, &r);
        // The region's old pixels are replaced first, from the layer or with plain background.
        // Otherwise translucent calls would blend onto last frame's picture and moved ones would
        // leave a trail.
        if (still || from > 0) {
            SDL_RenderCopy(renderer_, layer_.texture, &r, &r);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, list_.background.r, list_.background.g, list_.background.b,
                                   list_.background.a);
            SDL_RenderFillRect(renderer_, &r);
        }
        PlayRegion(r, still ? 0 : from, list_.calls.size(), still);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

// Walks two runs of calls side by side and adds the reach of each call without a partner. If A B C
// D becomes A X B C D, X fails against B, the search finds B one call ahead in this frame, and
// only X's pixels are added. A match that is missed costs extra drawing, because both calls'
// pixels are then repainted.
void SdlRenderer::AddChanges(std::size_t i, std::size_t n, const DrawList& before,
                             const CallReach& beforeReach, std::size_t j, std::size_t m,
                             std::vector<SDL_Rect>& regions) const {
    auto changedNow = [&](std::size_t k) {
        if (!Empty(reach_.reach[k])) regions.push_back(reach_.reach[k]);
    };
    auto changedBefore = [&](std::size_t k) {
        if (!Empty(beforeReach.reach[k])) regions.push_back(beforeReach.reach[k]);
    };
    auto isClip = [](const DrawList& l, std::size_t k) { return l.calls[k].kind == DrawCall::Kind::Clip; };
    // Clip calls are skipped in this walk, so the clip in force is compared here: an equal call
    // under another clip leaves other pixels.
    auto same = [&](std::size_t a, std::size_t b) {
        return SameRect(reach_.clips[a], beforeReach.clips[b]) && list_.SameCall(a, before, b);
    };
    constexpr std::size_t kLook = 8;  // calls looked ahead for where the two frames agree again
    while (true) {
        while (i < n && isClip(list_, i)) ++i;
        while (j < m && isClip(before, j)) ++j;
        if (i == n || j == m) break;
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // Calls come and go, or one changes in place: take the nearest point where they agree again.
        std::size_t skipNow = 1, skipBefore = 1;
        // A call changed in place, such as a limb that moved, is tried first. After that k counts
        // the calls skipped in both frames together, so the smallest gap wins. If nothing agrees
        // within kLook, one call of each frame is given up and the walk goes on.
        bool found = i + 1 < n && j + 1 < m && same(i + 1, j + 1);
        for (std::size_t k = 1; !found && k <= kLook; ++k)
            for (std::size_t a = 0; a <= k && !found; ++a)
                if (i + a < n && j + k - a < m && same(i + a, j + k - a)) {
                    skipNow = a, skipBefore = k - a;
                    found = true;
                }
        for (std::size_t e = i + skipNow; i < e; ++i) changedNow(i);
        for (std::size_t e = j + skipBefore; j < e; ++j) changedBefore(j);
    }
    for (; i < n; ++i) changedNow(i);
    for (; j < m; ++j) changedBefore(j);
}

// Joins near regions and grows them around calls that cannot be cut until neither step changes
// anything. Growing can bring two regions together and joining can reach a new call, hence the
// outer loop. False means the regions cover more than kRegionShare of the output and the caller
// should draw another way.
bool SdlRenderer::Settle(std::vector<SDL_Rect>& regions, std::size_t first, std::size_t end,
                         bool still) const {
    // Plain copies and fills cut by a clip keep every pixel; SDL does not promise that for scaled, turned
    // or triangle calls, so a region grows to hold such a call whole.
    auto uncuttable = [&](std::size_t k) {
        const DrawCall& c = list_.calls[k];
        return c.kind == DrawCall::Kind::Geometry || (c.kind == DrawCall::Kind::Copy && !c.whole);
    };
    for (bool grew = true; grew;) {
        for (std::size_t a = 0; a < regions.size(); ++a)
            for (std::size_t b = a + 1; b < regions.size();)
                if (Near(regions[a], regions[b])) {
                    regions[a] = Union(regions[a], regions[b]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(b));
                    // The joined region is larger and may now be near one that was already passed
                    // over, so the search for this region starts again.
                    b = a + 1;
                } else {
                    ++b;
                }
        grew = false;
        for (SDL_Rect& r : regions)
            for (std::size_t k = first; k < end; ++k)
                if (uncuttable(k) && !(still && marks_[k]) && SDL_HasIntersection(&reach_.reach[k], &r) &&
                    !Contains(r, reach_.reach[k])) {
                    r = Union(r, reach_.reach[k]);
                    grew = true;
                }
    }
    double area = 0;
    for (const SDL_Rect& r : regions) area += static_cast<double>(r.w) * static_cast<double>(r.h);
    return area <= kRegionShare * static_cast<double>(list_.width) * static_cast<double>(list_.height);
}

// Replays in order the calls that reach the region, each under its own clip cut to the region. The
// caller must have set SDL's clip to the region beforehand, because current starts from that
// assumption; afterwards the last clip used is still set and the caller lifts it.
void SdlRenderer::PlayRegion(const SDL_Rect& region, std::size_t first, std::size_t end, bool still) {
    SDL_Rect current = region;
    for (std::size_t k = first; k < end; ++k) {
        if (list_.calls[k].kind == DrawCall::Kind::Clip || (still && marks_[k] != 0) ||
            !SDL_HasIntersection(&reach_.reach[k], &region))
            continue;
        SDL_Rect clip;
        if (!SDL_IntersectRect(&reach_.clips[k], &region, &clip)) continue;
        if (!SameRect(clip, current)) SDL_RenderSetClipRect(renderer_, &clip);
        current = clip;
        list_.PlayCall(renderer_, k);
    }
}

// The frozen layer brought up to this frame's first `calls` where they differ from those it holds.
bool SdlRenderer::PatchLayer(std::size_t calls) {
    // Emptied before anything can fail: UpdateLayer and Draw read a filled patched_ as a layer
    // that was really repainted, and DrawChanged turns it into damage.
    patched_.clear();
    if (!software_ || !byRegions_ || layer_.held == 0) return false;
    // Compared with layer_.held, the number of calls drawn into the texture, because layer_.calls
    // may have moved on with the shade.
    AddChanges(0, calls, layer_.list, layer_.reach, 0, layer_.held, patched_);
    // The render target is switched last, so giving up for want of changes or for too large an
    // area leaves the output as the target.
    if (patched_.empty() || !Settle(patched_, 0, calls, false) ||
        SDL_SetRenderTarget(renderer_, layer_.texture) != 0) {
        patched_.clear();
        return false;
    }
    for (const SDL_Rect& r : patched_) {
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list_.background.r, list_.background.g, list_.background.b,
                               list_.background.a);
        SDL_RenderFillRect(renderer_, &r);
        PlayRegion(r, 0, calls, false);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    layer_.list = list_;
    layer_.reach = reach_;
    layer_.held = calls;
    return true;
}

// Resetting the whole struct also clears the counts and flags, so the next frame cannot take the
// layer as usable.
void SdlRenderer::FreeLayer() {
    if (layer_.texture) TextureLedger::Destroy(layer_.texture);
    layer_ = Layer{};
}

// Asks the picture cache about the icons behind a name without drawing; the answers are dropped. A
// composed name is split at a nominal 96 by 96 just to learn its parts. A name that is no icon
// does nothing when there is no current Artwork.
void SdlRenderer::Prepare(std::string_view name) {
    if (StartsWith(name, kIcon)) {
        pictures_.HasIcon(name.substr(kIcon.size()));
    } else if (const Artwork* art = Artwork::Current()) {
        std::vector<PicturePart> parts;
        if (art->Compose(name, {96, 96}, Color::White(), parts) == Artwork::Composed::Parts)
            for (const PicturePart& part : parts)
                if (StartsWith(part.picture, kIcon))
                    pictures_.HasIcon(std::string_view(part.picture).substr(kIcon.size()));
    }
}

// Records a clip call when the clipping owner differs from the previous node's, so neighbours
// inside one scroll view share a single call. Nodes must be visited in drawing order, as a clip
// holds for all calls after it.
void SdlRenderer::ApplyClip(Node* node) {
    Node* owner = ClipOwnerOf(node);
    if (node && owner == clipOwner_) return;
    clipOwner_ = owner;
    SDL_Rect clip;
    letterbox_.CanvasRect(clip.x, clip.y, clip.w, clip.h);
    if (owner) {
        // A scroll view shows its content only inside its own rectangle.
        const Frame f = FrameOf(owner);
        const Vec2 half{std::fabs(owner->size.x * f.scale.x) / 2, std::fabs(owner->size.y * f.scale.y) / 2};
        // Canvas y runs up, so the upper left corner in pixels comes from adding the half height
        // and the lower right from subtracting it.
        const Vec2 a = letterbox_.ToPixels({f.position.x - half.x, f.position.y + half.y});
        const Vec2 b = letterbox_.ToPixels({f.position.x + half.x, f.position.y - half.y});
        SDL_Rect view{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                      static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect both;
        // A view wholly off the canvas gets an empty clip, and FindReach then gives its content no
        // pixels.
        if (!SDL_IntersectRect(&clip, &view, &both)) both = {clip.x, clip.y, 0, 0};
        clip = both;
    }
    DrawCall call;
    call.kind = DrawCall::Kind::Clip;
    call.source = clip;
    list_.calls.push_back(call);
}

void SdlRenderer::DrawNode(Node* node) {
    // Counted before ApplyClip, so the test below sees everything recorded for this node. A clip
    // call may be flagged still as well, which DrawStill ignores.
    const std::size_t before = list_.calls.size();
    ApplyClip(node);
    auto* image = node->GetComponent<Image>();
    auto* skeleton = node->GetComponent<Skeleton>();
    // A figure stands in for the picture of its node: the picture only says who it is.
    if (skeleton && skeleton->enabled())
        DrawFigure(node, skeleton, image);
    else if (image && image->enabled())
        DrawImage(node, image);
    if (auto* text = node->GetComponent<Text>(); text && text->enabled()) DrawText(node, text);
    if (list_.calls.size() > before && node->InStaticLayer())
        for (std::size_t i = before; i < list_.calls.size(); ++i) list_.calls[i].still = true;
}

// --- images ---

void SdlRenderer::DrawImage(Node* node, Image* image) {
    const Color tint = image->color;
    if (tint.a <= 0) return;  // a clear image is only a tap area
    const Frame frame = FrameOf(node);
    const Vec2 box = BoxOf(node, &image->sprite, {0, 0});
    if (box.x <= 0 || box.y <= 0) return;
    ++stats_.images;
    const std::string& name = image->sprite.name;
    if (image->type == Image::Type::Filled && image->fillAmount <= 0) return;
    if (name.empty()) {  // no picture: a plain rectangle of the image's colour
        FillQuad(engine::PlainImageQuad(frame, box, *image), tint);
        return;
    }
    if (DrawComposed(frame, box, name, tint)) return;
    if (image->type == Image::Type::Filled && image->fillAmount < 1) {
        DrawFilled(node, image, frame, box);
        return;
    }
    // A filled image whose amount has reached 1 also comes this way and is drawn like any other.
    // Icons keep their proportions even when the image does not ask for it; other pictures stretch
    // to the box.
    const bool keepAspect = image->preserveAspect || StartsWith(name, kIcon);
    if (!DrawPicture(name, frame, {0, 0}, box, 0, tint, keepAspect)) Missing(frame, box, name);
}

// Places one picture in the frame and records it. False means only that no picture was found, and
// the callers then draw the placeholder; a quad that turns out invisible still counts as drawn.
bool SdlRenderer::DrawPicture(std::string_view name, const Frame& frame, Vec2 centre, Vec2 size, float angle,
                              Color tint, bool keepAspect) {
    const Quad quad = Place(frame, centre, size, angle);
    if (name == kRect && Upright(quad)) {
        FillQuad(quad, tint);  // a plain rectangle is a fill, far cheaper than a picture of one
        return true;
    }
    // The picture is requested at the pixel size of the full box, before the aspect is fitted
    // below.
    const int pw = Pixels(quad.size.x), ph = Pixels(quad.size.y);
    const PictureCache::Picture* picture = Find(name, size, pw, ph, tint);
    if (!picture) return false;
    Quad q = quad;
    if (keepAspect && picture->w > 0 && picture->h > 0) {
        // Fit the picture's own shape inside the box.
        const float aspect = static_cast<float>(picture->w) / static_cast<float>(picture->h);
        // A square picture in a box of 200 by 100 has aspect 1 against the box's 2, so the width
        // shrinks to 100; in a box of 100 by 200 the height does.
        if (q.size.x / q.size.y > aspect)
            q.size.x = q.size.y * aspect;
        else
            q.size.y = q.size.x / aspect;
    }
    // The tint's colours went into the picture in Find, so only the alpha is passed on; passing
    // all of it would tint twice.
    Blit(*picture, q, AlphaOf(tint));
    return true;
}

const PictureCache::Picture* SdlRenderer::Find(std::string_view name, Vec2 size, int pw, int ph, Color tint) {
    if (StartsWith(name, kIcon)) return pictures_.Icon(name.substr(kIcon.size()), pw, ph, tint);
    if (StartsWith(name, kShape)) return pictures_.Shape(name.substr(kShape.size()), size, pw, ph, tint);
    return nullptr;
}

// True means the name was dealt with, even if a picture was missing and the placeholder stands
// there, so DrawImage does not try it again as a single picture.
bool SdlRenderer::DrawComposed(const Frame& frame, Vec2 box, const std::string& name, Color tint) {
    const ComposedDrawing drawn = engine::DrawComposed(name, box, tint, [&](const PicturePart& p) {
        return DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect);
    });
    if (drawn == ComposedDrawing::Missing) Missing(frame, box, name);
    return drawn != ComposedDrawing::NotComposite;
}

// Finds the picture at its full size and cuts it by the fill amount, so a moving bar keeps asking
// for the same picture instead of one per width.
void SdlRenderer::DrawFilled(Node* node, Image* image, const Frame& frame, Vec2 box) {
    (void)node;
    const std::string& name = image->sprite.name;
    const Quad whole = Place(frame, {0, 0}, box);
    const int pw = Pixels(whole.size.x), ph = Pixels(whole.size.y);
    const PictureCache::Picture* picture = Find(name, box, pw, ph, image->color);
    if (!picture) return Missing(frame, box, name);
    const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
    const Color tint = AlphaOf(image->color);  // the colours are in the picture
    switch (image->fillMethod) {
        case Image::FillMethod::Horizontal: {  // from the left edge
            // The centre moves so the left edge stays put: a box 200 wide at 0.25 gives a width of
            // 50 centred at -75, which spans -100 to -50.
            const Vec2 size{box.x * f, box.y};
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(picture->w * f))), picture->h};
            Blit(*picture, Place(frame, {(size.x - box.x) / 2, 0}, size), tint, &src);
            break;
        }
        case Image::FillMethod::Vertical: {  // from the bottom edge
            const Vec2 size{box.x, box.y * f};
            // Picture rows count from the top, so the bottom part starts at picture->h - h: 80
            // rows at 0.25 keep 20 rows from row 60. At least one row is kept, since an empty
            // source would have nothing to show.
            const int h = std::max(1, static_cast<int>(std::lround(picture->h * f)));
            SDL_Rect src{0, picture->h - h, picture->w, h};
            Blit(*picture, Place(frame, {0, (size.y - box.y) / 2}, size), tint, &src);
            break;
        }
        case Image::FillMethod::Radial360:
            RadialFill(*picture, frame, box, f, tint);
            break;
    }
}

// Counts every occurrence but lists each name once, and fills the box with the placeholder colour
// so the gap is visible.
void SdlRenderer::Missing(const Frame& frame, Vec2 box, const std::string& name) {
    ++stats_.missingPictures;
    if (std::find(stats_.missingNames.begin(), stats_.missingNames.end(), name) == stats_.missingNames.end())
        stats_.missingNames.push_back(name);
    FillQuad(Place(frame, {0, 0}, box), kPlaceholder);
}

// --- texts ---

void SdlRenderer::DrawText(Node* node, Text* text) {
    if (text->text.empty() || text->color.a <= 0) return;
    ++stats_.texts;
    const Frame frame = FrameOf(node);
    const float sx = std::fabs(frame.scale.x), sy = std::fabs(frame.scale.y);
    if (sx <= 0 || sy <= 0) return;
    const float k = letterbox_.scale();
    // The box is rounded down, so a text that fits it never passes the node's edge by part of a
    // pixel. A side without a size is handed on as 0, and the alignment shift below is then left
    // out.
    const int boxW = node->size.x > 0 ? static_cast<int>(std::floor(node->size.x * sx * k)) : 0;
    const int boxH = node->size.y > 0 ? static_cast<int>(std::floor(node->size.y * sy * k)) : 0;
    const int px = std::max(1, static_cast<int>(std::lround(text->DrawnSize() * sy * k)));
    const auto align = text->alignment == Text::Align::Left    ? TextCache::Align::Left
                       : text->alignment == Text::Align::Right ? TextCache::Align::Right
                                                               : TextCache::Align::Center;
    const TextCache::Block* block = texts_.Get(text->Shown(), px, boxW, boxH, text->bold, align, text->color);
    if (!block) return;
    // A text that does not fit is noted in the statistics with its node's path and still drawn.
    if (!block->fits) {
        ++stats_.overflowingTexts;
        stats_.overflowing.push_back(node->Path());
    }
    // The block's size in the node's own units; left and right alignment hold it to the box's side.
    const Vec2 size{static_cast<float>(block->w) / (k * sx), static_cast<float>(block->h) / (k * sy)};
    float x = 0;
    // In a node 200 wide, a block of 50 moves by -75 so that the left edges meet; right alignment
    // is the mirror of this, and centred text stays at 0.
    if (boxW > 0 && text->alignment == Text::Align::Left) x = (size.x - node->size.x) / 2;
    if (boxW > 0 && text->alignment == Text::Align::Right) x = (node->size.x - size.x) / 2;
    BlitTexture(block->texture, block->w, block->h, false, Place(frame, {x, 0}, size), AlphaOf(text->color),
                nullptr);
}

// --- figures ---

void SdlRenderer::DrawFigure(Node* node, Skeleton* skeleton, Image* image) {
    if (image && (!image->enabled() || image->color.a <= 0)) return;  // its picture is hidden: so is it
    const Artwork* art = Artwork::Current();
    ++stats_.figures;
    const Frame frame = FrameOf(node);
    // The size comes from the node, else the picture, else the artwork's figure size, else 150 by
    // 280, so even the placeholder drawn without artwork has a box.
    const Vec2 box = BoxOf(node, image ? &image->sprite : nullptr, art ? art->FigureSize() : Vec2{150, 280});
    if (!art) return Missing(frame, box, "figure");
    engine::DrawFigure(
        *art, *skeleton, image ? image->sprite.name : std::string(), box,
        [&](const PicturePart& p) {
            return DrawPicture(p.picture, frame, p.centre, p.size, p.angle, p.tint, p.keepAspect);
        },
        [&](const PicturePart& p) { Missing(frame, p.size, p.picture); });
}

// --- drawing primitives ---

void SdlRenderer::Blit(const PictureCache::Picture& picture, const Quad& quad, Color tint,
                       const SDL_Rect* source) {
    // A picture of one colour that is not turned becomes a fill, with its colour multiplied by the
    // tint.
    if (picture.uniform && Upright(quad)) {
        const Color c = picture.colour;
        return FillQuad(quad, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // Only the software renderer uses turned copies, and only for whole pictures, as the key has
    // no room for a source rectangle. If Turned declines, the ordinary copy below draws the quad.
    if (software_ && !source && !Upright(quad) && Turned(picture, quad, tint)) return;
    BlitTexture(picture.texture, picture.w, picture.h, picture.opaque, quad, tint, source);
}

// Records a texture copy, snapped to whole pixels when texture and quad agree in size and
// otherwise scaled or turned. A null texture or a clear tint records nothing.
void SdlRenderer::BlitTexture(SDL_Texture* texture, int w, int h, bool opaque, const Quad& quad, Color tint,
                              const SDL_Rect* source) {
    if (!texture || tint.a <= 0) return;
    const float k = letterbox_.scale();
    const Vec2 c = letterbox_.ToPixels(quad.centre);
    const float pw = quad.size.x * k, ph = quad.size.y * k;
    DrawCall call;
    call.kind = DrawCall::Kind::Copy;
    call.Name(texture);
    call.color = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    // Blending can be skipped only when the picture has no transparent pixels and the tint is not
    // fading it.
    call.blend = opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (source) call.source = *source;
    const int flip = (quad.flipH ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipV ? SDL_FLIP_VERTICAL : 0);
    const float angle = std::fmod(-quad.angle, 360.0f);
    const int sw = source ? source->w : w, sh = source ? source->h : h;
    // Less than a pixel of difference counts as the same size: a quad 99.6 pixels wide with a
    // texture of 100 is drawn at 100, without the blur of scaling.
    if (std::fabs(angle) < 0.01f && flip == 0 && std::fabs(pw - static_cast<float>(sw)) < 1.0f &&
        std::fabs(ph - static_cast<float>(sh)) < 1.0f) {
        // Drawn at the size it was made: whole pixels, no scaling, as sharp as it gets.
        call.whole = true;
        call.dest = {std::round(c.x - static_cast<float>(sw) / 2),
                     std::round(c.y - static_cast<float>(sh) / 2), static_cast<float>(sw),
                     static_cast<float>(sh)};
    } else {
        call.dest = {c.x - pw / 2, c.y - ph / 2, pw, ph};
        if (std::fabs(angle) >= 0.01f || flip != 0) {
            call.angle = angle;
            call.flip = flip;
        }
    }
    list_.calls.push_back(call);
}

// remainder gives the distance to the nearest full turn, so 359.995 and 720 count as upright while
// 90 and 180 do not.
bool SdlRenderer::Upright(const Quad& quad) { return std::fabs(std::remainder(quad.angle, 360.0f)) < 0.01f; }

// Records a solid rectangle, as a fill when upright and as two triangles when turned. Blending is
// decided by the rounded alpha byte that will be drawn, not by the float.
void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0) return;
    DrawCall call;
    call.color = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    call.blend = call.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (Upright(quad)) {
        const float k = letterbox_.scale();
        const Vec2 centre = letterbox_.ToPixels(quad.centre);
        call.kind = DrawCall::Kind::Fill;
        call.dest = {centre.x - quad.size.x * k / 2, centre.y - quad.size.y * k / 2, quad.size.x * k,
                     quad.size.y * k};
        list_.calls.push_back(call);
        return;
    }
    call.kind = DrawCall::Kind::Geometry;
    // The vertices and indices of all geometry calls share two arrays in the list, so each call
    // notes where its own part begins before adding to it.
    call.firstVertex = static_cast<std::uint32_t>(list_.vertices.size());
    call.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    for (const Vec2& corner : corners) {
        const Vec2 p = quad.centre + Rotate({corner.x * quad.size.x, corner.y * quad.size.y}, quad.angle);
        const Vec2 px = letterbox_.ToPixels(p);
        list_.vertices.push_back(SDL_Vertex{{px.x, px.y}, call.color, {0, 0}});
    }
    // The corners run clockwise from the upper left; the two triangles meet along the diagonal
    // from corner 0 to corner 2. Indices count from the call's first vertex.
    list_.indices.insert(list_.indices.end(), {0, 1, 2, 0, 2, 3});
    call.vertices = 4;
    call.indices = 6;
    list_.calls.push_back(call);
}

// Draws the filled part of a round gauge as textured triangles around the centre. For a square box
// at 0.25 the 49 even angles and one corner make 50 rim points, hence 51 vertices and 49
// triangles.
void SdlRenderer::RadialFill(const PictureCache::Picture& picture, const Frame& frame, Vec2 box, float amount,
                             Color tint) {
    // A fan from the centre, starting at the top and going clockwise, cut to the box's edges.
    const float end = amount * 2 * kPi;
    const float hw = box.x / 2, hh = box.y / 2;
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) angles.push_back(end * static_cast<float>(i) / steps);
    // Angles are measured clockwise from the top, so a corner lies at atan2(hw, hh), 45 degrees
    // for a square. Without the corner angles the fan's straight edges would cut the box's corners
    // off; only those within the filled part are added.
    const float corner = std::atan2(hw, hh);
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a < end) angles.push_back(a);
    // Triangles join neighbouring angles, so the corners must be sorted in among the even steps. A
    // corner equal to a step only gives a triangle without area.
    std::sort(angles.begin(), angles.end());
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    DrawCall call;
    call.kind = DrawCall::Kind::Geometry;
    call.Name(picture.texture);
    call.blend = SDL_BLENDMODE_BLEND;
    call.firstVertex = static_cast<std::uint32_t>(list_.vertices.size());
    call.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    auto& v = list_.vertices;
    auto vertex = [&](Vec2 local) {
        const Quad q = Place(frame, local, {0, 0});
        const Vec2 px = letterbox_.ToPixels(q.centre);
        // SDL refuses coordinates even a rounding error outside 0..1.
        const float u = std::clamp((local.x + hw) / box.x, 0.0f, 1.0f);
        const float t = std::clamp((hh - local.y) / box.y, 0.0f, 1.0f);
        v.push_back(SDL_Vertex{{px.x, px.y}, c, {u, t}});
    };
    vertex({0, 0});
    for (float a : angles) {
        const Vec2 d{std::sin(a), std::cos(a)};
        // The distance to the nearer edge along the ray: with half sides of 50 it is 50 straight
        // up and 70.7 towards a corner. A direction nearly parallel to an edge would divide by
        // almost zero, so that edge is put out of range.
        const float reach = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                                     std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
        vertex(d * reach);
    }
    call.vertices = static_cast<std::uint32_t>(v.size()) - call.firstVertex;
    // Indices count from the call's first vertex.
    for (int i = 1; i + 1 < static_cast<int>(call.vertices); ++i)
        list_.indices.insert(list_.indices.end(), {0, i, i + 1});
    call.indices = static_cast<std::uint32_t>(list_.indices.size()) - call.firstIndex;
    list_.calls.push_back(call);
}

}  // namespace engine
