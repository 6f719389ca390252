/*
 * Turns, stretches and assembles an arrow from a tail and a head. The root carries the rotation,
 * so both children are laid out along its local x axis.
 */
#include "enemies/kinds/ChargeDirectionArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

// The length is set before the head is placed, because the head sits at the tail's computed end.
void ChargeDirectionArrow::SetArrow(engine::Vector2 direction, float setLength) {
    SetArrowDirection(direction);
    SetArrowLength(setLength);
    if (headTransform) headTransform->SetLocalPosition({length, 0.0f, 0.0f});
}

void ChargeDirectionArrow::SetArrowDirection(engine::Vector2 direction) {
    // (0, 1) gives 90 degrees.
    const float degrees = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    transform()->SetEulerAngles({0.0f, 0.0f, degrees});
}

void ChargeDirectionArrow::SetArrowLength(float setLength) {
    // With the defaults, 2.0 gives a tail of 1.5, and 0.3 gives 0.1. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow.
    length = std::clamp(setLength, tailBaseLength, std::max(setLength - headLenght, tailBaseLength));
    if (engine::SpriteRenderer* tail = tailBodyRenderer.get()) tail->SetSize({length, tail->size().y});
}

engine::GameObject* ChargeDirectionArrow::Build() {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Charge Direction Arrow");
    auto* arrow = root->AddComponent<ChargeDirectionArrow>();
    GameObject* tail = GameObject::Create("Tail");
    tail->transform()->SetParent(root->transform(), false);
    auto* tailSprite = tail->AddComponent<engine::SpriteRenderer>();
    tailSprite->SetSprite("charge_arrow_tail");
    tailSprite->drawMode = engine::SpriteDrawMode::Tiled;
    // Starts at the shortest tail; SetArrow later changes the width and keeps this height.
    tailSprite->SetSize({arrow->tailBaseLength, 0.25f});
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(root->transform(), false);
    head->AddComponent<engine::SpriteRenderer>()->SetSprite("charge_arrow_head");
    arrow->tailBodyRenderer = tailSprite;
    arrow->headTransform = head->transform();
    return root;
}

void ChargeDirectionArrow::RegisterTemplate() {
    // Registers the function itself, so no arrow is built here.
    engine::Templates::Register(kTemplateName, &ChargeDirectionArrow::Build);
}
