// sizzlora-web: the game on a web page (page/index.html loads it once the data folder is read).
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Bootstrap.h"
#include "app/GameLaunch.h"
#include "app/GameSession.h"
#include "app/SimScript.h"
#include "art/ArtCatalogue.h"
#include "art/GameArtwork.h"
#include "backend/web/WebBackend.h"
#include "engine/Engine.h"
#include "engine/FramePacing.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

// clang-format off
EM_JS(void, sz_page_frame, (double ms, const char* scene, int drawn), {
    Module.szFrame(ms, UTF8ToString(scene), drawn);
});
EM_JS(void, sz_page_next, (double wait), { Module.szNext(wait); });
EM_JS(void, sz_page_closed, (), { Module.szClosed(); });
EM_JS(void, sz_page_failed, (const char* text), { Module.szFailed(UTF8ToString(text)); });
EM_JS(void, sz_page_language, (char* out, int size), { stringToUTF8(navigator.language || "", out, size); });
// clang-format on

namespace {

constexpr const char* kDataDir = "/data";  // IndexedDB behind it, read in before main
// Paced as the window game is: after a frame that changed nothing on the canvas, a sleep until input,
// the next due timer or tween, or the heartbeat.
using engine::FramePacing;

struct Page {
    std::unique_ptr<engine::WebBackend> backend;
    app::GameSession session;
    double last = -1;
    double lastWait = 0;
    bool closed = false;
};
Page* page = nullptr;

void Frame() {
    if (!page || page->closed) return;
    engine::WebBackend& backend = *page->backend;
    const double now = backend.RealSeconds();
    // A hidden page gets no frames; the step after it is cut as the window game cuts a stall.
    const double dt =
        page->last < 0 ? 0.0 : std::clamp(now - page->last, 0.0, FramePacing::kMaxStep + page->lastWait);
    page->last = now;
    page->session.Frame(static_cast<float>(dt));
    platform::Storage::FlushDue();  // the flusher's work, in a build without threads
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    sz_page_frame(backend.RealSeconds() * 1000 - now * 1000, active ? active->name().c_str() : "",
                  backend.lastFrameDrawn());
    engine::Engine& engine = engine::Engine::Get();
    if (!engine.quitRequested()) {
        double wait = 0;
        if (!backend.lastFrameDrawn() && backend.SinceInput() >= FramePacing::kAwakeAfterInput)
            wait = std::max(FramePacing::kFramePeriod,
                            std::min(engine.IdleSeconds(), FramePacing::kMaxIdleWait));
        page->lastWait = wait;
        sz_page_next(wait);
    } else {
        // A page cannot close itself: the game ends, its data is written, the page says so.
        page->closed = true;
        app::Bootstrap::Shutdown();
        page->session.Finish();
        game::ArtCatalogue::SetPreparers(nullptr, nullptr);
        sz_page_closed();
    }
}

}  // namespace

extern "C" {
// One frame, on the browser's animation frame when the page asks for it (Module.szNext).
EMSCRIPTEN_KEEPALIVE void sz_web_frame() { Frame(); }
// The page's input: kind as engine::InputEvent::Kind, x and y in window pixels.
EMSCRIPTEN_KEEPALIVE void sz_web_input(int kind, float x, float y, float stepX, float stepY, int key) {
    if (auto* b = engine::WebBackend::Current())
        b->Queue(static_cast<engine::InputEvent::Kind>(kind), x, y, stepX, stepY,
                 static_cast<engine::Key>(key));
}
EMSCRIPTEN_KEEPALIVE void sz_web_hidden(int hidden) {
    if (auto* b = engine::WebBackend::Current()) b->SetHidden(hidden != 0);
}
// For the page's tests: the active scene, whether the tutorial runs, where its hand points and where the
// node at `path` (as the runner's scripts name it; empty for none) is, in window pixels; null for what is
// not there or not active.
EMSCRIPTEN_KEEPALIVE const char* sz_web_probe(const char* path) {
    static std::string json;
    auto* b = engine::WebBackend::Current();
    auto at = [b](engine::Node* node) -> std::string {
        if (!b || !node || !node->activeInHierarchy()) return "null";
        const engine::Vec3 p = node->position();
        const engine::Vec2 px = b->ToPixels({p.x, p.y});
        return "[" + std::to_string(px.x) + "," + std::to_string(px.y) + "]";
    };
    engine::Node* target = nullptr;
    const bool tutorial = app::GameTutorialHand(target);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    json = "{\"scene\":\"" + (active ? active->name() : std::string()) +
           "\",\"tutorial\":" + (tutorial ? "true" : "false") + ",\"hand\":" + at(target) +
           ",\"node\":" + at(path && *path ? engine::FindNodeByPath(path) : nullptr) + "}";
    return json.c_str();
}
}

int main() {
    platform::Resources::SetAssetsDir("/assets");
    // Another tab has the data: the page's lock keeps a second one from starting, this is the second line.
    if (platform::Storage::Init({kDataDir})) {
        platform::Storage::Shutdown();
    } else if (platform::Storage::HeldByAnotherGame()) {
        sz_page_failed(app::Bootstrap::AlreadyRunningText(kDataDir).c_str());
        return 0;
    }
    game::UseGameArtwork();
    page = new Page;
    page->backend = std::make_unique<engine::WebBackend>();
    engine::WebBackend* backend = page->backend.get();
    game::ArtCatalogue::SetPreparers([backend](std::string_view name) { backend->renderer().Prepare(name); },
                                     [](const engine::AudioClip&) {});
    app::BootOptions boot;
    boot.dataDir = kDataDir;
    boot.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000) ^ 0x5a17u;
    boot.assetsDir = "/assets";
    boot.loadingScene = app::GameLaunch::StartsAtLoadingScene({"start"});
    char language[64] = {};
    sz_page_language(language, sizeof language);
    if (language[0]) boot.systemLocales = {language};
    std::string error;
    if (!app::Bootstrap::Start(boot, *backend, error) || !app::GameLaunch::Start({"start"}, error)) {
        platform::Log::Error("sizzlora: " + error);
        sz_page_failed(error.c_str());
        return 0;
    }
    sz_page_next(0);
    return 0;
}
