/*
 * Builds scenes, prepares them and switches them in. A registered builder fills a Scene that is
 * not yet live, its queued preparations run, then SwitchIn unloads the old active scene and
 * activates the new one. LoadScene does this in one call; LoadSceneAsync queues the scene and
 * StepSceneLoading advances the front of the queue. Unloading kills the tree, then runs OnDestroy
 * and frees it; inside a callback that second half waits for FlushUnloadedScenes, because the
 * running code may belong to that scene.
 */
#include "engine/Scene.h"

#include <deque>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/detail/Core.h"
#include "platform/Log.h"

namespace engine {
namespace {
struct PendingLoad {
    std::unique_ptr<Scene> scene;
    std::shared_ptr<AsyncOperation> op;
    std::size_t prepared = 0;
    int frames = 0;  // loading steps run while first in the queue
};

struct SceneState {
    std::unordered_map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::deque<PendingLoad> pending;               // loads in the order asked; only the first one prepares
    std::vector<std::unique_ptr<Scene>> unloaded;  // switched off by a callback, freed at the flush
};
SceneState& state() {
    static auto* s = new SceneState();
    return *s;
}

constexpr float kPreparedProgress = 0.9f;

// The builder comes by value: one that registers its own name again would otherwise replace the
// function object while it runs. The scope makes a LoadScene called inside the builder park the
// old scene instead of freeing it.
std::unique_ptr<Scene> Build(const std::string& name, SceneBuilder builder) {
    auto scene = std::make_unique<Scene>(name);
    CallbackScope scope;
    if (builder) builder(*scene);
    return scene;
}
}  // namespace

// --- Scene ---

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
    root_->scene_ = this;
}

// Frees the nodes while the other members still exist; by default preparations_, declared last,
// would go first.
Scene::~Scene() { root_.reset(); }

void Scene::AddPreparation(std::function<void()> step) {
    if (!step) return;
    if (live_) {  // already switched in: nothing left to wait for
        CallbackScope scope;
        step();
        return;
    }
    preparations_.push_back(std::move(step));
}

namespace detail {

void Core::RunPreparation(Scene& s, std::size_t i) {
    // Moved out before the call, since the step may add preparations and make the vector
    // reallocate under the running function.
    std::function<void()> step = std::move(s.preparations_[i]);
    CallbackScope scope;
    if (step) step();
}

// Taking ownership empties the caller's pointer before any OnDestroy runs, so a callback may
// already put a new scene in that slot.
void Core::UnloadScene(std::unique_ptr<Scene> s) {
    Node* root = s->root();
    Core::Kill(root);
    if (CallbackScope::active()) {  // the caller may be a component of this very scene
        state().unloaded.push_back(std::move(s));
        return;
    }
    Core::CallOnDestroy(root);
    s.reset();
}

// OnDestroy of the old scene may itself load a scene, so unloading repeats until the slot stays
// empty. The scene passed in therefore ends up there, not the one a callback loaded.
void Core::SwitchIn(std::unique_ptr<Scene> scene, const std::shared_ptr<AsyncOperation>& op) {
    auto& st = state();
    while (st.active) UnloadScene(std::move(st.active));
    st.active = std::move(scene);
    Scene* s = st.active.get();
    s->preparations_.clear();
    s->preparations_.shrink_to_fit();
    // Set before activation, so that a preparation added from then on runs at once instead of
    // joining a list that is no longer stepped through.
    s->live_ = true;
    Core::Activate(s->root());
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

// Each call runs at most one step of the front load. With three steps, progress reads 0.3, then
// 0.6, then 0.9, and the third call goes on to the activation checks without waiting for another
// frame.
void Core::StepSceneLoading() {
    auto& st = state();
    if (st.pending.empty()) return;
    // The reference survives a step that queues another load, because push_back on a deque leaves
    // existing elements in place.
    PendingLoad& load = st.pending.front();
    Scene& s = *load.scene;
    ++load.frames;
    if (load.prepared < s.preparations_.size()) RunPreparation(s, load.prepared++);
    if (st.pending.empty() || &st.pending.front() != &load) return;  // a preparation changed the queue
    const std::size_t total = s.preparations_.size();
    if (load.prepared < total) {
        load.op->progress = kPreparedProgress * static_cast<float>(load.prepared) / static_cast<float>(total);
        return;
    }
    load.op->progress = kPreparedProgress;
    // The current call is already counted: with framesBeforeActivation at 0 the first call may
    // switch, with 2 the third is the earliest.
    if (!load.op->allowSceneActivation || load.frames <= load.op->framesBeforeActivation) return;
    PendingLoad ready = std::move(load);
    st.pending.pop_front();
    SwitchIn(std::move(ready.scene), ready.op);
}

bool Core::SceneLoading() { return !state().pending.empty(); }

void Core::FlushUnloadedScenes() {
    auto& u = state().unloaded;
    // OnDestroy may park further scenes, hence the loop. A batch is freed only after OnDestroy has
    // run for all its scenes.
    while (!u.empty()) {
        std::vector<std::unique_ptr<Scene>> batch = std::move(u);
        u.clear();
        for (auto& s : batch) CallOnDestroy(s->root());
    }
}

void Core::LoadedScenes(std::vector<Scene*>& out) {
    out.clear();
    auto& st = state();
    if (st.active) out.push_back(st.active.get());
    if (st.persistent) out.push_back(st.persistent.get());
}

void Core::ResetScenes() { SceneManager::UnloadAll(); }

}  // namespace detail

// --- SceneManager ---

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    state().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return state().builders.count(name) != 0; }

