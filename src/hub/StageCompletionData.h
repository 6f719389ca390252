#pragma once
#include <array>
#include <vector>

// The three stars of one difficulty of a stage: earned or not, and the gems each pays the first
// time it is earned. Four orders of the same three stars are in use (this record's fields, the
// saved array, the gem payout and the victory screen's animation); code reaches a star by its
// name through Star(), and walks them through the named orders below, never by a bare position.
class StageCompletionData {
public:
    // The positions of the saved star arrays.
    enum class StarNaming { STAGE_COMPLETE = 0, UNDER_3_MIN = 1, NO_DEATH = 2 };

    struct StarRecord {
        bool completed = false;  // the star is earned
        int gemReward = 0;       // gems granted the first time it is earned
        bool operator==(const StarRecord&) const = default;
    };

    using StarOrder = std::array<StarNaming, 3>;
    // The saved array (StageSavedData's normalStars and hardStars).
    static constexpr StarOrder kSavedOrder{StarNaming::STAGE_COMPLETE, StarNaming::UNDER_3_MIN,
                                           StarNaming::NO_DEATH};
    // The first-time gem payout compares the stars in this order.
    static constexpr StarOrder kGemPayoutOrder{StarNaming::STAGE_COMPLETE, StarNaming::NO_DEATH,
                                               StarNaming::UNDER_3_MIN};
    // The victory screen animates the won stars in this order.
    static constexpr StarOrder kVictoryOrder{StarNaming::STAGE_COMPLETE, StarNaming::UNDER_3_MIN,
                                             StarNaming::NO_DEATH};

    // Fields in the record's own order.
    StarRecord starUnder3mins;     // cleared in under 180 seconds
    StarRecord starNoDeath;        // cleared without a revive
    StarRecord starStageComplete;  // cleared

    StarRecord& Star(StarNaming star);
    const StarRecord& Star(StarNaming star) const;

    // Sets the stars from a saved array (kSavedOrder). Only an array of exactly 3 entries counts,
    // and only an entry of exactly 1 earns its star; an absent (empty) array or any other length
    // clears all three. Gem rewards are kept.
    void InitData(const std::vector<int>& array);
    // Merges a run's stars: a star earned there and not yet here becomes earned; nothing is
    // cleared and no gem reward is copied. True when at least one star was newly earned.
    bool UpdateData(const StageCompletionData& completionData);
    // 0..3.
    int CountStar() const;
    // The stars in kSavedOrder, 1 or 0.
    std::vector<int> ToIntArray() const;

    bool operator==(const StageCompletionData&) const = default;
};
