#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

// The one registered instance of a component type. The first to register wins; a later duplicate
// removes its own node. A kept slot moves its instance out of the scene so it survives scene
// changes; a scene slot leaves it in its scene and loses it with that scene. A destroyed instance
// is never handed out, even before its OnDestroy has run.
enum class SingletonLifetime { Kept, Scene };

template <class T>
class Singleton {
public:
    constexpr Singleton() = default;
    explicit constexpr Singleton(SingletonLifetime lifetime) : lifetime_(lifetime) {}

    // The registered instance, or null.
    T* Get() const { return ref_.get(); }
    bool Is(const T* self) const { return self != nullptr && Get() == self; }

    // The registered instance; with none yet, the first T in the loaded scenes becomes it.
    T* GetOrFind() {
        if (T* found = Get()) return found;
        if (T* found = FindObjectOfType<T>()) Adopt(found);
        return Get();
    }

    // From Awake: whether `self` is the instance. A duplicate destroys its own node and gets false.
    bool Register(T* self) {
        if (Is(self)) return true;
        if (Get() == nullptr) {
            Adopt(self);
            return true;
        }
        self->node()->Destroy();
        return false;
    }

    // From OnDestroy: the slot frees itself only for its own instance.
    void Unregister(const T* self) {
        if (Is(self)) ref_ = Ref<T>();
    }

private:
    void Adopt(T* self) {
        ref_ = Ref<T>(self);
        if (lifetime_ == SingletonLifetime::Kept) DontDestroyOnLoad(self->node());
    }

    Ref<T> ref_;
    SingletonLifetime lifetime_ = SingletonLifetime::Kept;
};

// A component type with one registered instance: `class X : public SingletonComponent<X>`. Awake
// registers and OnDestroy unregisters; a type that does more there calls these first.
template <class T, SingletonLifetime Lifetime = SingletonLifetime::Kept>
class SingletonComponent : public Component {
public:
    // The registered instance, or null.
    static T* Instance() { return slot_.Get(); }
    void Awake() override { slot_.Register(static_cast<T*>(this)); }
    void OnDestroy() override { slot_.Unregister(static_cast<T*>(this)); }

protected:
    bool IsInstance() const { return slot_.Is(static_cast<const T*>(this)); }

private:
    static inline Singleton<T> slot_{Lifetime};
};

}  // namespace engine
