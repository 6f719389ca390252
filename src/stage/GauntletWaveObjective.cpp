/*
 * Watches a wave's objectives and completes the wave once the number of completions reaches the
 * list's size.
 */
#include "stage/GauntletWaveObjective.h"

void GauntletWaveObjective::RegisterObserver(ISectionObserver* sectionObserver) {
    SectionObjective::RegisterObserver(sectionObserver);
    // Further observers are still added above, but the objectives are registered with only once,
    // or a completion could count twice.
    if (_initialized) return;
    _initialized = true;
    for (const auto& objective : waveObjectives)
        if (objective) objective->RegisterObserver(this);
}

void GauntletWaveObjective::OnObservedObjectiveCompleted(SectionObjective* sectionObjective) {
    ++objectiveCompletedCount;
    if (sectionObjective) sectionObjective->RemoveObserver(this);
    if (objectiveCompletedCount >= static_cast<int>(waveObjectives.size())) OnSelfCompleted();
}

void GauntletWaveObjective::AllObjectivesComplete() {
    OnSelfCompleted();
}
