#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

// The root of one klonder's scene object in the battle team.
class PlayerPackage : public engine::Component {
public:
    engine::Ref<Player> player;

    // The klonder exists, is not dead and has hit points above 0.
    bool IsPlayerAlive() const;
};
