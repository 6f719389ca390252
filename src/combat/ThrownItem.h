#pragma once
#include "combat/ThrownObject.h"

class Item;

// A thrown stage item: plays its "throw item" trigger and can be switched off as a hitter.
class ThrownItem : public ThrownObject {
public:
    bool collided = false;  // reset on every throw and never set
    bool canCollide = true;

    Item* item() const;

    void ResetValues() override;
    void DetectThrowCollision() override;
};
