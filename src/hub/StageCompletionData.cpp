#include "hub/StageCompletionData.h"

void StageCompletionData::InitData(const std::vector<int>& array) {
    const bool ok = array.size() == 3;
    starStageComplete.completed = ok && array[0] == 1;
    starUnder3mins.completed = ok && array[1] == 1;
    starNoDeath.completed = ok && array[2] == 1;
}

bool StageCompletionData::UpdateData(const StageCompletionData& run) {
    bool changed = false;
    for (auto star : {&StageCompletionData::starStageComplete, &StageCompletionData::starUnder3mins,
                      &StageCompletionData::starNoDeath})
        if ((run.*star).completed && !(this->*star).completed) {
            (this->*star).completed = true;
            changed = true;
        }
    return changed;
}

int StageCompletionData::CountStar() const {
    return int(starStageComplete.completed) + int(starUnder3mins.completed) + int(starNoDeath.completed);
}

std::vector<int> StageCompletionData::ToIntArray() const {
    return {int(starStageComplete.completed), int(starUnder3mins.completed), int(starNoDeath.completed)};
}
