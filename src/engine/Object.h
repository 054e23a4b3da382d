#pragma once
#include <cstdint>

namespace engine {

// Every node and component gets an id that is never reused, so a handle can tell
// that its target is gone instead of touching freed memory.
using ObjectId = std::uint64_t;

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId instanceId() const { return id_; }
    static bool IsAlive(ObjectId id);

private:
    ObjectId id_;
};

// A generation-checked handle: get() is null once the object has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p), id_(p ? p->instanceId() : 0) {}  // NOLINT: implicit by design
    T* get() const { return (ptr_ && Object::IsAlive(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    T* ptr_ = nullptr;
    ObjectId id_ = 0;
};

}  // namespace engine
