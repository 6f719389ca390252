/*
 * Runs the waves in sequence: each wave's completion comes back here as an observer call, which
 * switches on the next wave or completes the gauntlet.
 */
#include "stage/GauntletStageObjective.h"

#include "stage/GauntletWaveObjective.h"

void GauntletStageObjective::RegisterObserver(ISectionObserver* sectionObserver) {
    SectionObjective::RegisterObserver(sectionObserver);
    if (_initialized) return;
    _initialized = true;
    for (const auto& wave : waves)
        if (wave) wave->RegisterObserver(this);
    if (!waves.empty() && waves.front()) waves.front()->gameObject()->SetActive(true);
}

void GauntletStageObjective::OnObservedObjectiveCompleted(SectionObjective* sectionObjective) {
    ++objectiveCompletedCount;
    if (sectionObjective) sectionObjective->RemoveObserver(this);
    if (objectiveCompletedCount >= static_cast<int>(waves.size())) {
        OnSelfCompleted();
        return;
    }
    // The count is also the index of the next wave: after one of three waves is done, waves[1]
    // comes on.
    if (const auto& next = waves[static_cast<std::size_t>(objectiveCompletedCount)])
        next->gameObject()->SetActive(true);
}

void GauntletStageObjective::AllObjectivesComplete() {
    OnSelfCompleted();
}
