#include "backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_locale.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/Catalogue.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/Log.h"

namespace engine {
namespace {

// Whether the renderer just made draws through an OpenGL that the processor emulates (Mesa's
// llvmpipe and friends on a machine without a graphics card).
bool EmulatedGl() {
    // A renderer that does not draw through OpenGL leaves no current context; the answer is then
    // false and that renderer is kept.
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up through SDL at run time, so nothing here links to an OpenGL
    // library. A failed lookup or a null name counts as not emulated.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    const std::string n = name;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string& error) {
#ifdef __GLIBC__
    // Pictures' pixels are big blocks: mapped each on its own, they go back to the system once freed
    // instead of leaving holes in the heap.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not as a second mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL did not start: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Pads are opened as they are plugged in (SDL reports those present at the start the same way).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        platform::Log::Info(std::string("SdlBackend: no game controllers (") + SDL_GetError() + ")");
    b->clockStart_ = SDL_GetPerformanceCounter();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    std::vector<WindowPlace> displays;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d)
        if (SDL_Rect r; SDL_GetDisplayUsableBounds(d, &r) == 0)
            displays.push_back({r.x, r.y, r.w, r.h, false});
    const WindowPlace place = PlaceWindow(options, displays);
    const int x = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.x;
    const int y = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.y;
    b->window_ = SDL_CreateWindow(options.title.c_str(), x, y, place.width, place.height, flags);
    if (options.fullscreen && b->window_) {
        // Leaving fullscreen, and the next start, come back to the window asked for.
        b->windowedWidth_ = place.width;
        b->windowedHeight_ = place.height;
        b->windowedX_ = place.centred ? 0 : place.x;
        b->windowedY_ = place.centred ? 0 : place.y;
    }
    if (!b->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 320, 180);
    b->SetIcon(options.assetsDir + "/svg/cooking.svg");
    if (!options.software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, rflags);
        if (!b->sdlRenderer_) {
            platform::Log::Info(std::string("SdlBackend: no accelerated renderer (") + SDL_GetError() +
                                "); using the software one");
        } else if (EmulatedGl()) {
            // OpenGL drawn by the processor is slower than SDL's own software renderer.
            platform::Log::Info(
                "SdlBackend: OpenGL runs without a graphics card here; using the software renderer");
            SDL_DestroyRenderer(b->sdlRenderer_);
            b->sdlRenderer_ = nullptr;
        }
    }
    if (!b->sdlRenderer_) {
        // The software renderer draws into the window's own pixels; handing them to a GL texture every
        // frame would cost more than the drawing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->sdlRenderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    b->software_ = SDL_GetRendererInfo(b->sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    platform::Log::Info(b->software_ ? std::string("SdlBackend: drawing with the software renderer")
                                     : std::string("SdlBackend: drawing with the accelerated renderer \"") +
                                           info.name + "\"");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    IMG_Init(0);  // SVG support needs no loader library of its own
    b->renderer_ = std::make_unique<SdlRenderer>(b->sdlRenderer_, options.assetsDir);
    b->audio_ = std::make_unique<SdlAudio>(options.audio);
    return b;
}

SdlBackend::~SdlBackend() {
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    audio_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::SetIcon(const std::string& svgPath) {
    SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
    if (!rw) return;  // a window without its icon is still the game
    // The drawing is rasterized at 64 by 64 pixels. The stream is closed here whether or not that
    // worked, and SDL keeps its own copy of the icon, so the surface can be freed after use.
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64);
    SDL_RWclose(rw);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) return "none";
    return info.name;
}

