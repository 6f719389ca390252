/*
 * Measures how far its object moves in the xy plane while switched on and drops a fading copy each
 * time enough distance has built up. Activate and Deactivate bracket the trail.
 */
#include "combat/animation/AfterImageController.h"

#include "combat/animation/AfterImage.h"
#include "combat/fighter/Character.h"
#include "engine/render/SpriteRenderer.h"

void AfterImageController::Activate() {
    travelledDistance = 0.0f;
    isOn = true;
    // Without this, ground covered while switched off would count as one large first step.
    previousPosition = transform()->position();
}

void AfterImageController::Deactivate() {
    isOn = false;
}

void AfterImageController::Start() {
    previousPosition = transform()->position();
}

void AfterImageController::Update() {
    if (!isOn) return;
    const engine::Vector3 now = transform()->position();
    travelledDistance += engine::Vector2::Distance(now.xy(), previousPosition.xy());
    previousPosition = now;
    // With a rate of 1, a 2.5 step spawns one image and leaves 1.5, so the next frame spawns
    // another even at rest.
    if (distanceRate <= 0.0f || travelledDistance < distanceRate) return;
    // At most one image a frame; the rest of the distance carries over.
    travelledDistance -= distanceRate;
    if (!afterImageTemplate) return;
    engine::GameObject* go = Instantiate(afterImageTemplate);
    if (!go) return;
    const bool left = character && character->isFlipped;
    go->transform()->SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
    AfterImage* image = go->GetComponent<AfterImage>();
    if (!image) return;
    image->SetAfterImage(timeToLive, alphaOverTimeCurve, targetImageCopy ? targetImageCopy->sprite : nullptr,
                         now);
}
