/*
 * Grows a sprite's drawn size frame by frame between a minimum and a maximum. Start sets the
 * minimum and launches the Scroll routine, which calls Step and decides by loop type whether to
 * stop, turn round or begin again.
 */
#include "stage/ScrollingSpriteController.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

float ClampAxis(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Exact comparison is enough here, because ClampAxis returns the limit itself once a size reaches
// or passes it.
bool Equal(engine::Vector2 a, engine::Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

void ScrollingSpriteController::Start() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer) return;
    spriteRenderer->SetSize(minTileSize);
    StartRoutine(Scroll());
}

void ScrollingSpriteController::Step() {
    const engine::Vector2 size = spriteRenderer->size();
    const float d = engine::Time::deltaTime() * loopDirection;
    spriteRenderer->SetSize({ClampAxis(size.x + tilingSpeed.x * d, minTileSize.x, maxTileSize.x),
                             ClampAxis(size.y + tilingSpeed.y * d, minTileSize.y, maxTileSize.y)});
}

engine::Routine ScrollingSpriteController::Scroll() {
    while (spriteRenderer) {
        co_await engine::WaitForEndOfFrame();
        // The renderer may have gone during the wait, and Step uses it unchecked.
        if (!spriteRenderer) break;
        switch (loopType) {
            case LoopType::NONE:
                if (Equal(spriteRenderer->size(), maxTileSize)) co_return;
                Step();
                break;
            case LoopType::MIRROR:
                Step();
                // The sign applies to both axes: a width going from 1 to 2 at speed 1 takes a
                // second to grow and another to shrink.
                if (Equal(spriteRenderer->size(), maxTileSize)) loopDirection = -1.0f;
                if (Equal(spriteRenderer->size(), minTileSize)) loopDirection = 1.0f;
                break;
            case LoopType::CONTINUOUS:
                Step();
                if (Equal(spriteRenderer->size(), maxTileSize)) spriteRenderer->SetSize(minTileSize);
                break;
        }
    }
}
