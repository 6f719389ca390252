#pragma once
#include "combat/projectiles/ThrownObject.h"

// A thrown stage item: plays its "throw item" trigger (on the item's own state machine) and can
// be switched off as a hitter.
class ThrownItem : public ThrownObject {
public:
    bool collided = false;  // reset on every throw and never set
    bool canCollide = true;

    void ResetValues() override;
    void DetectThrowCollision() override;
};
