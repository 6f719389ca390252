#pragma once
#include <vector>

#include "stage/SectionTransitioner.h"

// A fork: several exits, and the one the klonder takes decides which section the stage plays at
// targetSectionIndex. It shows nothing itself; each branch shows its own exit.
class SectionSplitTransitioner : public SectionTransitioner {
public:
    int targetSectionIndex = 0;
    std::vector<engine::Ref<SectionTransitioner>> sectionTransitioners;

    void ShowIndicator() override {}
    void HideIndicator() override {}

    void Start() override;
    void OnDestroy() override;

private:
    void OnBranchEntered(SectionTransitioner* branch);
};
