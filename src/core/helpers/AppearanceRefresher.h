#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Math.h"

// Puts a sprite's first local position and colour back each time its object is switched on, so
// an object re-used after a fade or a shake looks as it did at first.
class AppearanceRefresher : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the object's own when not set
    engine::Vector3 spritePosition;
    engine::Color spriteColor = engine::Color::white();

    void Awake() override;
    void OnEnable() override;

private:
    bool recorded_ = false;
};
