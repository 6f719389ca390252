#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Depth by height on screen: local z = world y of the base x sortingScale + offset, so that
// what stands lower is drawn in front. Late every frame, or once shortly after start when static.
class CharacterZSorter : public engine::Component {
public:
    engine::Ref<engine::Transform> baseTransform;
    float zSortingOffset = 0.0f;
    bool isStatic = false;

    void Start() override;
    void LateUpdate() override;
    // Nothing without a base transform.
    void SetZSorting();

    KLONDERS_METHODS(CharacterZSorter, engine::Component, {"SetZSorting", &CharacterZSorter::SetZSorting})
};
