/*
 * Shows the story-star total, read once at start from ChapterManager, or 0 without one; without a
 * text nothing is written.
 */
#include "hub/StarsOverworldDisplay.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterManager.h"

void StarsOverworldDisplay::Start() {
    if (!textStarsCount) return;
    const int stars = ChapterManager::instance ? ChapterManager::instance->GetStoryStars() : 0;
    textStarsCount->SetText(std::to_string(stars));
    engine::Log::Info("Hub: " + std::to_string(stars) + " story stars");
}
