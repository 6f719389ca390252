#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends a pointer event to handlers of one kind. Also for game code that needs to press or click an
// element itself (a tutorial copy, a test).
struct ExecuteEvents {
    // Every enabled handler H on the object, in component order; true when there was one.
    template <typename H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!target || !target->activeInHierarchy()) return false;
        Ref<GameObject> keep(target);
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->components())
            if (detail::ComponentAs<H>(c) && c->isActiveAndEnabled()) handlers.emplace_back(c);
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;  // a handler before it switched it off
            (detail::ComponentAs<H>(c)->*fn)(data);
        }
        return !handlers.empty();
    }

    // The nearest object from `root` up through its parents with an enabled handler H, or null.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy()) continue;
            for (Component* c : go->components())
                if (detail::ComponentAs<H>(c) && c->isActiveAndEnabled()) return go;
        }
        return nullptr;
    }

    // Bubbles: runs the handlers of the nearest object that has some; returns that object.
    template <typename H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data,
                                        void (H::*fn)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, data, fn);
        return handler;
    }
};

}  // namespace engine
