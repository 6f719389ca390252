#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "stage/SectionObjective.h"

class GauntletWaveObjective;

// Waves of objectives run one after another inside one area; the area counts the gauntlet once,
// when its last wave is done. Each wave's object waits switched off until its turn.
class GauntletStageObjective : public SectionObjective, public ISectionObserver {
public:
    std::vector<engine::Ref<GauntletWaveObjective>> waves;  // at least one
    bool _initialized = false;
    int objectiveCompletedCount = 0;

    // The first registration starts watching every wave and switches the first one on.
    void RegisterObserver(ISectionObserver* sectionObserver) override;
    void OnObservedObjectiveCompleted(SectionObjective* sectionObjective) override;
    void AllObjectivesComplete() override;
};