void SceneManager::Unregister(const std::string& name) { state().builders.erase(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) return LoadSceneAsync(name, nullptr);
    return LoadSceneAsync(name, state().builders.at(name));  // a copy: a builder may register scenes
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             const SceneBuilder& build) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        platform::Log::Error("SceneManager: no scene named '" + name + "'");
        return op;  // never done: nothing was loaded
    }
    auto scene = Build(name, build);
    // With nothing to prepare, a loading bar shows full at once rather than after the first step.
    if (scene->preparations_.empty()) op->progress = kPreparedProgress;
    state().pending.push_back({std::move(scene), op, 0, 0});
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        platform::Log::Error("SceneManager: no scene named '" + name + "'");
        return;
    }
    auto scene = Build(name, state().builders.at(name));
    for (std::size_t i = 0; i < scene->preparations_.size(); ++i) detail::Core::RunPreparation(*scene, i);
    detail::Core::SwitchIn(std::move(scene), nullptr);
    if (!CallbackScope::active()) detail::Core::FlushUnloadedScenes();
}

Scene* SceneManager::GetActiveScene() { return state().active.get(); }

Scene* SceneManager::PersistentScene() {
    auto& st = state();
    if (!st.persistent) {
        st.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        st.persistent->live_ = true;
    }
    return st.persistent.get();
}

void SceneManager::UnloadAll() {
    if (CallbackScope::active()) {
        platform::Log::Error("SceneManager::UnloadAll: called from a callback; ignored");
        return;
    }
    auto& st = state();
    // OnDisable/OnDestroy may load or keep something again; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        st.pending.clear();  // never switched in, so nothing of theirs has run
        if (st.active) detail::Core::UnloadScene(std::move(st.active));
        if (st.persistent) detail::Core::UnloadScene(std::move(st.persistent));
        detail::Core::FlushUnloadedScenes();
        // If an OnDestroy in the first round asks for PersistentScene, a new one exists here, the
        // check fails and the second round unloads it.
        if (!st.active && !st.persistent && st.pending.empty()) return;
    }
    platform::Log::Error("SceneManager::UnloadAll: scenes keep coming back from OnDestroy");
}

void DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Scene* kept = SceneManager::PersistentScene();
    // Tested before the parent check, so the persistent scene's own root returns quietly instead
    // of logging an error.
    if (node->scene() == kept) return;
    if (!node->parent()) {
        platform::Log::Error("DontDestroyOnLoad: '" + node->name() + "' is a scene root; put it on a child");
        return;
    }
    node->SetParent(kept->root(), true);
}

std::vector<Component*> FindAllComponents() {
    std::vector<Scene*> scenes;
    detail::Core::LoadedScenes(scenes);
    std::vector<detail::ComponentEntry> found;
    for (Scene* s : scenes) detail::Core::CollectSubtree(s->root(), found, true);
    std::vector<Component*> out;
    out.reserve(found.size());
    for (auto& e : found)
        if (!detail::Core::IsDestroyed(e.component)) out.push_back(e.component);
    return out;
}

}  // namespace engine
