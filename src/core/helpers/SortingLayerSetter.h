#pragma once
#include <string>

#include "engine/core/Component.h"

// Puts a renderer that has no sorting fields of its own in the scene (world text, lines) on a
// sorting layer and order when it starts.
class SortingLayerSetter : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Start() override;
};
