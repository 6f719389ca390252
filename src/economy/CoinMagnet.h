#pragma once
#include "engine/core/Component.h"

// Pulls every coin left in the stage to the klonder when the stage is won. Coins that fly are
// not made yet, so there is nothing to pull.
class CoinMagnet : public engine::Component {
public:
    void LootAllCoins();
};
