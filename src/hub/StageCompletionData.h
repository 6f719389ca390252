#pragma once
#include <vector>

// A difficulty's three stars.
class StageCompletionData {
public:
    enum class StarNaming { STAGE_COMPLETE = 0, UNDER_3_MIN = 1, NO_DEATH = 2 };
    struct StarRecord {
        bool completed = false;
        int gemReward = 0;
    };

    StarRecord starUnder3mins;
    StarRecord starNoDeath;
    StarRecord starStageComplete;

    void InitData(const std::vector<int>& array);
    bool UpdateData(const StageCompletionData& completionData);
    int CountStar() const;
    std::vector<int> ToIntArray() const;
};
