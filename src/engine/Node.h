#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Scene;
namespace detail {
class Core;
}

// A scene object: a transform, ordered owned children and owned components.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    // Creates a child at the end of the children (local transform at identity).
    Node* CreateChild(std::string name);
    // Re-parents; ownership moves with it. nullptr makes it a root of its scene.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int i) const;
    // Path of child names separated by '/', relative to this node ("a/b").
    Node* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // "Scene/Canvas/HUD/coinsText": from the scene root down.
    std::string Path() const;
    Scene* scene() const;
    bool IsChildOf(const Node* ancestor) const;

    // --- activity ---
    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Marks the node and its subtree as scenery that seldom changes (a room, a street): a renderer may
    // draw it once into a layer and reuse that while it stays the same.
    void SetStaticLayer(bool value) { staticLayer_ = value; }
    bool staticLayer() const { return staticLayer_; }
    bool InStaticLayer() const;  // it or a parent is marked

    // --- transform (layout units, y up; rotation is degrees about z) ---
    Vec3 localPosition;
    Vec3 localScale = Vec3::One();
    float localRotation = 0;
    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;  // world degrees about z
    // Size of the node's rectangle (widgets, tap areas) before scaling; pivot at the centre.
    Vec2 size;
    // Siblings draw (and hit-test) in order of (sortingOrder, sibling index); children over parents.
    int sortingOrder = 0;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    // Deferred: the node is switched off at once and freed at the end of the frame.
    void Destroy();
    bool isDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class detail::Core;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    static bool IsComponentDestroyed(const Component* c);
    void AttachComponent(std::unique_ptr<Component> c);
    std::unique_ptr<Node> DetachChild(Node* child);
    // wasActive: whether the node was active in a loaded scene before the change.
    void PropagateActive(bool wasActive);
    bool IsLive() const;        // in a loaded scene (not one still being prepared)
    bool IsLiveActive() const;  // active in hierarchy and live: its components run
    void UpdateActiveCache();
    void MoveToScene(Scene* s);

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool staticLayer_ = false;
    bool destroyed_ = false;
    bool activeInHierarchy_ = true;  // activeSelf of the whole chain up, and not destroyed
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Free-function spelling used by game code: Destroy(node).
inline void Destroy(Node* n) {
    if (n) n->Destroy();
}

}  // namespace engine
