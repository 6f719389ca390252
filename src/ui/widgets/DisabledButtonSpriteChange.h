#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Shows one sprite on a button's image while the button may be used and another while not.
class DisabledButtonSpriteChange : public engine::Component {
public:
    engine::Ref<engine::Image> image;  // the one on the same object when not set
    const engine::Sprite* EnabledSprite = nullptr;
    const engine::Sprite* DisabledSprite = nullptr;
    bool modifyEnabled = false;  // false: EnabledSprite is the image's sprite at initialisation
    engine::Ref<engine::Button> myButton;
    bool initialized = false;

    void Awake() override;
    void Init();
    // Initialises first when needed (a caller may come before this component woke).
    void SetSprite(bool isEnabled);
    // The same choice by the button's interactable flag.
    void SetButtonSprite();

    KLONDERS_METHODS(DisabledButtonSpriteChange, engine::Component,
                     {"SetButtonSprite", &DisabledButtonSpriteChange::SetButtonSprite})
};
