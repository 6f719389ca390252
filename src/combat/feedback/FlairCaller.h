#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct GameFlairValuesContainer;

// Plays flairs from scene and animation events with a fixed caller.
class FlairCaller : public engine::Component {
public:
    engine::Ref<engine::Transform> callerTransform;

    void SetFlair(const GameFlairValuesContainer* flairValuesContainer);
    // By id from the main design data (the named-method form); an unknown id warns.
    void SetFlairById(const std::string& id);

    KLONDERS_METHODS(FlairCaller, engine::Component, {"SetFlair", &FlairCaller::SetFlairById})
};
