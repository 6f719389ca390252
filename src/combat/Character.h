#pragma once
#include <string>

#include "core/WeaknessTriangle.h"

// The fighter shared by the player's klonders, enemies and summons. Only identity lives here
// so far (the death hub and analytics read it); the combat model completes it.
class Character {
public:
    virtual ~Character() = default;

    int level = 1;
    WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK;

    // The name of the fighter's scene object.
    virtual std::string ObjectName() const;
};
