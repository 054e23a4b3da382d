#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SdlRenderer.h"
#include "engine/Backend.h"
#include "engine/FramePacing.h"
#include "engine/Input.h"
#include "engine/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

struct SdlOptions {
    std::string title = "Sizzlora";
    std::string assetsDir;  // the folder holding svg/ and fonts/
    int width = 1280, height = 720;
    std::optional<int> x, y;  // where the window opened last; centred without
    bool fullscreen = false;
    bool software = false;  // skip the accelerated renderer
    bool vsync = true;
    bool audio = true;
    bool hidden = false;  // a window nobody sees (tests, screenshots)
};

// A window's or a display's rectangle in desktop pixels.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool centred = false;  // the window goes to the middle of the first display, x and y unused
};

// Where the window opens among the displays there are: a remembered place (options.x and y) is kept
// where its title bar's corner still lies on a display, the window no larger than that display and
// moved onto it where it would stick out; off every display it is centred, no larger than the first.
// Without a remembered place it is centred as asked.
WindowPlace PlaceWindow(const SdlOptions& options, const std::vector<WindowPlace>& displays);

// What the window handed to the engine, in the order it came.
using SdlInput = InputEvent;

// The game key an SDL key stands for, with the modifiers held (Shift+Tab steps back); none for keys
// the game does not read, and for Alt+Enter, which switches fullscreen.
std::optional<Key> KeyFor(int sdlKeycode, int sdlModifiers = 0);

// The window game's backend on SDL2: a resizable window showing the design canvas letterboxed (F11
// and Alt+Enter switch to fullscreen and back), an accelerated renderer or the software one, mouse and touch
// as the engine's pointer, keys and game controllers as the engine's keys, focus loss and minimising as the
// app pause, closing the window as quit, and sound through SDL2_mixer.
class SdlBackend : public Backend {
public:
    // nullptr with a message when SDL, the window or every renderer fails.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
    // The system's locales, most preferred first: LC_ALL, LC_MESSAGES, LANG, then SDL's list.
    static std::vector<std::string> PreferredLocales();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    AudioDevice& audio() override { return *audio_; }
    void PollEvents() override;
    bool quitRequested() const override { return quit_; }
    void Present(const std::vector<Scene*>& scenes) override;
    double RealSeconds() override;

    // Closes as the window's close button does: the next frame's events carry the quit.
    void RequestQuit();
    // Off: frames run without drawing (fast-forwarding a test or a benchmark's set-up).
    void SetPresenting(bool on) { presenting_ = on; }
    void ToggleFullscreen();
    bool fullscreen() const;
    // The window's place and size when it is not fullscreen (what the next start opens with).
    void WindowedBounds(int& x, int& y, int& width, int& height) const;
    // The next presented frame is also written to a PNG file; lastCaptureOk() tells how it went.
    void CaptureNextFrame(std::string path) { capturePath_ = std::move(path); }
    bool captureDone() const { return captureDone_; }
    bool lastCaptureOk() const { return captureOk_; }
    const std::string& lastCaptureError() const { return captureError_; }
    // Sees every event given to the engine.
    void SetInputObserver(std::function<void(const SdlInput&)> observer) { observer_ = std::move(observer); }

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    SdlAudio& sdlAudio() { return *audio_; }
    std::string rendererName() const;
    bool softwareRenderer() const { return software_; }
    long long framesPresented() const { return frames_; }
    // Whether the last Present drew and showed a frame; false when nothing on it had changed.
    bool lastFrameDrawn() const { return lastDrawn_; }
    // Ends the frame that began at `frameStart` (RealSeconds). After a frame that changed nothing on
    // screen, sleeps until an event comes, `idleSeconds` have passed (the engine's IdleSeconds) or the
    // heartbeat (at least kUnseenPeriod apart while something runs unseen); after a drawn frame, keeps to 60
    // frames a second where the renderer did not wait for the screen.
    void Pace(double frameStart, double idleSeconds);
    // The longest real step the next frame may take: a stall past kMaxStep is cut, so it does not turn
    // into a jump of the game, but the time the window chose to sleep is not.
    double maxStep() const { return kMaxStep + lastWait_; }
    static constexpr double kMaxIdleWait = FramePacing::kMaxIdleWait;
    static constexpr double kAwakeAfterInput = FramePacing::kAwakeAfterInput;
    // While something runs that changes nothing on screen, frames come kUnseenPeriod apart once none
    // has been drawn for kUnseenAfter; what then begins to show is late by one such period at most.
    static constexpr double kUnseenAfter = 0.1;
    static constexpr double kUnseenPeriod = 0.1;
    static constexpr double kFramePeriod = FramePacing::kFramePeriod;
    static constexpr double kMaxStep = FramePacing::kMaxStep;
    // Window coordinates (as mouse events give them) to canvas units.
    Vec2 WindowToCanvas(float x, float y);

private:
    SdlBackend() = default;
    void SetIcon(const std::string& svgPath);
    void Handle(const SDL_Event& e);
    void HandleWindow(const SDL_Event& e);
    void Feed(const SdlInput& input);
    void SetPaused(bool paused);
    void HandlePad(const SDL_Event& e);
    bool SavePng(const std::string& path, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::function<void(const SdlInput&)> observer_;
    Letterbox mapping_;
    bool software_ = false;
    bool presenting_ = true;
    bool quit_ = false;
    bool focused_ = true, minimized_ = false, paused_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;  // the touch that drives the pointer; others are ignored
    Vec2 lastPoint_;
    std::string capturePath_;
    bool captureDone_ = false, captureOk_ = false;
    std::string captureError_;
    bool sceneLeft_ = false;  // the scene changed since the last frame drawn
    static constexpr int kOwnMappingBytes = 256 << 10;

    long long frames_ = 0;
    bool lastDrawn_ = false;
    double lastFrameStart_ = -1;
    double lastDrawnAt_ = -1;                     // RealSeconds of the last frame drawn
    double lastWait_ = 0;                         // seconds the last Pace chose to sleep
    double lastInput_ = -1e9;                     // RealSeconds of the last input given to the engine
    const Scene* lastScene_ = nullptr;            // the active scene of the last frame
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size and place before fullscreen
    int windowedX_ = 0, windowedY_ = 0;
    std::vector<void*> pads_;  // the open SDL_GameControllers
    unsigned long long clockStart_ = 0;
};

}  // namespace engine
