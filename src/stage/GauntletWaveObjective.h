#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "stage/SectionObjective.h"

// One wave of a gauntlet: complete once every objective of the wave is.
class GauntletWaveObjective : public SectionObjective, public ISectionObserver {
public:
    std::vector<engine::Ref<SectionObjective>> waveObjectives;
    bool _initialized = false;
    int objectiveCompletedCount = 0;

    // The first registration also starts watching the wave's objectives.
    void RegisterObserver(ISectionObserver* sectionObserver) override;
    void OnObservedObjectiveCompleted(SectionObjective* sectionObjective) override;
    void AllObjectivesComplete() override;
};
