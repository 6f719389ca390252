/*
 * Checks a coin's life from its launch to the inventory: when it can be picked up, what it is
 * worth, who may take it and how the magnet draws it in. A coin is a root with a pickup child that
 * carries the Coin and its collider, and a separate visual, coinObject, that does the flying. The
 * tests read heights from the visual and watch the pickup keep up with it. They hold coins through
 * engine::Ref, which turns false once the coin is destroyed, and that is how a pickup is noticed.
 * The coin count and the victory screen's tally then show its value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "combat/fighter/FakeForce.h"
#include "core/items/Inventory.h"
#include "economy/CoinMagnet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "stage/Coin.h"
#include "stage/CoinData.h"
#include "stage/VictoryMenu.h"
#include "support/ArenaFixture.h"
#include "support/FoundFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The arena's klonder at (-2, 0) with an inventory, the chosen stage at level 3 on EASY and a
// coin worth its level (1 at level 1 up to 30 at 30).
class CoinTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        inventory = GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        victory = GameObject::Create("Victory Screen")->AddComponent<VictoryMenu>();
        // The two records have different levels, so a coin valued by the wrong one shows at once:
        // 3 on EASY, 9 on HARD.
        stage.easyLevel.level = 3;
        stage.hardLevel.level = 9;
        GameManager::SetSelectedStageInfo(&stage, 0);
        data.coinsValuePerLevel.firstLevelValue = 1;
        data.coinsValuePerLevel.lastLevelValue = 30;
        coinTemplate = Coin::BuildTemplate(data);
    }

    // A live coin at `at` (its launch as given).
    Coin* Drop(Vector2 at, Vector2 launch) {
        // Equal minimum and maximum leave no spread in the launch. The template is built again
        // after the change so that the coin made from it carries this launch.
        data.minCoinDirection = data.maxCoinDirection = launch;
        coinTemplate = Coin::BuildTemplate(data);
        GameObject* root =
            engine::Object::Instantiate(coinTemplate, {at.x, at.y, 0}, engine::Quaternion::identity());
        // The copy is switched on by hand, and the Coin is looked up among the children because it
        // does not sit on the root.
        root->SetActive(true);
        return root->GetComponentInChildren<Coin>();
    }

    int Coins() const { return inventory->GetItemCount(catalogue.coins); }

    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;
    VictoryMenu* victory = nullptr;
    StageInfo stage;
    CoinData data;
    GameObject* coinTemplate = nullptr;
};

}  // namespace

TEST_F(CoinTest, ALaunchedCoinIsPickedUpOnlyOnceItIsLow) {
    // Dropped on the klonder, thrown up: out of reach until it comes down below 0.2.
    engine::Ref<Coin> coin = Drop(arena.ActiveKlonder().position(), {0.0f, 0.3f});
    // Height is the visual's local y, measured from its parent, so where the coin lies in the
    // arena does not enter into it.
    auto height = [&] { return coin->coinObject->transform()->localPosition().y; };
    ASSERT_TRUE(StepUntil([&] { return height() >= Coin::kPickupHeight; }, 20));
    // The reference is tested first, since the height of a coin already picked up could not be
    // read. While the coin is high its collider stays off, which is what keeps the klonder
    // standing under it from taking it.
    while (coin && height() >= Coin::kPickupHeight) {
        EXPECT_FALSE(coin->myCollider->enabled());
        EXPECT_EQ(Coins(), 0);
        Step();
    }
    Step(3);
    EXPECT_FALSE(coin) << "picked up once it came down";
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(victory->pickedUpCoins, 3);
}

TEST_F(CoinTest, ValueFollowsTheChosenRecordsLevel) {
    const struct {
        int difficulty;
        int value;
    } rows[] = {{0, 3}, {2, 9}, {1, 1}};  // MEDIUM has no record: level 0, the curve's first value
    for (const auto& row : rows) {
        // The difficulty is changed before the drop, and the step after it lets the coin work out
        // its amount. The coin lands at (5, 2), out of the klonder's reach, so it is still there
        // to be read.
        GameManager::instance->stageDifficulty = row.difficulty;
        Coin* coin = Drop({5.0f, 2.0f}, {0.0f, 0.0f});
        Step();
        EXPECT_EQ(coin->item.amount, row.value) << row.difficulty;
        EXPECT_EQ(coin->item.inventoryItem, catalogue.coins);
    }
}

TEST_F(CoinTest, TheMagnetPullsHalfwayAStepAndTheStageEndPullsEveryCoin) {
    GameObject* m = GameObject::Create("Coin Magnet");
    m->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* trigger = m->AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    auto* magnet = m->AddComponent<CoinMagnet>();
    const Vector2 klonder = arena.ActiveKlonder().position();
    // The near coin lies at an offset of (1, 0.4), about 1.08 away and inside the 1.5 radius. The
    // far one, 6 away, can only come in through LootAllCoins.
    engine::Ref<Coin> near = Drop(klonder + Vector2{1.0f, 0.4f}, {0.0f, 0.0f});
    engine::Ref<Coin> far = Drop(klonder + Vector2{6.0f, 0.0f}, {0.0f, 0.0f});
    // One pass of the physics step pulls the near coin into the list; later steps halve its gap.
    ASSERT_TRUE(StepUntil([&] { return !magnet->collidedCoins.empty(); }, 10));
    ASSERT_EQ(magnet->collidedCoins.size(), 1u);
    EXPECT_EQ(magnet->collidedCoins[0].get(), near.get());
    ASSERT_TRUE(near);
    const Vector2 before = near->coinObject->transform()->position().xy();
    engine::Transform* root = near->transform()->parent();
    ASSERT_TRUE(root);
    const engine::Vector3 rootBefore = root->position();
    ASSERT_NE(rootBefore.y, rootBefore.z) << "a height the depth could be mistaken for";
    // Called directly so that exactly one pull lies between the two readings. With the magnet at x
    // = 0 and the coin at x = -1, for example, the coin would end at -0.5.
    magnet->FixedUpdate();
    const Vector2 to = m->transform()->position().xy();
    const Vector2 after = near->coinObject->transform()->position().xy();
    EXPECT_NEAR(after.x, before.x + (to.x - before.x) * 0.5f, 1e-5f);
    EXPECT_NEAR(after.y, before.y + (to.y - before.y) * 0.5f, 1e-5f);
    // The root takes the new height and keeps its x and its depth (not its old height).
    EXPECT_NEAR(root->position().y, after.y, 1e-5f);
    EXPECT_FLOAT_EQ(root->position().x, rootBefore.x);
    EXPECT_FLOAT_EQ(root->position().z, rootBefore.z);
    ASSERT_TRUE(StepUntil([&] { return !near; }, 30));
    EXPECT_TRUE(far);

    // Looting takes in the far coin without any contact and sets the pull to 0.2 a step. The count
    // below skips references to destroyed coins, so it finds the far coin once even after two
    // calls.
    magnet->LootAllCoins();
    magnet->LootAllCoins();  // each coin once
    EXPECT_FLOAT_EQ(magnet->lerp, 0.2f);
    EXPECT_EQ(std::count_if(magnet->collidedCoins.begin(), magnet->collidedCoins.end(),
                            [](const engine::Ref<Coin>& c) { return c.get() != nullptr; }),
              1);
    EXPECT_TRUE(StepUntil([&] { return !far; }, 60)) << "pulled in from outside the trigger";
    // Two coins at level 3 are worth 3 each.
    EXPECT_EQ(Coins(), 6);
    Step();
    EXPECT_TRUE(magnet->collidedCoins.empty());
}

TEST_F(CoinTest, OnlyTheKlonderPicksUp) {
    // The enemy stands exactly where the coin drops, while the klonder is 8 units away at x = -2.
    arena.SpawnEnemy("grunt", {6.0f, 0.0f});
    engine::Ref<Coin> coin = Drop({6.0f, 0.0f}, {0.0f, 0.0f});
    Step(10);
    EXPECT_TRUE(coin) << "an enemy is no taker";
    EXPECT_EQ(Coins(), 0);
}

// A settled coin skips its follow until a pose changes: after every change (and frames with
// none) the pickup is over its visual again, as a full follow puts it.
TEST_F(CoinTest, ASettledPickupFollowsEveryMoveOfItsVisualOrItself) {
    engine::Ref<Coin> coin = Drop({6, 0}, {0, 0});
    engine::Transform* visual = coin->coinObject->transform();
    engine::Transform* pickup = coin->transform();
    // A zero activeForce marks the visual as settled. The two steps after it let the pickup reach
    // its resting state before the first change.
    ASSERT_TRUE(StepUntil([&] { return coin->coinObject->activeForce == Vector2{}; }, 200));
    Step(2);
    engine::Transform* root = pickup->parent();
    // The order matters, as each change starts from what the last one left. The idle entries check
    // that frames without a change keep the pickup in place, and the move that follows one checks
    // that the skipping ends. Reparenting keeps the world position, so the last entry moves a
    // visual that no longer shares the root.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"visual across", [&] { visual->SetPosition(visual->position() + Vector3(0.5f, 0, 0)); }},
        {"nothing again", [] {}},
        {"visual up only", [&] { visual->SetLocalPosition(visual->localPosition() + Vector3(0, 0.25f, 0)); }},
        {"pickup pushed", [&] { pickup->SetPosition(pickup->position() + Vector3(-1, 0, 0)); }},
        {"root moved", [&] { root->SetPosition(root->position() + Vector3(2, 0, 0)); }},
        {"visual moved to the root's level", [&] { visual->SetParent(nullptr, true); }},
        {"visual across once more", [&] { visual->SetPosition(visual->position() + Vector3(-0.75f, 0, 0)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        Step();
        ASSERT_TRUE(coin);
        // Only x is compared, and exactly: a follow that was skipped or left half done would show
        // as a difference.
        EXPECT_EQ(pickup->position().x, visual->position().x);
    }
}
