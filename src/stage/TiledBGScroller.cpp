/*
 * Animates the size of a tiled sprite by moving a multiplier at constant speed and applying it
 * every frame, looping at the end value.
 */
#include "stage/TiledBGScroller.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void TiledBGScroller::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void TiledBGScroller::Start() {
    currentMultiplier = startSizeMultiplier;
    Apply();
}

void TiledBGScroller::Update() {
    // At most speed x delta along the straight line to the end value.
    const engine::Vector2 gap = endSizeMultiplier - currentMultiplier;
    const float distance = gap.magnitude(), step = speed * engine::Time::deltaTime();
    currentMultiplier = distance <= step || distance == 0.0f ? endSizeMultiplier
                                                             : currentMultiplier + gap * (step / distance);
    // The exact comparison can succeed because the step above assigns the end value itself.
    // Resetting before Apply means the frame that arrives draws the start size.
    if (currentMultiplier.x == endSizeMultiplier.x && currentMultiplier.y == endSizeMultiplier.y)
        currentMultiplier = startSizeMultiplier;
    Apply();
}

void TiledBGScroller::Apply() {
    if (spriteRenderer) spriteRenderer->SetSize(engine::Vector2::Scale(baseTileSize, currentMultiplier));
}
