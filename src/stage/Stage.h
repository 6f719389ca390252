#pragma once

#include "hub/StageLevelInfo.h"

// The running stage inside a stage scene; none outside a stage.
class Stage {
public:
    static Stage* instance;

    bool isComplete = false;         // the last section is cleared
    StageLevelInfo stageLevelInfo;   // the chosen difficulty's record, copied at start
};
