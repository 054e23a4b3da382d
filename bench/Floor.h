#pragma once
// The floor a frame is measured against: the least any renderer could do for it. One opaque copy of a
// full-screen background, then the pictures the game's frame drew (from its draw list), each one
// plain copy at the size it was drawn, unturned, and its plain fills; or only the calls that changed
// since the frame before. Timed with the present, as the game's frame is.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "backend/sdl/DrawList.h"

namespace bench {

class Floor {
public:
    explicit Floor(SDL_Renderer* renderer) : renderer_(renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        background_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
    }
    ~Floor() { SDL_DestroyTexture(background_); }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Milliseconds to draw and present `now`; with `before`, only the calls unlike the frame before's.
    double Frame(const engine::DrawList& now, const engine::DrawList* before = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
        for (std::size_t i = 0; i < now.calls.size(); ++i) {
            const engine::DrawCall& c = now.calls[i];
            if (before && i < before->calls.size() && before->calls[i] == c) continue;
            if (c.kind == engine::DrawCall::Kind::Copy) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
                SDL_RenderCopyF(renderer_, c.texture, c.source.w > 0 ? &c.source : nullptr, &c.dest);
            } else if (c.kind == engine::DrawCall::Kind::Fill) {
                SDL_SetRenderDrawBlendMode(renderer_, c.blend);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.dest);
            }
        }
        SDL_RenderPresent(renderer_);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* background_ = nullptr;
};

// The floor run after each of the game's frames, outside the timing; its means and the game's frame
// time over them go into the benchmark's counters: floor_all_ms, floor_changed_ms, x_changed_floor.
class FloorRun {
public:
    explicit FloorRun(SDL_Renderer* renderer) : floor_(renderer) {}
    void After(const engine::DrawList& now) {
        all_ += floor_.Frame(now);
        changed_ += floor_.Frame(now, frames_ ? &last_ : nullptr);
        last_ = now;
        ++frames_;
    }
    void Report(benchmark::State& state, double oursMs) const {
        if (!frames_) return;
        state.counters["floor_all_ms"] = all_ / static_cast<double>(frames_);
        state.counters["floor_changed_ms"] = changed_ / static_cast<double>(frames_);
        state.counters["x_changed_floor"] = oursMs / (changed_ / static_cast<double>(frames_));
    }

private:
    Floor floor_;
    engine::DrawList last_;
    double all_ = 0, changed_ = 0;
    long long frames_ = 0;
};

}  // namespace bench
