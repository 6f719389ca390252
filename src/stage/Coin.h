#pragma once
#include <cstdint>

#include "core/items/ItemAmountPair.h"
#include "core/rules/StatsGrowthCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Collider2D;
}
class ClipVolumeData;
class FakeForce;
struct CoinData;

// A dropped gold coin. Its root holds this part (the trigger on the ground) and the bouncing
// visual (`coinObject`); it follows the visual across and can be picked up once the visual is
// low enough. The klonder touching it takes its gold into the inventory and the victory
// screen's total; its value is the stage level's on `coinsValuePerLevel`.
class Coin : public engine::Component {
public:
    static constexpr float kPickupHeight = 0.2f;

    const ClipVolumeData* onTouchSound = nullptr;
    ItemAmountPair item;  // the coin item (item 1 when unset) and what one coin is worth
    engine::Ref<FakeForce> coinObject;
    StatsGrowthCurve coinsValuePerLevel;
    engine::Vector2 minCoinDirection;
    engine::Vector2 maxCoinDirection;
    engine::Ref<engine::Collider2D> myCollider;

    // The value, the trigger off, and a random launch of the visual.
    void Start() override;
    // Follows the visual's x; the trigger comes on once the visual is below kPickupHeight on its
    // way down (or at rest), and stays on.
    void Update() override;
    // Only a collider tagged "Player" whose object (or parent) has a hit box with a character.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The level of the chosen stage's record for the chosen difficulty; 0 without a game
    // manager or for a difficulty other than EASY and HARD.
    static int StageLevel();
    // The coin root ("Coin", switched off) with its trigger part and its bouncing visual.
    static engine::GameObject* BuildTemplate(const CoinData& data);

private:
    bool pickedUp_ = false;
    // The poses the last settled frame saw, and when.
    struct Settled {
        const engine::Transform* self = nullptr;
        const engine::Transform* visual = nullptr;
        std::uint64_t at = 0;
    } settled_;
};
