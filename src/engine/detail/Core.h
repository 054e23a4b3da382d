#pragma once
// Internals shared by Node.cpp, Component.cpp, Routine.cpp, Scene.cpp and Engine.cpp.
// Game code never includes this.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {
class Node;
class Component;
class Scene;
struct RoutineState;
struct AsyncOperation;
namespace detail {

// A component seen by a walk; get() is null once it has been freed.
struct ComponentEntry {
    Component* component = nullptr;
    ObjectId id = 0;
    Component* get() const { return Object::IsAlive(id) ? component : nullptr; }
};

class Core {
public:
    // --- lifecycle over a subtree ---
    // Awake for everything that became active (creation order), then OnEnable.
    static void Activate(Node* top);
    // OnDisable for what is no longer on; routines of switched-off nodes stop.
    static void Deactivate(Node* top);
    // Switches a subtree off for good: OnDisable, timers cancelled, routines stopped, marked destroyed.
    static void Kill(Node* top);
    // OnDestroy for every awoken component of the subtree that has not had it.
    static void CallOnDestroy(Node* top);
    // Brings one component in line with where it stands (node active, scene loaded, enabled).
    static void Reconcile(Component* c);
    static bool ShouldBeOn(const Component* c);
    static bool IsDestroyed(const Component* c);
    static bool IsAwoken(const Component* c);

    // --- frame walks over the snapshot ---
    static void RunStarts(const std::vector<ComponentEntry>& walk);
    // Update, LateUpdate and FixedUpdate go to components that are on and have started.
    static void CallStarted(const std::vector<ComponentEntry>& walk, void (Component::*method)());
    static void CollectSubtree(Node* top, std::vector<ComponentEntry>& out, bool activeOnly);

    // --- deferred destroy ---
    static void QueueDestroy(Node* n);
    static void FlushDestroyQueue();
    static void ClearDestroyQueue();

    // --- timers ---
    static void StepTimers();
    static void ClearTimers();
    static void CancelTimersOf(Component* c);
    // Real seconds until the next timer is due; infinity when none is or the game clock stands still.
    static double NextTimerDue();

    // --- routines ---
    static void StepRoutines(const std::vector<ComponentEntry>& walk);
    // Resumes the routine if what it waits for has come; true when it has ended.
    static bool AdvanceRoutine(RoutineState& s);
    static void ResumeRoutine(RoutineState& s);
    // Real seconds until a routine of the walk next resumes on its own: 0 for one waiting a frame,
    // infinity when every one waits for a condition (those are polled with Update) or none runs.
    static double NextRoutineDue(const std::vector<ComponentEntry>& walk);

    // --- scenes ---
    static void StepSceneLoading();  // one preparation step, then the switch when ready
    static bool SceneLoading();      // a load is queued: it moves on every frame
    static void FlushUnloadedScenes();
    // Loaded scenes in update order: the active scene, then the persistent one.
    static void LoadedScenes(std::vector<Scene*>& out);
    static void ResetScenes();
    static void RunPreparation(Scene& s, std::size_t i);
    // Makes the scene the active one: the old one goes (freed now, or at the flush when a
    // callback asked for it), then Awake/OnEnable for the new one.
    static void SwitchIn(std::unique_ptr<Scene> scene, const std::shared_ptr<AsyncOperation>& op);
    static void UnloadScene(std::unique_ptr<Scene> s);
};

}  // namespace detail
}  // namespace engine
