/*
 * Builds and drives one black sprite stretched over the play area. Show fetches or creates the
 * shared instance, fits the sprite to the active area and schedules Hide by name. The holder
 * carries the component and its timer while a child carries the sprite, so hiding switches off
 * only the child.
 */
#include "combat/feedback/BlackMask.h"

#include "combat/bounds/AreaBounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int kMaskSortingOrder = 900;  // over the fighters, under the screens
}

BlackMask* BlackMask::Instance() {
    if (instance_) return instance_.get();
    engine::GameObject* holder = engine::GameObject::Create("Black Mask");
    auto* self = holder->AddComponent<BlackMask>();
    engine::GameObject* maskObject = engine::GameObject::Create("Black Mask Sprite");
    maskObject->transform()->SetParent(holder->transform(), false);
    auto* sprite = maskObject->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("white_square");
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    sprite->sortingOrder = kMaskSortingOrder;
    maskObject->SetActive(false);
    self->mask = maskObject;
    self->spriteRenderer = sprite;
    instance_ = self;
    return self;
}

void BlackMask::Show(float opacity, float duration) {
    BlackMask* self = Instance();
    engine::GameObject* maskObject = self->mask.get();
    engine::SpriteRenderer* sprite = self->spriteRenderer.get();
    if (!maskObject || !sprite) return;
    // With no active area the mask keeps the parent, place and size it had.
    if (AreaBounds* area = AreaBounds::GetActiveAreaBounds()) {
        self->transform()->SetParent(area->transform(), false);
        if (area->bounds) {
            const engine::Bounds b = area->GetBounds();
            maskObject->transform()->SetPosition(engine::Vector3(b.center.x, b.center.y, 0.0f));
            sprite->SetSize(b.size().xy());
        }
    }
    sprite->color.a = opacity;
    maskObject->SetActive(true);
    const float end = engine::Time::time() + duration;
    // Shown at time 10 for 3, the mask ends at 13. A request at 11 for 1 would end at 12 and
    // leaves the pending Hide alone; one at 11 for 4 replaces it and moves the end to 15.
    if (end > self->hideTime) {
        self->hideTime = end;
        self->CancelInvoke("Hide");
        self->Invoke("Hide", duration);
    }
}

void BlackMask::Hide() {
    if (mask) mask->SetActive(false);
}
