/*
 * Keeps one difficulty's three stars and converts them to and from the saved array. The loops all
 * reach the fields by name through Star, so the field order never matters.
 */
#include "hub/StageCompletionData.h"

// Reuses the const overload's mapping; casting const away is sound because this overload runs on a
// non-const object.
StageCompletionData::StarRecord& StageCompletionData::Star(StarNaming star) {
    return const_cast<StarRecord&>(static_cast<const StageCompletionData&>(*this).Star(star));
}

const StageCompletionData::StarRecord& StageCompletionData::Star(StarNaming star) const {
    switch (star) {
        case StarNaming::UNDER_3_MIN:
            return starUnder3mins;
        case StarNaming::NO_DEATH:
            return starNoDeath;
        case StarNaming::STAGE_COMPLETE:
            break;
    }
    return starStageComplete;
}

void StageCompletionData::InitData(const std::vector<int>& array) {
    // Tested first in the && below, so a short array is never read past its end: {1, 0, 1} earns
    // STAGE_COMPLETE and NO_DEATH, while {1, 1} clears all three.
    const bool valid = array.size() == kSavedOrder.size();
    for (std::size_t i = 0; i < kSavedOrder.size(); ++i)
        Star(kSavedOrder[i]).completed = valid && array[i] == 1;
}

bool StageCompletionData::UpdateData(const StageCompletionData& completionData) {
    bool gained = false;
    for (StarNaming star : kSavedOrder) {
        if (completionData.Star(star).completed && !Star(star).completed) {
            Star(star).completed = true;
            gained = true;
        }
    }
    return gained;
}

int StageCompletionData::CountStar() const {
    int n = 0;
    for (StarNaming star : kSavedOrder) n += Star(star).completed ? 1 : 0;
    return n;
}

std::vector<int> StageCompletionData::ToIntArray() const {
    std::vector<int> out;
    out.reserve(kSavedOrder.size());
    for (StarNaming star : kSavedOrder) out.push_back(Star(star).completed ? 1 : 0);
    return out;
}
