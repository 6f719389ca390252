#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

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
