/*
 * Follows pupas from being laid to hatching a monster or blasting nearby bodies, in a running
 * stage with a klonder and a grunt. A pupa activates by its own timer or through a detonator, and
 * being broken first cancels both outcomes. With an animator, activation waits for the clip's
 * event, which the tests send by calling OnExplode; without one, the burst follows at once. Laying
 * skills are linked to their pupas through TrackLaying, so monsters can count toward a skill's
 * limit. The fixture registers a monster template and a recording stage, and removes both in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/devices/Pupa.h"
#include "combat/devices/PupaDetonator.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/props/Item.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "support/FighterKit.h"
#include "support/StageArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kHatchling = "test_hatchling";

// The controller has just trigger parameters and no states, so nothing uses up a trigger once it
// is set. Tests can therefore read it later with GetBool to learn that it was fired.
std::shared_ptr<engine::AnimatorController> PupaTriggers() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "pupa_triggers";
    for (const char* name : {"blink", "activate", "break", "hit"}) {
        engine::AnimatorControllerParameter p;
        p.name = name;
        p.type = engine::AnimatorControllerParameterType::Trigger;
        c->parameters.push_back(p);
    }
    return c;
}

// The arena (klonder at (-2, 0), one grunt at (2, 0)) in a running stage.
class PupaTest : public StageArenaFixture {
protected:
    PupaTest() : StageArenaFixture({2.0f, 0.0f}) {}

    // Records the objectives a hatched monster is made.
    struct ObjectiveStage : LevelStage {
        // Plain pointers kept for comparison; the list does not own the objects.
        std::vector<GameObject*> added;
        void AddToObjectives(GameObject* object) override { added.push_back(object); }
    };

    void SetUp() override {
        StageArenaFixture::SetUp();
        // Pupas get their monster through this key. The name \"Hatchling\" matters too, because
        // the tests find hatched monsters by it.
        engine::Templates::Register(kHatchling, [] {
            return fighter_kit::MakeFighter<Enemy>("Hatchling", {0.0f, 0.0f}).go;
        });
        // Puts the recording stage in place of the running one. The level is copied from the real
        // stage so that a hatched monster's level can be worked out from stage.level.
        BattleState::SetStage(&objectives);
        objectives.level = stage.level;
    }
    void TearDown() override {
        // The recording stage belongs to the test object, so it is withdrawn before the base
        // fixture is torn down.
        BattleState::ClearStage(&objectives);
        engine::Templates::Unregister(kHatchling);
        StageArenaFixture::TearDown();
    }

    // A pupa at `at` with a 2 x 1 blast area reaching the listed tags. Without clips it bursts the
    // moment it activates, as the end of its "activate" clip would.
    static Pupa* MakePupa(Pupa::PupaType type, Vector2 at, bool withClips = false) {
        GameObject* go = GameObject::Create("Pupa");
        go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        // This small box is the pupa's own body; the blast area below has a separate, larger
        // trigger.
        box->SetSize({0.6f, 0.6f});
        box->SetIsTrigger(true);
        if (withClips) go->AddComponent<engine::Animator>()->SetController(PupaTriggers());
        auto* pupa = go->AddComponent<Pupa>();
        pupa->pupaType = type;
        pupa->collisionTags = {"Player", "Enemy"};
        GameObject* area = GameObject::Create("Blast Area");
        // As a child at the pupa's origin, the area reaches 1 unit to either side and 0.5 up and
        // down from wherever the pupa stands.
        area->transform()->SetParent(go->transform(), false);
        auto* trigger = area->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({2.0f, 1.0f});
        trigger->SetIsTrigger(true);
        // The trigger sits on the child, so the area needs this pointer to tell the pupa which
        // bodies enter.
        area->AddComponent<PupaBlastArea>()->pupa = pupa;
        return pupa;
    }

    static HitBox::HitProperties HitFrom(Character* source) {
        HitBox::HitProperties hit;
        // Init comes first because it sets the defaults that the lines below partly replace.
        hit.Init();
        hit.damage.damage = 10;
        hit.sourceCharacter = source;
        hit.sourceTransform = source->transform();
        return hit;
    }

    // The arena's grunts may be Enemy objects too, so the type alone would count too many.
    // Matching part of the name also accepts a copy whose name has something added to it.
    static int Hatchlings() {
        int n = 0;
        for (Enemy* e : engine::Object::FindObjectsOfType<Enemy>())
            if (e->gameObject()->name().find("Hatchling") != std::string::npos) ++n;
        return n;
    }

    ObjectiveStage objectives;
};

TEST_F(PupaTest, ASummoningPupaHatchesItsMonsterOnTimeAsAnObjectiveCountingTowardTheLayer) {
    GameObject* layer = GameObject::Create("Layer");
    auto* lay = layer->AddComponent<SummonSkill>();
    lay->caster = arena.Enemies()[0].character;
    // Must come before the summon event is raised, since this is what lets the pupa learn which
    // skill laid it and who its parent is.
    Pupa::TrackLaying(*lay);

    Pupa* pupa = MakePupa(Pupa::PupaType::SUMMONING, {0.0f, 1.0f});
    pupa->pupaCharacter = engine::Template(kHatchling);
    pupa->isObjective = true;
    pupa->countsToLimit = true;
    // Added to the stage's level, so the monster is expected at stage.level + 3.
    pupa->addLevel = 3;
    pupa->activationTime = 0.5f;
    lay->onSummonEventHandler.Invoke(pupa->gameObject());  // as the skill does when it lays one
    EXPECT_EQ(pupa->layingSkill.get(), lay);
    EXPECT_EQ(pupa->parentCharacter.get(), lay->caster.get());

    // 20 frames are about 0.33 s, short of the 0.5 s activation; 20 more pass it.
    Step(20);
    EXPECT_EQ(Hatchlings(), 0);
    Step(20);
    ASSERT_EQ(Hatchlings(), 1);
    // Takes the last enemy found to be the new one; the name check right after stops the test if
    // that is not so.
    Enemy* monster = engine::Object::FindObjectsOfType<Enemy>().back();
    ASSERT_EQ(monster->gameObject()->name().find("Hatchling"), 0u);
    EXPECT_EQ(monster->transform()->position().xy(), Vector2(0.0f, 1.0f));
    EXPECT_EQ(monster->level, stage.level + 3) << "the pupa's level is added before it starts";
    ASSERT_EQ(objectives.added.size(), 1u);
    EXPECT_EQ(objectives.added[0], monster->gameObject());
    ASSERT_FALSE(lay->summons.empty());
    // Because countsToLimit is set, the monster itself joins the skill's list of summons.
    EXPECT_EQ(lay->summons.back().get(), monster->gameObject());
    EXPECT_FALSE(pupa->enabled()) << "no longer hittable once activated";
    EXPECT_FALSE(pupa->canBeHit);
}

TEST_F(PupaTest, APupaBrokenEarlyNeitherHatchesDropsNorBlinks) {
    Item* drop = GameObject::Create("Drop")->AddComponent<Item>();
    // The item stays inactive, so the search at the end has to include inactive objects. Finding
    // exactly one means no copy was dropped.
    drop->gameObject()->SetActive(false);
    struct Case {
        Pupa::PupaType type;
        bool withMonster;
    };
    for (const Case c : {Case{Pupa::PupaType::SUMMONING, true}, Case{Pupa::PupaType::SUMMONING, false},
                         Case{Pupa::PupaType::EXPLODING, false}}) {
        Pupa* pupa = MakePupa(c.type, {0.0f, 1.0f}, true);
        if (c.withMonster) pupa->pupaCharacter = engine::Template(kHatchling);
        pupa->dropItem = drop;
        pupa->activationTime = 1.0f;
        pupa->blinkingDuration = 0.5f;
        // One frame for the pupa to start before it is hit.
        Step();
        for (int i = 0; i < 5; ++i) pupa->ReceiveDamage(HitFrom(arena.ActiveKlonder().character));
        EXPECT_TRUE(pupa->IsBroken());
        auto* animator = pupa->GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->GetBool("break"));
        // 90 frames are 1.5 s, past both the moment blinking would begin, 1.0 - 0.5 = 0.5 s, and
        // the activation at 1 s.
        Step(90);
        EXPECT_FALSE(animator->GetBool("blink"));
        EXPECT_FALSE(animator->GetBool("activate"));
        pupa->OnExplode();  // a stray clip event changes nothing either
        EXPECT_EQ(Hatchlings(), 0);
        EXPECT_EQ(engine::Object::FindObjectsOfType<Item>(true).size(), 1u) << "nothing dropped";
    }
}

TEST_F(PupaTest, ADetonatedPupaHatchesAtOnceAndOnlyOnce) {
    // Far from the klonder at -2, so it is the detonator's contact and not the pupa's own that
    // sets it off.
    Pupa* pupa = MakePupa(Pupa::PupaType::SUMMONING, {6.0f, 1.0f});
    pupa->pupaCharacter = engine::Template(kHatchling);
    pupa->activationTime = 1.0f;
    GameObject* area = GameObject::Create("Detonator");
    area->transform()->SetPosition(Vector2(-2.0f, 0.0f));
    auto* trigger = area->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize({0.5f, 0.5f});
    trigger->SetIsTrigger(true);
    auto* detonator = area->AddComponent<PupaDetonator>();
    detonator->hitTags = {"Player"};
    detonator->pupa = pupa;

    Step(2);  // the klonder stands in it
    EXPECT_TRUE(pupa->IsActivated());
    EXPECT_EQ(Hatchlings(), 1);
    // Runs past the 1 s timer, which would hatch a second monster if it were still pending.
    Step(90);
    EXPECT_EQ(Hatchlings(), 1) << "its timed activation was cancelled";

    // A detonator without a pupa only says so.
    engine::Log::ClearEntries();
    detonator->pupa = nullptr;
    // Called directly with a collider at hand, after the log was cleared, so the one line counted
    // below comes from this call.
    detonator->OnTriggerEnter2D(trigger);
    EXPECT_EQ(LogLines("No pupa assigned"), 1);
}

TEST_F(PupaTest, AnAirborneBodyDoesNotSetTheDetonatorOffUnlessItSaysSo) {
    Pupa* pupa = MakePupa(Pupa::PupaType::EXPLODING, {6.0f, 1.0f}, true);
    pupa->activationTime = -1.0f;
    auto* detonator = GameObject::Create("Detonator")->AddComponent<PupaDetonator>();
    detonator->hitTags = {"Player"};
    detonator->pupa = pupa;
    ArenaFighter klonder = arena.ActiveKlonder();
    Step();
    // No frame is stepped between here and the two calls below, so the klonder is airborne for
    // both and hitsAirborne is the one thing that changes.
    klonder.movement->SetAirborneTimer(1.0f);
    ASSERT_TRUE(klonder.movement->isAirborne());
    auto* body = klonder.body->GetComponent<engine::Collider2D>();
    detonator->OnTriggerEnter2D(body);
    EXPECT_FALSE(pupa->IsActivated());
    detonator->hitsAirborne = true;
    detonator->OnTriggerEnter2D(body);
    EXPECT_TRUE(pupa->IsActivated());
    EXPECT_TRUE(pupa->GetComponent<engine::Animator>()->GetBool("activate"));
}

TEST_F(PupaTest, AnExplodingPupaBlinksThenBlastsOnlyTheBodiesInsideAtTheBlast) {
    ArenaFighter grunt = arena.Enemies()[0];
    // Both grunts start left of the blast area, which spans x from 4 to 6 around the pupa at 5.
    ArenaFighter other = arena.SpawnEnemy("grunt", {2.6f, 0.0f});
    // The pupa holds a pointer to this local, so the blast has to happen before the test returns.
    AttackHitValues blast;
    blast.powerPercentage = 100;
    Pupa* pupa = MakePupa(Pupa::PupaType::EXPLODING, {5.0f, 0.0f}, true);
    pupa->hitValues = &blast;
    pupa->parentCharacter = arena.ActiveKlonder().character;  // the playable bee's pupa
    // Narrowed from the default pair, so the area records enemies alone.
    pupa->collisionTags = {"Enemy"};
    pupa->activationTime = 1.0f;
    pupa->blinkingDuration = 0.5f;
    Step(2);
    EXPECT_TRUE(pupa->collidedHitboxes.empty());
    // Moved to 4.8 and 5.3, both inside the area, so both should be recorded.
    grunt.body->transform()->SetPosition(Vector3(4.8f, 0.0f, 0.0f));
    other.body->transform()->SetPosition(Vector3(5.3f, 0.0f, 0.0f));
    Step(2);
    EXPECT_EQ(pupa->collidedHitboxes.size(), 2u);
    auto* animator = pupa->GetComponent<engine::Animator>();
    // Blinking is due 0.5 s before activation, so at this moment the pupa must not be activated
    // yet.
    StepUntil([&] { return animator->GetBool("blink"); }, 60);
    EXPECT_FALSE(pupa->IsActivated());
    StepUntil([&] { return pupa->IsActivated(); }, 60);
    // During the activation clip one grunt walks out.
    other.body->transform()->SetPosition(Vector3(7.0f, 2.0f, 0.0f));
    Step(2);
    // Health is reset just before the blast, so any loss measured below comes from it and not from
    // earlier contact.
    grunt.hp->Init(1000, 1000);
    other.hp->Init(1000, 1000);
    // Stands for the event at the end of the activation clip. Both grunts were recorded earlier,
    // but the one that left for (7, 2) must lose nothing.
    pupa->OnExplode();
    EXPECT_LT(grunt.hp->current, 1000.0f);
    EXPECT_EQ(other.hp->current, 1000.0f);
}

TEST_F(PupaTest, LayingStopsAtTheLimitWithHatchedMonstersCountingOnlyWhenTheySay) {
    constexpr const char* kPupa = "test_pupa";
    bool counts = true;
    // The factory captures counts by reference, so each round of the loop below changes what newly
    // laid pupas do. It has to be unregistered before that local goes away.
    engine::Templates::Register(kPupa, [&counts] {
        Pupa* pupa = MakePupa(Pupa::PupaType::SUMMONING, {0.0f, 1.0f});
        pupa->pupaCharacter = engine::Template(kHatchling);
        pupa->activationTime = 0.1f;
        pupa->countsToLimit = counts;
        return pupa->gameObject();
    });
    for (bool countsToLimit : {true, false}) {
        counts = countsToLimit;
        auto* lay = GameObject::Create("Layer")->AddComponent<SummonSkill>();
        lay->summonTemplates = {engine::Template(kPupa)};
        lay->count = 1;
        lay->cooldown = 0.0f;
        lay->hasLimit = true;
        // With a limit of one, a single counted object is enough to block the skill.
        lay->summonLimitCount = 1;
        Pupa::TrackLaying(*lay);
        Step();
        ASSERT_TRUE(lay->CanBeUsed());
        lay->Activate();
        EXPECT_FALSE(lay->CanBeUsed()) << "the pupa itself counts";
        // 15 frames are 0.25 s, enough for the 0.1 s activation.
        Step(15);  // it hatches; its object goes when its clip would have destroyed it
        ASSERT_TRUE(lay->summons.front());
        // With the pupa gone, only the monster can still fill the limit: the skill stays blocked
        // if it counts and is free again if it does not. The step after it lets the destruction
        // take effect.
        engine::Object::Destroy(lay->summons.front().get());
        Step();
        EXPECT_EQ(lay->CanBeUsed(), !countsToLimit) << "countsToLimit " << countsToLimit;
        // Clears the hatched monsters so the second round starts without those of the first.
        for (Enemy* e : engine::Object::FindObjectsOfType<Enemy>())
            if (e->gameObject()->name().find("Hatchling") != std::string::npos)
                engine::Object::Destroy(e->gameObject());
        Step();
    }
    engine::Templates::Unregister(kPupa);
}

}  // namespace
