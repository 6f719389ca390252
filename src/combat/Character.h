#pragma once
#include "core/WeaknessTriangle.h"
#include "engine/Component.h"

// The fighter shared by the player's klonders, enemies and summons. Only identity lives here
// so far (the death hub and analytics read it); the combat model completes it.
class Character : public engine::Component {
public:
    int level = 1;
    WeaknessTriangle::Element element = WeaknessTriangle::Element::ROCK;
};
