#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "ui/effects/PooledObject.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// A pooled hit spark. Every spark kind shares one pool; a spark takes its look from the
// template it is shown for. Its animation ends by calling DestroyObject.
class OnHitEffect : public PooledObject {
public:
    bool isOverridable = true;  // not read
    engine::Ref<engine::Animator> animator;
    bool flipsX = false;
    bool flipsY = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool randomColor = false;
    std::vector<engine::Color> colors;

    // Called on a template with that template: a spark from the shared pool, reskinned, placed
    // and switched on. Nothing when no spark can be had.
    static OnHitEffect* Instantiate(const OnHitEffect* onHitEffect, engine::Vector3 position, bool isFlipped);
    void SetScale(bool isFlipped);
    void RandomizeColor();
    void SetFlip();

    void Release() override;
    void DestroyObject();

    KLONDERS_METHODS(OnHitEffect, PooledObject, {"DestroyObject", &OnHitEffect::DestroyObject})
};
