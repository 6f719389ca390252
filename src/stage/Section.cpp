#include "stage/Section.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "player/skills/SummonSkill.h"
#include "stage/PauseButton.h"
#include "stage/SectionArea.h"
#include "stage/SectionTransitioner.h"

namespace {
// Summoned allies go under the section in play, so that they leave with it.
const bool kSummonsFollowTheSection = (SummonSkill::SetSectionLookup([]() -> engine::Transform* {
                                           Section* s = Section::GetActiveSection();
                                           return s ? s->transform() : nullptr;
                                       }),
                                       true);
}  // namespace

Section* Section::GetActiveSection() {
    return FindObjectOfType<Section>();
}

bool Section::IsSectionComplete() const {
    if (isCompleted) return true;
    return !areas.empty() && areas.back() && areas.back()->isComplete();
}

void Section::Update() {
    if (PauseButton::isPaused) return;
    _intervalTimer -= engine::Time::deltaTime();
    if (_intervalTimer > 0.0f) return;
    _intervalTimer = interval;
    if (!IsSectionComplete()) return;
    if (!isCompleted) engine::Log::Info("Stage: " + gameObject()->name() + " is complete");
    isCompleted = true;
    if (transitioner) transitioner->gameObject()->SetActive(true);
}
