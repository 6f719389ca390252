#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

// Keeps a fighter inside the active arena, once a frame while bounded.
class CharacterBoundsController : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> characterBounds;  // the fighter's box
    bool isBounded = true;

    // Clamps the position so the box stays inside the active area (z = 0); nothing without one.
    virtual void ClampToArea();

    void LateUpdate() override;
};
