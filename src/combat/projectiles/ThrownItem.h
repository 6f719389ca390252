#pragma once
#include "combat/projectiles/ThrownObject.h"

// A thrown stage item: plays its "throw item" trigger (on the item's own state machine), strikes
// the first target it meets only, and can be switched off as a hitter.
class ThrownItem : public ThrownObject {
public:
    bool collided = false;  // set by its first strike, reset on every throw
    bool canCollide = true;

    void ResetValues() override;
    void DetectThrowCollision() override;
};
