#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

// The roster grid's panel: while enabled it titles the header "KLONDERS", plays the staged
// entrance of the rows and answers the back button; disabled, it hides the rows again, so a
// screen left half-way starts over on the next visit.
class CharacterScreenNew : public engine::Component {
public:
    static constexpr int kMaxAnimatedSlots = 4;

    engine::Ref<engine::Transform> scrollviewContent;  // its children are the grid's rows
    float timeDelay = 0.05f;
    int maxAnimatedSlots = kMaxAnimatedSlots;
    int animatedSlotsCount = 3;  // the last rows, which play their tiles one by one
    int usedSlots = 8;           // the last rows shown at all

    void OnEnable() override;
    void OnDisable() override;

    // Hides its panel and goes back to the play panel.
    void OnBack();
    void SetAnimatedSlotsCount(int n);
    void SetUsedSlots(int n);
    void PlayAnimation();
    // Every row hidden, and every tile with an entrance.
    void ResetView();

private:
    engine::Routine Entrance();
    engine::Routine RowEntrance(engine::Ref<engine::GameObject> row);
    engine::Ref<engine::Component> joinedBack_;
};
