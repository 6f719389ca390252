#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialEvent.h"

namespace Tutorial {

// Tries its steps at engine moments: every enable (the first one before the start), then once at
// the start. On a scene load the enable list therefore runs before the start list.
class Activator : public engine::Component {
public:
    std::vector<engine::Ref<Event>> onStartEvents;
    std::vector<engine::Ref<Event>> onEnableEvents;

    void OnEnable() override;
    void Start() override;

protected:
    // Each step in order; an empty entry is skipped.
    static void TryAll(const std::vector<engine::Ref<Event>>& events);
};

}  // namespace Tutorial
