/*
 * Checks floor items, stage hazards and breakable boxes, mostly by calling their methods directly
 * in the arena. The static helpers build each prop, and frames are stepped where physics has to
 * notice a new or moved collider before a search or a trigger can find it. Damage is then read
 * from the grunt's health or from the returned HitResult.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/props/Breakable.h"
#include "combat/props/Item.h"
#include "combat/props/StageHazzard.h"
#include "combat/vitals/Vital.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Log.h"
#include "support/FighterKit.h"
#include "support/StageArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The arena (klonder at (-2, 0), one grunt at (2, 0)) in a running stage of level 12.
class PropsTest : public StageArenaFixture {
protected:
    PropsTest() : StageArenaFixture({2.0f, 0.0f}) {}

    static Item* MakeItem(Vector2 at, Vector2 size = {0.4f, 0.4f}) {
        GameObject* go = GameObject::Create("Pipe");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go->AddComponent<Item>();
    }

    // Builds a hazard that accepts both sides; a test narrows hitTags when it wants one side
    // spared. Its box is a trigger, so fighters can stand in it while it keeps them in
    // collidedCharacterList.
    static StageHazzard* MakeHazard(Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create("Hazard");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* hazard = go->AddComponent<StageHazzard>();
        hazard->hitTags = {"Player", "Enemy"};
        return hazard;
    }

    // Breakable goes on last, when the collider and animator are already on the object.
    static Breakable* MakeBox(Vector2 at) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(fighter_kit::FacadeParameters());
        return go->AddComponent<Breakable>();
    }

    // A hit as the fighter's attack would send it.
    static HitBox::HitProperties HitFrom(Character* source, int damage = 10) {
        HitBox::HitProperties hit;
        hit.Init();
        hit.damage.damage = damage;
        hit.sourceCharacter = source;
        hit.sourceTransform = source->transform();
        return hit;
    }
};

AttackHitValues PickUpBox(Vector2 size, float forward) {
    AttackHitValues v;
    v.attackHitSize = size;
    v.rightFacingOffset = forward;
    return v;
}

}  // namespace

TEST_F(PropsTest, ItemsInReachAreFoundOnceEachAndOnlyWhileTheyCanBeUsed) {
    const Vector3 from(0.0f, 3.0f, 0.0f);
    // Facing right this covers x 0 to 1. The pipe spans 0.1 to 0.5 and the bat 0.5 to 0.9, while
    // the third item ends at -0.4; facing left the box covers -1 to 0 and reaches that one alone.
    const AttackHitValues reach = PickUpBox({1.0f, 1.0f}, 0.5f);
    Item* pipe = MakeItem({0.3f, 3.0f});
    Item* bat = MakeItem({0.7f, 3.0f});
    // One item whose object and child both carry colliders in reach.
    GameObject* part = GameObject::Create("Pipe Part");
    // Passing false keeps the local position at zero, so the part lies on the pipe and both
    // colliders are in the box.
    part->transform()->SetParent(pipe->transform(), false);
    part->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    MakeItem({-0.6f, 3.0f});  // behind the caster
    Step();

    std::vector<Item*> found = Item::GetItems(reach, from, false);
    // Sorted by address on both sides, so the comparison does not depend on the order in which
    // items are found.
    std::sort(found.begin(), found.end());
    std::vector<Item*> both{pipe, bat};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(found, both);
    EXPECT_EQ(Item::GetItems(reach, from, true).size(), 1u) << "facing left reaches the one behind";

    // The two items are ruled out for different reasons: the bat may not be picked up, and the
    // pipe is worn from 1 to 0.
    bat->pickable = false;
    pipe->durability = 1.0f;
    pipe->OnAttack(1.0f);
    EXPECT_EQ(pipe->durability, 0.0f);
    EXPECT_TRUE(Item::GetItems(reach, from, false).empty());
    // Missing hit values give an empty list instead of a search.
    EXPECT_TRUE(Item::GetItems(nullptr, arena.ActiveKlonder().character).empty());
}

TEST_F(PropsTest, ADroppedItemLandsWhereItIsPutAndAWornOneGoes) {
    Item* pipe = MakeItem({0.0f, 3.0f});
    pipe->gameObject()->SetActive(false);
    pipe->OnItemDropped({2.0f, 1.0f, 0.0f});
    EXPECT_TRUE(pipe->gameObject()->activeSelf());
    EXPECT_EQ(pipe->transform()->position().xy(), Vector2(2.0f, 1.0f));

    // A Ref turns false once its object is destroyed, so it can be tested after the step, when a
    // plain pointer would dangle.
    engine::Ref<Item> worn = MakeItem({0.0f, 3.0f});
    worn->durability = 0.0f;
    worn->OnItemDropped({1.0f, 1.0f, 0.0f});
    Step();
    EXPECT_FALSE(worn) << "no destroy clip to wait for";
}

TEST_F(PropsTest, HazardsHitTheFightersInsideForTwiceTheStageLevelOnceEveryCooldown) {
    ArenaFighter grunt = arena.Enemies()[0];
    const Vector2 at = grunt.position();
    // Two overlapping hazards under the grunt, one over the klonder that lists enemies only.
    StageHazzard* spikes = MakeHazard(at, {1.0f, 1.0f});
    StageHazzard* fire = MakeHazard(at, {1.5f, 1.5f});
    StageHazzard* enemiesOnly = MakeHazard(arena.ActiveKlonder().position(), {0.6f, 0.6f});
    enemiesOnly->hitTags = {"Enemy"};
    Step(2);
    ASSERT_EQ(spikes->collidedCharacterList.size(), 1u);
    ASSERT_EQ(fire->collidedCharacterList.size(), 1u);
    EXPECT_TRUE(enemiesOnly->collidedCharacterList.empty());
    // Twice the stage level: 2 * 12 = 24.
    EXPECT_EQ(spikes->GetDamage(), 24);

    // Enough health that three hits of 24, 72 in all, cannot kill the grunt and end the run early.
    grunt.hp->Init(1000, 1000);
    std::vector<float> hitTimes;
    float t = 0.0f;
    float last = grunt.hp->current;
    // 2 s of both hazards striking every frame.
    for (int frame = 0; frame < 120; ++frame, t += 1.0f / 60.0f) {
        // Both hazards strike in the same frame, yet the loss checked below is 24 and not 48: a
        // hit from one also holds off the other.
        spikes->HitTargets();
        fire->HitTargets();
        if (grunt.hp->current != last) {
            EXPECT_EQ(last - grunt.hp->current, 24.0f);
            hitTimes.push_back(t);
            last = grunt.hp->current;
        }
        Step();
    }
    // The loop covers 120 frames of 1/60 s, and a fourth hit would be due at 2.25 s, after its
    // end.
    ASSERT_EQ(hitTimes.size(), 3u) << "at 0, 0.75 and 1.5 s";
    EXPECT_NEAR(hitTimes[1] - hitTimes[0], 0.75f, 1.0f / 30.0f);

    // Paused: nothing.
    BattleState::Paused() = true;
    // One second is longer than the 0.75 s between hits, so a running stage would let the hazard
    // strike again here.
    Step(60);
    spikes->HitTargets();
    EXPECT_EQ(grunt.hp->current, last);
    // The flag is not part of the fixture, so it is put back by hand before the test ends.
    BattleState::Paused() = false;
}

TEST_F(PropsTest, AHazardHitThatDoesNotLandStartsNoCooldown) {
    ArenaFighter grunt = arena.Enemies()[0];
    StageHazzard* hazard = MakeHazard(grunt.position(), {1.0f, 1.0f});
    Step(2);
    grunt.hp->Init(1000, 1000);
    // 0.2 s is about 12 frames, well inside the limit of 30 used for the wait below.
    grunt.action->invulnerableTimer = 0.2f;
    hazard->HitTargets();
    EXPECT_EQ(grunt.hp->current, 1000.0f);
    StepUntil([&] { return grunt.action->invulnerableTimer <= 0.0f; }, 30);
    hazard->HitTargets();
    // 1000 - 24 = 976. Had the failed hit started a cooldown, 0.75 s would not have passed yet and
    // the health would still be 1000.
    EXPECT_EQ(grunt.hp->current, 976.0f) << "hit at once, no cooldown left over";

    // Leaving the trigger ends the hits.
    grunt.body->transform()->SetPosition(Vector3(5.0f, 2.0f, 0.0f));
    Step(2);
    EXPECT_TRUE(hazard->collidedCharacterList.empty());
}

TEST_F(PropsTest, ABoxBreaksOnTheFifthKlonderHitAndEnemyHitsDoNothing) {
    Breakable* box = MakeBox({0.0f, 2.0f});
    Item* pipe = MakeItem({5.0f, 5.0f});
    // Hidden and far from the box, the pipe serves as a template and cannot be mistaken for the
    // dropped copy.
    pipe->gameObject()->SetActive(false);
    box->dropItem = pipe;
    Step();
    Character* klonder = arena.ActiveKlonder().character;
    Character* grunt = arena.Enemies()[0].character;

    // Hits from an enemy are refused and leave the count of remaining hits at 5.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box->ReceiveDamage(HitFrom(grunt)).isHit);
    EXPECT_EQ(box->hitCounts, 5);

    // Clears what was logged so far, so the count below covers the klonder's four hits alone.
    engine::Log::ClearEntries();
    for (int i = 0; i < 4; ++i) {
        HitBox::HitResult r = box->ReceiveDamage(HitFrom(klonder));
        EXPECT_TRUE(r.isHit);
        // A box loses one count per hit, whatever the attack's strength: HitFrom sends 10 and the
        // result still says 1.
        EXPECT_EQ(r.damage, 1);
        EXPECT_FALSE(r.isKill);
    }
    EXPECT_EQ(LogLines("Box on hit"), 4);
    EXPECT_TRUE(box->boxCollider->enabled());
    EXPECT_TRUE(box->canBeHit);

    box->ReceiveDamage(HitFrom(klonder));
    EXPECT_FALSE(box->boxCollider->enabled()) << "broken on the fifth";
    EXPECT_FALSE(box->canBeHit);
    // A copy of the item lies where the box stood, the template stays hidden.
    const std::vector<Item*> dropped =
        Item::GetItems(PickUpBox({0.5f, 0.5f}, 0.0f), {0.0f, 2.0f, 0.0f}, false);
    // Exactly one item where the box stood; the template could not be found there, being inactive
    // and at (5, 5).
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0], pipe);
    EXPECT_FALSE(pipe->gameObject()->activeSelf());
}

// Calls a static function with plain positions, so it needs no arena. A hitter on the left moves
// the spark to x -0.4 and flips it, one on the right gives 0.4 unflipped, and one straight above
// leaves x at the box's centre.
TEST(BreakableSides, TheSparkShowsOnTheSideFacingTheHitter) {
    bool flipped = false;
    const Vector3 box(0.0f, 0.0f, 0.0f);
    Vector3 p = Breakable::SideHitPosition(box, 1.0f, {-3.0f, 0.0f, 0.0f}, &flipped);
    EXPECT_NEAR(p.x, -0.4f, 1e-5f);
    EXPECT_NEAR(p.y, 0.7f, 1e-5f);
    EXPECT_TRUE(flipped);
    p = Breakable::SideHitPosition(box, 1.0f, {3.0f, 0.0f, 0.0f}, &flipped);
    EXPECT_NEAR(p.x, 0.4f, 1e-5f);
    EXPECT_FALSE(flipped);
    p = Breakable::SideHitPosition(box, 1.0f, {0.0f, 2.0f, 0.0f}, &flipped);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
}
