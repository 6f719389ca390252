/*
 * Switches a bar between its won look and its gem look, either directly through SetDisplay or from
 * an animation event through ShowComplete.
 */
#include "stage/RatingBar.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"

void RatingBar::SetDisplay(bool completed) {
    // Switched off first, so that the clip no longer drives the look chosen below.
    if (animator) animator->SetEnabled(false);
    if (completeDisplay) completeDisplay->gameObject()->SetActive(completed);
    if (gemDisplay) gemDisplay->SetActive(!completed);
}

void RatingBar::ShowComplete() {
    if (completeDisplay) completeDisplay->gameObject()->SetActive(true);
    if (gemDisplay) gemDisplay->SetActive(false);
}

void RatingBar::SetAsset(const std::string& sprite) {
    if (completeDisplay) completeDisplay->SetSprite(engine::SpriteRegistry::Find(sprite));
}
