/*
 * Shows one sprite at a fixed place and fades it by age. SetAfterImage must run first, as it
 * supplies the lifetime and curve and restarts the clock; Update then ages the image until it
 * expires.
 */
#include "combat/animation/AfterImage.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void AfterImage::SetAfterImage(float timeToLive_, const engine::AnimationCurve& alphaOverTimeCurve_,
                               const engine::Sprite* sprite, engine::Vector3 position) {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    transform()->SetPosition(position);
    timeToLive = timeToLive_;
    alphaOverTimeCurve = alphaOverTimeCurve_;
    currentTime = 0.0f;
    if (spriteRenderer) spriteRenderer->SetSprite(sprite);
    gameObject()->SetActive(true);
    SetEnabled(true);
}

void AfterImage::Update() {
    if (currentTime < timeToLive) {
        currentTime += engine::Time::deltaTime();
        if (spriteRenderer) {
            engine::Color c = spriteRenderer->color;
            // The last step may overshoot: age 0.99 plus 0.02 of a 1 s life evaluates the curve at
            // 1.01.
            c.a = alphaOverTimeCurve.Evaluate(timeToLive > 0.0f ? currentTime / timeToLive : 1.0f);
            spriteRenderer->color = c;
        }
    }
    if (currentTime >= timeToLive) Destroy(gameObject());
}
