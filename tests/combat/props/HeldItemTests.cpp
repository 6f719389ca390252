/*
 * Has the klonder pick up a bat and checks that the hand shows its sprite, then empties however
 * the bat is lost. SetUp fetches the klonder and its action, LayBat puts an item at its feet,
 * PickUp takes it, and Hand gives the renderer to look at. The attack boxes and the sprite belong
 * to the fixture and are lent by pointer, so SetUp must have run before a bat is laid or picked
 * up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/animation/Paperdoll.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/props/Item.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlayerAction.h"
#include "support/StageArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds attack data of full power; fields not set here keep their defaults.
AttackHitValues Box(AttackType type, Vector2 size, float forward) {
    AttackHitValues v;
    v.attackType = type;
    v.attackHitSize = size;
    v.rightFacingOffset = forward;
    v.powerPercentage = 100;
    return v;
}

// The arena's own klonder (as the stage builds it) at (-2, 0); the grunt far off at (4, 0).
class HeldItemTest : public StageArenaFixture {
protected:
    HeldItemTest() : StageArenaFixture({4.0f, 0.0f}) {}

    void SetUp() override {
        StageArenaFixture::SetUp();
        klonder = arena.ActiveKlonder();
        action = klonder.playerAction();
        // Replaces the klonder's own pick-up box; its 0.3 forward offset matches the spot where
        // LayBat puts the bat.
        action->pickUpItemHitValues = &reach;
        look.id = "test_bat";
    }

    // A bat at the klonder's feet that can be swung and thrown.
    Item* LayBat(float durability) {
        GameObject* go = GameObject::Create("Bat");
        go->transform()->SetPosition(klonder.position() + Vector2(0.3f, 0.0f));
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        auto* flight = go->AddComponent<ThrownItem>();
        flight->hitValues = &throwHit;
        flight->hitTags = {"Enemy"};
        flight->throwDistance = 2.0f;
        flight->throwDuration = 0.3f;
        // Stays off while the bat lies on the floor or is held, so it does not fly before it is
        // thrown.
        flight->SetEnabled(false);
        auto* bat = go->AddComponent<Item>();
        bat->durability = durability;
        bat->hitValues = &swing;
        // All three entries point to the same sprite, so comparing the hand with &look works
        // whichever entry is shown.
        bat->sprites.assign(3, &look);
        return bat;
    }

    // The first frame lets the new bat settle into the scene before it is looked for, and the last
    // lets the hand take over its sprite. A failed ASSERT leaves this helper but not the calling
    // test, which then runs on.
    void PickUp() {
        Step();
        ASSERT_TRUE(action->TryPickUp());
        action->PickUp();
        Step();
    }

    // Gives null when the klonder has no item paperdoll, which the first test rules out before
    // using the result.
    const engine::SpriteRenderer* Hand() const {
        Paperdoll* doll = klonder.character->itemPaperdoll.get();
        return doll ? doll->spriteRenderer.get() : nullptr;
    }

    ArenaFighter klonder;
    PlayerAction* action = nullptr;
    engine::Sprite look;
    AttackHitValues reach = Box(AttackType::ITEM, {1.0f, 1.0f}, 0.3f);
    AttackHitValues swing = Box(AttackType::ITEM, {1.0f, 1.0f}, 0.5f);
    AttackHitValues throwHit = Box(AttackType::ITEM_THROW, {0.6f, 1.0f}, 0.0f);
};

}  // namespace

TEST_F(HeldItemTest, ThePickedUpItemShowsInTheHandAndTurnsWithTheKlonder) {
    ASSERT_NE(Hand(), nullptr) << "the klonder is built with a hand";
    Step();
    EXPECT_EQ(Hand()->sprite, nullptr) << "empty-handed";

    Item* bat = LayBat(5.0f);
    PickUp();
    EXPECT_FALSE(bat->gameObject()->activeSelf()) << "the floor copy hides";
    EXPECT_EQ(Hand()->sprite, &look);
    // Taken once and used for both directions, as turning around does not move the body.
    const float bodyX = klonder.body->transform()->position().x;
    EXPECT_GT(Hand()->transform()->position().x, bodyX) << "in front, facing right";
    EXPECT_GT(Hand()->transform()->lossyScale().x, 0.0f);

    klonder.character->Flip(true);
    Step();
    EXPECT_EQ(Hand()->sprite, &look);
    EXPECT_LT(Hand()->transform()->position().x, bodyX) << "in front, facing left";
    EXPECT_LT(Hand()->transform()->lossyScale().x, 0.0f) << "mirrored with the klonder";
}

TEST_F(HeldItemTest, TheHandEmptiesWhenTheItemIsDroppedThrownOrWornOut) {
    struct Case {
        const char* name;
        float durability;
        // Takes the action as an argument so that one loop can run all three ways of losing the
        // bat.
        std::function<void(PlayerAction&)> letGo;
    };
    const Case cases[] = {
        {"dropped", 5.0f, [](PlayerAction& a) { a.DropItem(); }},
        {"thrown", 5.0f, [](PlayerAction& a) { a.ThrowItem(); }},
        {"worn out", 1.0f,
         [&](PlayerAction& a) {
             // Only a swing that lands wears the item: the grunt steps into reach.
             ArenaFighter grunt = arena.Enemies()[0];
             // Put 0.6 ahead, near the middle of the swing box, which sits 0.5 ahead and is 1
             // wide. The frame after it lets the move reach physics before the swing.
             grunt.body->transform()->SetPosition(klonder.body->transform()->position() +
                                                  Vector3(0.6f, 0.0f, 0.0f));
             Step();
             a.ItemAttack();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepUntil([&] { return !action->isAttacking(); }, 120);
        LayBat(c.durability);
        PickUp();
        ASSERT_EQ(Hand()->sprite, &look);
        // The bat is let go once the pick-up has finished; the 120 frame limit keeps a stuck
        // action from hanging the test.
        StepUntil([&] { return !action->isAttacking(); }, 120);
        c.letGo(*action);
        Step();
        StepUntil([&] { return !action->isAttacking(); }, 120);
        EXPECT_FALSE(klonder.character->hasItem());
        EXPECT_EQ(Hand()->sprite, nullptr);
        // A durability of 1 marks the worn-out case: one landed swing takes it to 0, logged a
        // single time.
        if (c.durability == 1.0f) {
            EXPECT_EQ(LogLines("Item wear: Bat 0 left"), 1);
        }
        // Whatever was left on the floor goes, so the next case picks up only its own bat.
        for (Item* left : engine::Object::FindObjectsOfType<Item>())
            engine::Object::Destroy(left->gameObject());
        // Destroyed objects go as a frame runs, so without this step the next pick-up could still
        // find the old bat.
        Step();
    }
}
