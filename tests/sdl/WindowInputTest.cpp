#include <SDL_image.h>

#include <vector>

#include "SdlFixture.h"
#include "engine/Letterbox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vec2;

TEST(Letterbox, FitsTheCanvasAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale;
        int barX, barY;  // the canvas's top-left corner in pixels
    };
    const Case cases[] = {{1920, 1080, 1, 0, 0},
                          {1280, 720, 2.0f / 3, 0, 0},
                          {1000, 1000, 1000.0f / 1920, 0, 219},
                          {2560, 1080, 1, 320, 0},
                          {800, 1200, 800.0f / 1920, 0, 375}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Letterbox box;
        box.Resize(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale(), c.scale);
        int x, y, w, h;
        box.CanvasRect(x, y, w, h);
        EXPECT_NEAR(x, c.barX, 1);
        EXPECT_NEAR(y, c.barY, 1);
        const Vec2 topLeft = box.ToPixels({-960, 540});
        EXPECT_NEAR(topLeft.x, c.barX, 1);
        EXPECT_NEAR(topLeft.y, c.barY, 1);
        for (Vec2 p : {Vec2{0, 0}, Vec2{-960, 540}, Vec2{123.5f, -400.25f}}) {
            const Vec2 back = box.ToCanvas(box.ToPixels(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

TEST(PlaceWindow, KeepsARememberedPlaceOnlyOnADisplayThatExists) {
    const std::vector<engine::WindowPlace> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::optional<int> x, y;
        int width, height;
        std::vector<engine::WindowPlace> displays;
        engine::WindowPlace want;
    };
    const Case cases[] = {
        {"nothing remembered", {}, {}, 1280, 720, two, {0, 0, 1280, 720, true}},
        {"on the first display", 100, 50, 1280, 720, two, {100, 50, 1280, 720, false}},
        {"on the second, cut to it", 2000, 100, 1600, 1000, two, {1920, 24, 1280, 1000, false}},
        {"sticking out below, moved up", 100, 600, 1280, 720, two, {100, 360, 1280, 720, false}},
        {"the second display is gone", 2000, 100, 1600, 1000, {two[0]}, {0, 0, 1600, 1000, true}},
        {"gone, larger than what is left", 2000, 100, 2560, 1440, {two[0]}, {0, 0, 1920, 1080, true}},
        {"only a sliver on screen", 1900, 10, 800, 600, {two[0]}, {0, 0, 800, 600, true}},
        {"above every display", 100, -300, 800, 600, two, {0, 0, 800, 600, true}},
    };
    for (const Case& c : cases) {
        engine::SdlOptions options;
        options.x = c.x;
        options.y = c.y;
        options.width = c.width;
        options.height = c.height;
        const engine::WindowPlace got = engine::PlaceWindow(options, c.displays);
        EXPECT_EQ(got.centred, c.want.centred) << c.what;
        if (!c.want.centred) {
            EXPECT_EQ(got.x, c.want.x) << c.what;
            EXPECT_EQ(got.y, c.want.y) << c.what;
        }
        EXPECT_EQ(got.width, c.want.width) << c.what;
        EXPECT_EQ(got.height, c.want.height) << c.what;
    }
}

class WindowInputTest : public SdlFixture {
protected:
    // A button at a canvas point, counting its clicks.
    engine::Button* AddButton(Vec2 at) {
        engine::Node* n = root()->CreateChild("button");
        n->localPosition = {at.x, at.y, 0};
        n->size = {200, 100};
        n->AddComponent<engine::Image>();
        auto* b = n->AddComponent<engine::Button>();
        b->onClick.AddListener([this] { ++clicks; });
        return b;
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    void Frame() { engine::Engine::Get().Step(1.0f / 60); }

    int clicks = 0;
};

TEST_F(WindowInputTest, MouseAndTouchTapAButtonWhereItIsDrawn) {
    AddButton({300, -200});  // pixels (1260, 740) in the 1920 x 1080 window
    std::vector<engine::SdlInput> seen;
    backend->SetInputObserver([&](const engine::SdlInput& in) { seen.push_back(in); });
    Mouse(SDL_MOUSEBUTTONDOWN, 1260, 740);
    Mouse(SDL_MOUSEBUTTONUP, 1262, 741);
    Frame();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].point.x, 300, 0.5);
    EXPECT_NEAR(seen[0].point.y, -200, 0.5);

    Finger(SDL_FINGERDOWN, 1260.0f / 1920, 740.0f / 1080);
    Finger(SDL_FINGERUP, 1260.0f / 1920, 740.0f / 1080);
    Frame();
    EXPECT_EQ(clicks, 2);

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // nowhere near it
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WindowInputTest, OnlyOnePointerAtATime) {
    AddButton({0, 0});
    std::vector<engine::SdlInput> seen;
    backend->SetInputObserver([&](const engine::SdlInput& in) { seen.push_back(in); });
    Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1);
    Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2);  // a second finger is ignored
    Finger(SDL_FINGERMOTION, 0.1f, 0.1f, 2);
    Mouse(SDL_MOUSEMOTION, 10, 10);  // and so is a mouse that is not pressed
    Finger(SDL_FINGERUP, 0.1f, 0.1f, 2);
    Finger(SDL_FINGERUP, 0.5f, 0.5f, 1);
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, engine::SdlInput::Kind::PointerDown);
    EXPECT_EQ(seen[1].kind, engine::SdlInput::Kind::PointerUp);
    EXPECT_EQ(clicks, 1);
}

