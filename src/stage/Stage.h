#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "hub/StageLevelInfo.h"

// The running stage inside a stage scene; none outside a stage.
class Stage : public engine::Component {
public:
    static engine::NewestInstance<Stage> instance;

    // The last one created.
    void Awake() override;

    bool isComplete = false;        // the last section is cleared
    StageLevelInfo stageLevelInfo;  // the chosen difficulty's record, copied at start
};
