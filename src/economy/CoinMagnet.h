#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}
class Coin;

// Pulls coins to the klonder: a coin whose trigger enters the magnet's trigger (its radius is
// the pull radius) is drawn a share `lerp` of the remaining way each physics step, until the
// klonder touches it. The stage's magnet sits on the current klonder. When the stage is won every
// coin left is pulled in, more slowly.
class CoinMagnet : public engine::Component {
public:
    std::vector<engine::Ref<Coin>> collidedCoins;
    float lerp = 0.5f;
    // Follows the team's current klonder when set (the stage's magnet); else it stays put.
    bool followCurrentPlayer = true;

    // lerp 0.2, and every coin in the scene joins the pull (each once).
    void LootAllCoins();
    // Nothing: the trigger's size sets the radius.
    void SetRadius(float newRadius);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void FixedUpdate() override;

private:
    void Add(Coin* coin);
};
