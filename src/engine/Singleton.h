#pragma once
#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

// The first instance registers and survives scene changes; a later duplicate removes its own node.
// Returns whether `self` is the registered instance.
template <class T>
bool RegisterSingleton(T*& slot, T* self) {
    if (slot == self) return true;
    if (slot == nullptr) {
        slot = self;
        DontDestroyOnLoad(self->node());
        return true;
    }
    self->node()->Destroy();
    return false;
}

// Call from OnDestroy so a freed instance is never handed out.
template <class T>
void UnregisterSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine
