#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PremiumShopSlotItem;

// The premium shop screen's entrance: each time it is enabled the header names it, the back key
// leads to the play panel, and the list slides in with its rows and their buttons one by one.
class PremiumShopScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> scrollview;
    engine::Ref<engine::Transform> scrollviewContent;  // its children are the rows
    engine::Ref<engine::GameObject> confirmation;
    engine::Ref<engine::GameObject> gachaConfirmation;  // the draws' dialog
    float timeDelay = 0.02f;
    int visibleSlots = 4;  // not used

    void OnEnable() override;
    void OnDisable() override;

    void PlayAnimation();
    // The rows and their buttons hidden, the list back at its start.
    void ResetView();

private:
    engine::Routine Entrance();
    engine::Routine RowEntrance(engine::Ref<PremiumShopSlotItem> row);
    void BackStep();

    engine::Ref<engine::Component> joinedBack_;
};
