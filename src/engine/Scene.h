#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
namespace detail {
class Core;
}

// A loaded scene: one root node named after the scene, plus preparation work
// (rasterising pictures, synthesising sounds) that loading spreads over frames.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    Node* root() const { return root_.get(); }
    // Queued by a builder; run one per frame while the scene loads, before it switches in.
    void AddPreparation(std::function<void()> step);

private:
    friend class SceneManager;
    friend class Node;
    friend class Engine;
    friend class detail::Core;
    std::string name_;
    bool live_ = false;  // switched in (or the persistent scene): its components run
    std::unique_ptr<Node> root_;
    std::vector<std::function<void()>> preparations_;
};

using SceneBuilder = std::function<void(Scene&)>;

struct AsyncOperation {
    float progress = 0;  // 0..1; 0.9 means prepared and waiting to switch
    bool isDone = false;
    bool allowSceneActivation = true;
    // Loading frames drawn before the switch however little there is to prepare, so that the
    // loading panel of the screen that asked is seen.
    int framesBeforeActivation = 0;

    // What a loading bar shows: full once prepared, since the switch itself takes no time to show.
    float ShownProgress() const { return progress >= 0.9f ? 1.0f : progress; }
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    // Forgets a builder (a test of a game without that scene); a loaded scene of it stays.
    static void Unregister(const std::string& name);
    // Builds the scene now, prepares it over the next frames, then switches at the end of a frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // The same with a builder of this load only, for a registered scene whose build needs arguments.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, const SceneBuilder& build);
    // Builds, prepares and switches within this call (tests, runner).
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    // The scene that holds objects kept across scene changes.
    static Scene* PersistentScene();
    static void UnloadAll();
};

// Moves a root-level object into the persistent scene so a scene change keeps it.
void DontDestroyOnLoad(Node* node);

// Over the active and the persistent scene, active objects only.
std::vector<Component*> FindAllComponents();
template <class T>
T* FindObjectOfType() {
    for (auto* c : FindAllComponents())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto* c : FindAllComponents())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
