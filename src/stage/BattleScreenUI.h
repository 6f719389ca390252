#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The battle HUD.
class BattleScreenUI : public engine::Component {
public:
    static engine::NewestInstance<BattleScreenUI> instance;

    // The last one created.
    void Awake() override;

    bool initialized = false;

    // Fills the stage name, the difficulty and the progress nodes once the stage scenes are in.
    void Init();
};
