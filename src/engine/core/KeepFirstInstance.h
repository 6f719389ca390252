#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// First-instance-wins for persistent managers, called from the manager's Awake:
//
//   void Awake() override { if (!engine::KeepFirstInstance(this, instance)) return; ... }
//
// When `instance` holds another live manager, this copy's object is destroyed at once and false
// is returned. Otherwise `self` becomes the instance and its root object persistent.
template <typename T>
bool KeepFirstInstance(T* self, Ref<T>& instance) {
    if (instance && instance.get() != self) {
        Object::DestroyImmediate(self->gameObject());
        return false;
    }
    instance = self;
    Object::DontDestroyOnLoad(self->transform()->root()->gameObject());
    return true;
}

}  // namespace engine