double SdlBackend::RealSeconds() {
    // The ticks are subtracted as integers before the conversion, so a large counter value costs
    // no precision. Zero is the moment Create made the backend.
    return static_cast<double>(SDL_GetPerformanceCounter() - clockStart_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Goes from window points to renderer pixels and from there to the canvas. In a window 1280 points
// wide with 2560 pixels of output, sx is 2, so x = 100 becomes pixel 200 before the letterbox
// mapping. Sizes are read anew on each call, because the window can be resized between two events.
Vec2 SdlBackend::WindowToCanvas(float x, float y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    mapping_.Resize(pw, ph);
    // On a high-density screen the renderer has more pixels than the window has points.
    const float sx = static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(ph) / static_cast<float>(std::max(1, wh));
    return mapping_.ToCanvas({x * sx, y * sy});
}

void SdlBackend::RequestQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    // The pushed event comes back through PollEvents and Handle like a real quit. If SDL filters
    // it out or cannot queue it, the quit is fed at once instead, so the request is not lost.
    if (SDL_PushEvent(&e) != 1) Feed({SdlInput::Kind::Quit, {}});
}

void SdlBackend::ToggleFullscreen() {
    if (!fullscreen()) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager SDL keeps the desktop's size after fullscreen, and the game would
    // be drawn cropped in the window it gave back; the size it had before is set again.
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

void SdlBackend::WindowedBounds(int& x, int& y, int& width, int& height) const {
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    if (fullscreen() && windowedWidth_ > 0 && windowedHeight_ > 0) {
        x = windowedX_;
        y = windowedY_;
        width = windowedWidth_;
        height = windowedHeight_;
    }
}

bool SdlBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

WindowPlace PlaceWindow(const SdlOptions& options, const std::vector<WindowPlace>& displays) {
    WindowPlace place{0, 0, options.width, options.height, true};
    if (!options.x || !options.y) return place;
    constexpr int kGrip = 64;  // of the title bar that must be on the display to drag the window back
    for (const WindowPlace& d : displays) {
        if (*options.x >= d.x && *options.x < d.x + d.width - kGrip && *options.y >= d.y &&
            *options.y < d.y + d.height - kGrip) {
            // No larger than the display, and moved back onto it where it would stick out.
            const int w = std::min(place.width, d.width), h = std::min(place.height, d.height);
            return {std::min(*options.x, d.x + d.width - w), std::min(*options.y, d.y + d.height - h), w, h,
                    false};
        }
    }
    if (!displays.empty()) {
        place.width = std::min(place.width, displays.front().width);
        place.height = std::min(place.height, displays.front().height);
    }
    return place;
}

// --- events ---

std::optional<Key> KeyFor(int sdlKeycode, int sdlModifiers) {
    if (sdlKeycode >= SDLK_1 && sdlKeycode <= SDLK_9)
        return Key(static_cast<int>(Key::Digit1) + sdlKeycode - SDLK_1);
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9)
        return Key(static_cast<int>(Key::Digit1) + sdlKeycode - SDLK_KP_1);
    switch (sdlKeycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (sdlModifiers & KMOD_ALT) return std::nullopt;
            return Key::Confirm;
        case SDLK_SPACE:
            return Key::Confirm;
        case SDLK_BACKSPACE:
            return Key::TakeBack;
        case SDLK_TAB:
            return (sdlModifiers & KMOD_SHIFT) ? Key::Previous : Key::Next;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

void SdlBackend::Feed(const SdlInput& input) {
    lastInput_ = RealSeconds();
    if (observer_) observer_(input);
    if (input.kind == SdlInput::Kind::Quit) quit_ = true;
    Input::Apply(input);
}

void SdlBackend::SetPaused(bool paused) {
    // Repeated requests end here, so losing the focus and then being minimized gives the engine
    // one Pause, not two.
    if (paused == paused_) return;
    paused_ = paused;
    // A press in progress when the window lets go must not stay held.
    if (paused && (mouseDown_ || finger_ >= 0)) {
        // With both marks cleared, Handle ignores the real release if it still arrives, and the
        // engine gets a single PointerUp. That one uses the last known point, since no event
        // brings a newer one, and is fed before the Pause below.
        mouseDown_ = false;
        finger_ = -1;
        Feed({SdlInput::Kind::PointerUp, lastPoint_});
    }
    // Nor a key: its release goes to another window.
    if (paused)
        for (int k = 0; k < kKeyCount; ++k)
            if (Input::KeyHeld(Key(k))) Feed({SdlInput::Kind::KeyUp, {}, {}, Key(k)});
    Feed({paused ? SdlInput::Kind::Pause : SdlInput::Kind::Resume, {}});
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlBackend::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->Redraw();  // the window's pixels may be gone
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!quit_) Feed({SdlInput::Kind::Quit, {}});
            return;
        default:
            return;
    }
    SetPaused(!focused_ || minimized_);
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (!quit_) Feed({SdlInput::Kind::Quit, {}});
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool altEnter =
                (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if ((sym == SDLK_F11 || altEnter) && !e.key.repeat) ToggleFullscreen();
            if (auto key = KeyFor(sym, e.key.keysym.mod); key && !e.key.repeat)
                Feed({SdlInput::Kind::KeyDown, {}, {}, *key});
            break;
        }
        case SDL_KEYUP:
            // A key pressed before the window had the focus has nothing to release; Tab is let go of as
            // what it went down as, whether Shift came up first or not.
            for (int mod : {0, static_cast<int>(KMOD_SHIFT)})
                if (auto key = KeyFor(e.key.keysym.sym, mod); key && Input::KeyHeld(*key))
                    Feed({SdlInput::Kind::KeyUp, {}, {}, *key});
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePad(e);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Feed({SdlInput::Kind::Wheel,
                  WindowToCanvas(static_cast<float>(x), static_cast<float>(y)),
                  {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0)
                break;
            mouseDown_ = true;
            lastPoint_ = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Feed({SdlInput::Kind::PointerDown, lastPoint_});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            lastPoint_ = WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Feed({SdlInput::Kind::PointerMove, lastPoint_});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            lastPoint_ = WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Feed({SdlInput::Kind::PointerUp, lastPoint_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && (finger_ >= 0 || mouseDown_)) break;
            if (e.type != SDL_FINGERDOWN && id != finger_) break;
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            lastPoint_ =
                WindowToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                finger_ = id;
                Feed({SdlInput::Kind::PointerDown, lastPoint_});
            } else if (e.type == SDL_FINGERMOTION) {
                Feed({SdlInput::Kind::PointerMove, lastPoint_});
            } else {
                finger_ = -1;
                Feed({SdlInput::Kind::PointerUp, lastPoint_});
            }
            break;
        }
        default:
            break;
    }
}

void SdlBackend::HandlePad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            pads_.push_back(pad);
            platform::Log::Info(std::string("SdlBackend: game controller ") +
                                (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
        if (!gone) return;
        std::erase(pads_, static_cast<void*>(gone));
        SDL_GameControllerClose(gone);
        return;
    }
    if (e.cbutton.button >= static_cast<int>(PadButton::DpadRight) + 1) return;
    const auto key = KeyForPad(PadButton(e.cbutton.button));
    if (!key) return;
    if (e.type == SDL_CONTROLLERBUTTONDOWN && !Input::KeyHeld(*key))
        Feed({SdlInput::Kind::KeyDown, {}, {}, *key});
    else if (e.type == SDL_CONTROLLERBUTTONUP && Input::KeyHeld(*key))
        Feed({SdlInput::Kind::KeyUp, {}, {}, *key});
}

// --- drawing ---

void SdlBackend::Present(const std::vector<Scene*>& scenes) {
    lastDrawn_ = false;
    const Scene* active = scenes.empty() ? nullptr : scenes.front();
    const bool sceneChanged = active != lastScene_;
    lastScene_ = active;
    if (sceneChanged) {
        audio_->SceneChanged();
        sceneLeft_ = true;
    }
    if (!presenting_) return;
    if (!capturePath_.empty()) renderer_->Redraw();
    // A frame that looks as the last one is not drawn again: the window keeps showing it.
    if (!renderer_->Draw(scenes)) return;
    if (!capturePath_.empty()) {
        captureOk_ = SavePng(capturePath_, captureError_);
        captureDone_ = true;
        capturePath_.clear();
    }
    if (const std::vector<SDL_Rect>& damage = renderer_->damage(); !damage.empty()) {
        // The window's own pixels were drawn only where they changed: only those go to the screen.
        SDL_RenderFlush(sdlRenderer_);
        SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size()));
    } else {
        SDL_RenderPresent(sdlRenderer_);
    }
    lastDrawn_ = true;
    ++frames_;
    if (sceneLeft_) {
        // What only the scene before drew goes with it, and the heap it held goes back to the system.
        sceneLeft_ = false;
        renderer_->ReleaseUnused();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
}

void SdlBackend::Pace(double frameStart, double idleSeconds) {
    constexpr double kNoVsyncFrame = 0.004;  // frames this short: nothing waited for the screen
    const double sinceLast = lastFrameStart_ < 0 ? kFramePeriod : frameStart - lastFrameStart_;
    lastFrameStart_ = frameStart;
    const double spent = RealSeconds() - frameStart;
    double wait = 0;
    const bool awake = frameStart - lastInput_ < kAwakeAfterInput;
    if (awake) idleSeconds = 0;
    if (lastDrawn_) lastDrawnAt_ = frameStart;
    if (!lastDrawn_) {
        // Something runs that shows nothing (a car under a panel's shade): stepped less often.
        const bool unseen = !awake && idleSeconds <= 0 && frameStart - lastDrawnAt_ >= kUnseenAfter;
        wait = std::max(unseen ? kUnseenPeriod : kFramePeriod, std::min(idleSeconds, kMaxIdleWait)) - spent;
    } else if (software_ || sinceLast < kNoVsyncFrame)  // the accelerated renderer waits for the screen
        wait = kFramePeriod - spent;
    lastWait_ = std::max(0.0, wait);
    // Input ends the wait at once.
    if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
}

bool SdlBackend::SavePng(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    // Measured in output pixels, not window points, so a high-density screen is saved at full
    // resolution.
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The window's pixels are opaque; a PNG without an alpha channel says so.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
        ok = rgb && IMG_SavePNG(rgb, path.c_str()) == 0;
        if (rgb) SDL_FreeSurface(rgb);
    }
    // Serves a failed read, conversion or write alike, because SDL_image reports its errors
    // through SDL too.
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

std::vector<std::string> SdlBackend::PreferredLocales() {
    std::vector<std::string> out = Catalogue::EnvironmentLocales();
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(list);
    }
    return out;
}

}  // namespace engine