class PauseProbe : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

TEST_F(WindowInputTest, FocusAndMinimisingPauseTheAppAndClosingQuits) {
    auto* probe = root()->CreateChild("probe")->AddComponent<PauseProbe>();
    Frame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(engine::Engine::Get().applicationPaused());
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
    Frame();
    EXPECT_TRUE(engine::Engine::Get().applicationPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(engine::Engine::Get().applicationPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    // A press held when the window lets go is released, so no button stays pressed.
    auto* b = AddButton({0, 0});
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, 960, 540);
    Frame();
    EXPECT_TRUE(b->pressed());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(b->pressed());

    EXPECT_FALSE(backend->quitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    Frame();
    EXPECT_TRUE(backend->quitRequested());
}

// A window resized by hand, then F11 twice: the game fills the window it came back to, letterboxed,
// and a click on its right edge (where the pause button is) reaches what is drawn there.
TEST_F(WindowInputTest, LeavingFullscreenFillsTheWindowItCameBackTo) {
    SDL_SetWindowSize(backend->window(), 900, 700);
    Frame();
    AddButton({860, 480});  // pixels (853, 125): the canvas is 0.46875 of its size, 97 below the top
    auto f11 = [this] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        Push(e);
        Frame();
    };
    f11();
    EXPECT_TRUE(backend->fullscreen());
    f11();
    EXPECT_FALSE(backend->fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->window(), &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 700);
    const std::string path = TempPath("back.png");
    backend->CaptureNextFrame(path);
    Frame();
    ASSERT_TRUE(backend->lastCaptureOk()) << backend->lastCaptureError();
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 900);
    EXPECT_EQ(shot->h, 700);
    SDL_FreeSurface(shot);
    Mouse(SDL_MOUSEBUTTONDOWN, 853, 125);
    Mouse(SDL_MOUSEBUTTONUP, 853, 125);
    Frame();
    EXPECT_EQ(clicks, 1);
}

