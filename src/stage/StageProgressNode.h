#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One dot of the battle HUD's progress row: one area of the stage, shown by which of its three
// coloured objects is on.
class StageProgressNode : public engine::Component {
public:
    enum ProgressNodeStatus { EMPTY = 0, YELLOW = 1, GREEN = 2, RED = 3 };

    engine::Ref<engine::GameObject> yellowNode;
    engine::Ref<engine::GameObject> greenNode;
    engine::Ref<engine::GameObject> redNode;

    // EMPTY hides all three; each other status shows its own object alone.
    void SetStatus(ProgressNodeStatus newStatus);
    ProgressNodeStatus status() const { return status_; }

private:
    ProgressNodeStatus status_ = EMPTY;
};
