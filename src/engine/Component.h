#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
namespace detail {
class Core;
}

// Behaviour attached to a node. The engine calls, in this order:
// Awake (once, when first active) -> OnEnable -> Start (once, before the first Update)
// -> FixedUpdate / Update / LateUpdate every frame while enabled and active
// -> OnDisable -> OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    // Unity-style alias so game code reads as its description.
    Node* gameObject() const { return node_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    template <class T>
    T* GetComponent() const {
        return node_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool inactive = false) const {
        return node_->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool inactive = false) const {
        return node_->GetComponentsInChildren<T>(inactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return node_->GetComponentInParent<T>();
    }

    // --- timers on game time, keyed by member function; cancelled when this component goes ---
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        AddTimer(KeyOf(method), Bind(method), delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float period) {
        AddTimer(KeyOf(method), Bind(method), delay, period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        const TimerKey key = KeyOf(method);
        CancelTimers(&key);
    }
    void CancelInvoke() { CancelTimers(nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        const TimerKey key = KeyOf(method);
        return HasTimer(&key);
    }
    bool IsInvoking() const { return HasTimer(nullptr); }

    // --- routines ---
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    // A member-function key: the bytes of the pointer plus the class it belongs to.
    struct TimerKey {
        std::type_index type = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> bytes{};
        bool operator==(const TimerKey& o) const { return type == o.type && bytes == o.bytes; }
    };

private:
    friend class Node;
    friend class Engine;
    friend class Scene;
    friend class detail::Core;

    template <class T>
    static TimerKey KeyOf(void (T::*method)()) {
        static_assert(sizeof(method) <= 2 * sizeof(void*));
        TimerKey k{typeid(T), {}};
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        return k;
    }
    template <class T>
    std::function<void()> Bind(void (T::*method)()) {
        T* self = static_cast<T*>(this);
        return [self, method] { (self->*method)(); };
    }
    void AddTimer(TimerKey key, std::function<void()> fn, float delay, float period);
    void CancelTimers(const TimerKey* key);
    bool HasTimer(const TimerKey* key) const;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool destroyCalled_ = false;  // OnDestroy delivered
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