// The wheel reaches the list under the mouse; the arrow keys are held from press to release, and a
// window that loses the focus lets go of them.
TEST_F(WindowInputTest, TheWheelAndTheArrowKeysReachTheGame) {
    std::vector<engine::SdlInput> seen;
    backend->SetInputObserver([&](const engine::SdlInput& in) { seen.push_back(in); });
    SDL_WarpMouseInWindow(nullptr, 1260, 740);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling turns the other way
    Push(wheel);
    auto key = [this](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        Push(e);
    };
    key(SDL_KEYDOWN, SDLK_RIGHT);
    key(SDL_KEYDOWN, SDLK_a);  // not a game key
    Frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, engine::SdlInput::Kind::Wheel);
    EXPECT_EQ(seen[0].steps.y, -2);
    EXPECT_EQ(seen[1].steps.y, 2);
    EXPECT_EQ(seen[2].kind, engine::SdlInput::Kind::KeyDown);
    EXPECT_TRUE(engine::Input::KeyHeld(engine::Key::Right));
    key(SDL_KEYUP, SDLK_LEFT);  // never pressed here: nothing to release
    key(SDL_KEYUP, SDLK_RIGHT);
    Frame();
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(engine::Input::KeyHeld(engine::Key::Right));
    key(SDL_KEYDOWN, SDLK_UP);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(engine::Input::KeyHeld(engine::Key::Up));
    // A key the engine has let go of (its reset between scenes and runs) is not released once more.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    key(SDL_KEYDOWN, SDLK_DOWN);
    Frame();
    engine::Input::Reset();
    seen.clear();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    key(SDL_KEYUP, SDLK_DOWN);
    Frame();
    for (const engine::SdlInput& in : seen) EXPECT_NE(in.kind, engine::SdlInput::Kind::KeyUp);

    struct Case {
        SDL_Keycode sym;
        int mod;
        std::optional<engine::Key> want;
    };
    const Case keys[] = {
        {SDLK_LEFT, 0, engine::Key::Left},
        {SDLK_RIGHT, 0, engine::Key::Right},
        {SDLK_UP, 0, engine::Key::Up},
        {SDLK_DOWN, 0, engine::Key::Down},
        {SDLK_ESCAPE, 0, engine::Key::Back},
        {SDLK_AC_BACK, 0, engine::Key::Back},
        {SDLK_SPACE, 0, engine::Key::Confirm},
        {SDLK_RETURN, 0, engine::Key::Confirm},
        {SDLK_KP_ENTER, 0, engine::Key::Confirm},
        {SDLK_RETURN, KMOD_LALT, std::nullopt},  // Alt+Enter switches fullscreen
        {SDLK_BACKSPACE, 0, engine::Key::TakeBack},
        {SDLK_TAB, 0, engine::Key::Next},
        {SDLK_TAB, KMOD_LSHIFT, engine::Key::Previous},
        {SDLK_1, 0, engine::Key::Digit1},
        {SDLK_9, 0, engine::Key::Digit9},
        {SDLK_KP_5, 0, engine::Key::Digit5},
        {SDLK_0, 0, std::nullopt},
        {SDLK_F11, 0, std::nullopt},
    };
    for (const auto& c : keys) EXPECT_EQ(engine::KeyFor(c.sym, c.mod), c.want) << c.sym << " " << c.mod;
}

// Keys and pad buttons through the window's events: the focus skips what a panel covers, Enter and
// the pad's A tap the focused button, and the ring is drawn around it.
TEST_F(WindowInputTest, KeysAndPadButtonsMoveTheFocusAndTapWhatItIsOn) {
    root()->AddComponent<engine::FocusNavigator>();
    engine::Button* left = AddButton({-400, 0});
    engine::Button* right = AddButton({400, 0});
    AddButton({800, 0});  // under the dimmer below
    int rightClicks = 0;
    right->onClick.AddListener([&] { ++rightClicks; });
    // A panel's dimmer over the far button: a tap there cannot reach it, so the focus cannot either.
    engine::Node* dim = root()->CreateChild("dim");
    dim->localPosition = {800, 0, 0};
    dim->size = {300, 300};
    dim->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    auto key = [this](SDL_Keycode sym) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = sym;
            Push(e);
        }
        Frame();
    };
    auto pad = [this](SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = static_cast<Uint8>(button);
            Push(e);
        }
        Frame();
    };
    auto* navigator = root()->GetComponent<engine::FocusNavigator>();
    key(SDLK_RETURN);  // nothing focused yet: the first press shows where the focus is
    EXPECT_EQ(navigator->focused(), left->node());
    EXPECT_EQ(clicks, 0);
    key(SDLK_RIGHT);
    EXPECT_EQ(navigator->focused(), right->node());
    key(SDLK_RIGHT);  // the far button is covered: the focus stays
    EXPECT_EQ(navigator->focused(), right->node());
    key(SDLK_RETURN);
    EXPECT_EQ(rightClicks, 1);
    engine::Node* ring = root()->Find("focusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(ring->position().x, 400);
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(navigator->focused(), left->node());
    pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // steps in reading order, round the end
    EXPECT_EQ(navigator->focused(), right->node());
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(rightClicks, 2);
    EXPECT_EQ(clicks, 2);  // AddButton's own counter saw both taps on the right button
    // A finger takes over: the ring goes.
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Frame();
    EXPECT_FALSE(ring->activeInHierarchy());
}

}  // namespace
