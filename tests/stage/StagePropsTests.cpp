/*
 * Puts the stage's props to work in a small arena with one klonder and one grunt: items that are
 * swung, thrown or consumed, spikes, boxes, sliding obstacles, mines and hazards. Some tests set a
 * prop up by hand, others pass a section record to StagePropsBuilder and pick the built objects
 * out by child index. Outcomes are read from hit points, log lines, sprite ids and Refs that turn
 * false when their object is destroyed. Much of this happens over frames, so the steps between an
 * action and its check are part of the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/props/Breakable.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "core/rules/BezeirCurvePointsData.h"
#include "enemies/kinds/HazzardProximity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"
#include "player/PlayerAction.h"
#include "stage/BreakableDropPlacer.h"
#include "stage/HazzardSpike.h"
#include "stage/HealingItem.h"
#include "stage/ItemsSpawner.h"
#include "stage/StageObstacle.h"
#include "stage/StagePropsBuilder.h"
#include "stage/StageSceneData.h"
#include "support/StageArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Fills in just the fields these tests depend on and leaves the others at their defaults. The
// forward offset is given for a fighter facing right, as the arena's klonder does.
AttackHitValues Box(AttackType type, Vector2 size, float forward, int power = 100) {
    AttackHitValues v;
    v.attackType = type;
    v.attackHitSize = size;
    v.rightFacingOffset = forward;
    v.powerPercentage = power;
    return v;
}

// The arena's klonder at (-2, 0) facing right, one grunt just in front at (-1.2, 0).
class StagePropsTest : public StageArenaFixture {
protected:
    StagePropsTest() : StageArenaFixture({-1.2f, 0.0f}) {}

    template <class T = Item>
    T* MakeItem(const std::string& name, Vector2 at, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.4f, 0.4f});
        box->SetIsTrigger(trigger);
        // The kinematic body lets a trigger item take part in overlaps without gravity or pushes
        // moving it.
        if (trigger) go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Added last, so that the collider and the body are already on the object when the item's
        // own start-up code looks for them.
        return go->AddComponent<T>();
    }

    // Kept in the fixture because actions and items hold plain pointers to these values, which
    // must stay valid for the whole test.
    AttackHitValues reach = Box(AttackType::ITEM, {1.0f, 1.0f}, 0.3f);
    AttackHitValues swing = Box(AttackType::ITEM, {1.5f, 1.0f}, 0.6f);
    AttackHitValues throwHit = Box(AttackType::ITEM_THROW, {0.6f, 1.0f}, 0.0f);
};

}  // namespace

TEST_F(StagePropsTest, AKlonderSwingsAnItemUntilItWearsOutThenThrowsAnother) {
    ArenaFighter klonder = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies()[0];
    PlayerAction* action = klonder.playerAction();
    action->pickUpItemHitValues = &reach;
    // Far more than the swings and the throw can take, so the grunt lives through them all and
    // each hit shows as a drop.
    grunt.hp->Init(10000, 10000);

    // 0.3 ahead of the klonder, the same as the forward offset of the pick-up box, so the item
    // lies within reach.
    Item* pipe = MakeItem("Pipe", klonder.position() + Vector2(0.3f, 0.0f));
    // Enough for two hits: the first leaves 1, the second 0, and at 0 the item leaves the hand.
    pipe->durability = 2.0f;
    pipe->hitValues = &swing;
    Step();
    ASSERT_TRUE(action->TryPickUp());
    action->PickUp();
    EXPECT_EQ(klonder.character->item.get(), pipe);
    EXPECT_FALSE(pipe->gameObject()->activeSelf()) << "shown in the hand instead";
    EXPECT_FALSE(action->TryPickUp()) << "one item at a time";

    engine::Ref<Item> held = pipe;
    for (int swingNo = 0; swingNo < 2; ++swingNo) {
        const float before = grunt.hp->current;
        // The pick-up or the swing before must be over, and the grunt's invulnerability from the
        // last hit cleared, or this swing could fail for a reason that has nothing to do with the
        // item.
        StepUntil([&] { return !action->isAttacking(); }, 120);
        grunt.action->invulnerableTimer = 0.0f;
        action->ItemAttack();
        EXPECT_LT(grunt.hp->current, before) << "swing " << swingNo;
    }
    EXPECT_EQ(LogLines("Item wear: Pipe 1 left"), 1);
    EXPECT_EQ(LogLines("Item wear: Pipe 0 left"), 1);
    EXPECT_FALSE(klonder.character->hasItem()) << "worn out, dropped";
    Step();
    EXPECT_FALSE(held) << "a worn item goes";

    // The second item is thrown: it strikes the grunt once, keeps its wear and lies where it stops.
    Item* bat = MakeItem("Bat", klonder.position() + Vector2(0.3f, 0.0f));
    bat->durability = 5.0f;
    auto* flight = bat->gameObject()->AddComponent<ThrownItem>();
    flight->hitValues = &throwHit;
    flight->hitTags = {"Enemy"};
    flight->throwDistance = 3.0f;
    flight->throwDuration = 0.5f;
    // Off while the bat lies or is carried, so that it flies only when thrown. Landing has to
    // switch it off again, which is checked at the end.
    flight->SetEnabled(false);
    Step();
    ASSERT_TRUE(action->TryPickUp());
    action->PickUp();
    StepUntil([&] { return !action->isAttacking(); }, 120);
    grunt.action->invulnerableTimer = 0.0f;
    const float before = grunt.hp->current;
    action->ThrowItem();
    EXPECT_FALSE(klonder.character->hasItem());
    EXPECT_EQ(LogLines("Item thrown: Bat"), 1);
    int hits = 0;
    float last = before;
    // 60 frames are 1 s, twice the flight of 0.5 s, so the bat has come to rest by the end.
    // Invulnerability is cleared on every frame so that a second strike of the same throw would be
    // seen; the single hit is then the throw's own doing.
    for (int i = 0; i < 60; ++i) {
        Step();
        grunt.action->invulnerableTimer = 0.0f;
        if (grunt.hp->current < last) ++hits;
        last = grunt.hp->current;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(bat->durability, 5.0f);
    EXPECT_TRUE(bat->gameObject()->activeSelf());
    EXPECT_FALSE(flight->enabled()) << "landed";
    EXPECT_GT(bat->transform()->position().x, klonder.position().x + 1.0f);
}

TEST_F(StagePropsTest, SpikesAreUpForTheirOnTimeAndDownForTheirOffTime) {
    GameObject* go = GameObject::Create("Spikes");
    auto* spike = go->AddComponent<HazzardSpike>();
    spike->onDuration = 2.0f;
    spike->offDuration = 3.0f;
    std::vector<float> switches;
    bool was = false;
    float t = 0.0f;
    // 11 s are enough for four switches even if the spikes start down: with 3 s off and 2 s on
    // they fall at about 3, 5, 8 and 10 s.
    for (int frame = 0; frame < 60 * 11; ++frame, t += 1.0f / 60.0f) {
        Step();
        if (spike->isOn != was) switches.push_back(t);
        was = spike->isOn;
    }
    ASSERT_GE(switches.size(), 4u);
    // The first switch recorded is to on, since `was` starts as false. Switch 0 to 1 is therefore
    // an on time and 1 to 2 an off time.
    EXPECT_NEAR(switches[1] - switches[0], 2.0f, 0.05f);
    EXPECT_NEAR(switches[2] - switches[1], 3.0f, 0.05f);
    EXPECT_NEAR(switches[3] - switches[2], 2.0f, 0.05f);
    // Switching on while on changes nothing (no second switch-off queued).
    while (!spike->isOn) Step();
    // Called as the on time begins, so that a second switch-off or a restarted timer would have a
    // full period in which to show.
    spike->Activate();
    float on = 0.0f;
    while (spike->isOn) {
        Step();
        on += 1.0f / 60.0f;
    }
    // The on time of 2 s plus three frames of slack.
    EXPECT_LE(on, 2.05f);
}

TEST_F(StagePropsTest, TheSpawnerDropsAnItemAtTheThirdSeventhAndTwelfthDeath) {
    Item* pipe = MakeItem("Pipe", {20.0f, 20.0f});
    // Hidden and far from the arena, so that the item handed to the spawner plays no part in the
    // fight.
    pipe->gameObject()->SetActive(false);
    GameObject* go = GameObject::Create("Items Spawner");
    auto* spawner = go->AddComponent<ItemsSpawner>();
    spawner->items = {pipe};
    Step();
    Character& grunt = *arena.Enemies()[0].character;
    std::vector<int> spawnedAt;
    for (int death = 1; death <= 12; ++death) {
        const int before = LogLines("Item spawned");
        // The event is raised by hand with the same living grunt each time, so the spawner sees
        // twelve deaths without a fight.
        GameEventManager::OnCharacterDeath(grunt);
        if (LogLines("Item spawned") > before) spawnedAt.push_back(death);
    }
    // The gaps grow by one: 3 deaths, then 4 more make 7, then 5 more make 12.
    EXPECT_EQ(spawnedAt, (std::vector<int>{3, 7, 12}));

    // Gone with its scene: later deaths reach no handler of it.
    engine::Object::Destroy(go);
    // The destroy is carried out in this step; until then the spawner could still hear of deaths.
    Step();
    const int before = LogLines("Item spawned");
    // Twenty deaths are well past the longest gap above, 5, so a handler left behind would have
    // spawned something.
    for (int i = 0; i < 20; ++i) GameEventManager::OnCharacterDeath(grunt);
    EXPECT_EQ(LogLines("Item spawned"), before);
}

TEST_F(StagePropsTest, AHealingItemFillsUpToTheTotalAndOnlyForALivingKlonder) {
    ArenaFighter klonder = arena.ActiveKlonder();
    // Just 50 short of the total, so the healing has to stop at 300, and the potion is used up all
    // the same.
    klonder.hp->Init(250, 300);
    engine::Ref<HealingItem> potion = MakeItem<HealingItem>("Potion", klonder.position(), true);
    Step(3);
    EXPECT_FALSE(potion);
    EXPECT_EQ(klonder.hp->current, 300.0f) << "not 400";

    klonder.hp->Init(100, 300);
    // Just the flag is set and 100 hit points are left, so it is being dead that keeps the potion
    // from working, not an empty bar.
    klonder.action->isDead = true;
    engine::Ref<HealingItem> second = MakeItem<HealingItem>("Potion", klonder.position(), true);
    Step(3);
    EXPECT_TRUE(second) << "a fallen klonder consumes nothing";
    EXPECT_EQ(klonder.hp->current, 100.0f);
}

TEST_F(StagePropsTest, TheDropPlacerNeverGivesABoxASecondItem) {
    // The placing is random, so one run could miss the filled box by luck. Twenty fixed seeds give
    // different draws that can be repeated, and the failing one is named in the message.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        std::vector<engine::Ref<Breakable>> boxes;
        for (int i = 0; i < 5; ++i) boxes.emplace_back(GameObject::Create("Box")->AddComponent<Breakable>());
        Item* kept = MakeItem("Kept", {20.0f, 20.0f});
        boxes[2]->dropItem = kept;
        auto* placer = GameObject::Create("Placer")->AddComponent<BreakableDropPlacer>();
        placer->breakablesList = boxes;
        placer->itemsToPlace = {MakeItem("Pipe", {20.0f, 20.0f}), MakeItem("Bat", {20.0f, 20.0f})};
        placer->PlaceItems();
        EXPECT_EQ(boxes[2]->dropItem.get(), kept) << "seed " << seed;
        // The kept item and the two placed ones make 3 filled boxes. A lower count would mean that
        // two items went to the same box or that one was not placed.
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](auto& b) { return b->dropItem; }), 3);
    }
}

TEST_F(StagePropsTest, AStruckObstacleSlidesWithTwiceTheDamageAndStrikesOnlyWhatLiesAhead) {
    // A crate between the klonder (the hitter, behind it) and the grunt (ahead), touching both.
    ArenaFighter klonder = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies()[0];
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition(Vector3(-1.6f, 0.0f, 0.0f));
    go->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    auto* crate = go->AddComponent<StageObstacle>();
    GameObject* other = GameObject::Create("Crate 2");
    // One unit above the line of the slide, so that the first crate does not run into it; it is
    // struck later by a direct call.
    other->transform()->SetPosition(Vector3(-1.0f, 1.0f, 0.0f));
    other->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    auto* second = other->AddComponent<StageObstacle>();
    Step();
    grunt.hp->Init(1000, 1000);
    klonder.hp->Init(1000, 1000);
    // Set by hand, so that both fighters count as touching the crate whatever contacts the single
    // step has found. Which of them is struck then depends on the direction of the slide alone.
    crate->collidedHitboxes = {klonder.hitBox, grunt.hitBox};

    HitBox::HitProperties hit;
    hit.Init();
    hit.damage.damage = 10;
    // The klonder at -2 is left of the crate at -1.6, so the slide goes right, towards the grunt
    // at -1.2.
    hit.sourceTransform = klonder.body->transform();
    EXPECT_FALSE(crate->ReceiveDamage(hit).isHit) << "an obstacle is no target struck";
    // The damage of 10 is doubled to 20 for the slide, and the grunt takes those 20: 1000 becomes
    // 980.
    EXPECT_EQ(crate->power, 20);
    EXPECT_EQ(grunt.hp->current, 980.0f);
    EXPECT_EQ(klonder.hp->current, 1000.0f) << "behind the slide";
    EXPECT_TRUE(crate->isActive) << "without a knock-up curve the strike does not stop it";
    EXPECT_GT(crate->velocity.x, 0.0f);

    // With a curve the strike counts and stops it; an obstacle ahead is pushed on with power 20.
    crate->knockUpCurve.data = std::make_shared<BezeirCurvePointsData>();
    crate->knockUpCurve.data->points = {{0, 0}, {0, 1}, {0, 0}};
    crate->knockUpCurve.knockUpDuration = 0.5f;
    // Without this the first strike's invulnerability could keep the second from landing, and then
    // nothing would stop the crate.
    grunt.action->invulnerableTimer = 0.0f;
    crate->ReceiveDamage(hit);
    EXPECT_FALSE(crate->isActive);
    // The strike has just stopped the crate, so it is set moving again with a power given
    // outright.
    crate->SetForce({2.0f, 2.0f}, 20);
    EXPECT_TRUE(crate->DoDamage(second));
    // The power of 20 is handed on as it is. Doubling belongs to being struck by a fighter, so it
    // does not grow from crate to crate.
    EXPECT_EQ(second->power, 20);
    EXPECT_TRUE(second->isActive);
}

TEST_F(StagePropsTest, AKillWithAnItemIsReportedAsAWeaponKill) {
    ArenaFighter klonder = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies()[0];
    PlayerAction* action = klonder.playerAction();
    action->pickUpItemHitValues = &reach;
    Item* pipe = MakeItem("Pipe", klonder.position() + Vector2(0.3f, 0.0f));
    pipe->durability = 5.0f;
    pipe->hitValues = &swing;
    Step();
    ASSERT_TRUE(action->TryPickUp());
    action->PickUp();
    StepUntil([&] { return !action->isAttacking(); }, 120);
    // One hit point is left, so that whatever the swing takes is enough to kill.
    grunt.hp->current = 1.0f;
    action->ItemAttack();
    EXPECT_FALSE(grunt.alive());
    EXPECT_EQ(LogLines("Weapon kill: "), 1);
    // The attack type and the number of kills are matched apart from the start of the line, so the
    // test does not fix the text between them.
    EXPECT_EQ(LogLines(" ITEM x1"), 1);
}

TEST_F(StagePropsTest, AMineOfASectionsPropsGoesOffUnderTheKlonderAndHurtsIt) {
    ArenaFighter klonder = arena.ActiveKlonder();
    StageSceneData data;
    StageSceneData::Section section;
    StageSceneData::Prop mine;
    mine.kind = StageSceneData::PropKind::MINE;
    // Three units away, far enough to leave the mine quiet until the klonder is moved onto it.
    mine.position = klonder.position() + Vector2(3.0f, 0.0f);
    section.props.push_back(mine);
    GameObject* root = GameObject::Create("Section");
    StagePropsBuilder(data).BuildSection(section, root->transform());
    ASSERT_EQ(root->transform()->childCount(), 1);
    auto* built = root->transform()->GetChild(0)->GetComponent<HazzardProximity>();
    ASSERT_NE(built, nullptr);
    Step(10);
    EXPECT_FALSE(built->isTriggered) << "nobody near it yet";
    const int before = klonder.hp->currentInt();
    // Moved there directly, so the mine alone can cost it hit points; the 60 frames that follow
    // give the mine a second to go off.
    klonder.body->transform()->SetPosition(Vector3(mine.position.x, mine.position.y, 0.0f));
    Step(60);
    EXPECT_TRUE(built->isTriggered);
    EXPECT_LT(klonder.hp->currentInt(), before);
}

TEST_F(StagePropsTest, AnAnimatedHazardStrikesWhoStandsInItOnceACycle) {
    ArenaFighter klonder = arena.ActiveKlonder();
    StageSceneData::Section section;
    StageSceneData::Prop hazard;
    hazard.kind = StageSceneData::PropKind::HAZARD;
    hazard.position = klonder.position();
    hazard.size = {1.5f, 1.5f};
    section.props.push_back(hazard);
    GameObject* root = GameObject::Create("Section");
    StagePropsBuilder(StageSceneData{}).BuildSection(section, root->transform());
    klonder.hp->Init(100000, 100000);
    int hits = 0;
    float last = klonder.hp->current;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        // Cleared on every frame, so that the hazard's own cycle is all that limits how often it
        // strikes.
        klonder.action->invulnerableTimer = 0.0f;
        if (klonder.hp->current < last) ++hits;
        last = klonder.hp->current;
    }
    EXPECT_EQ(hits, 2) << "its clip's strike at 1 s and 3 s of its 2 s cycle";
    // Two strikes of 24 leave 99952. Whole numbers of this size are exact in a float, so the
    // difference is exactly 48.
    EXPECT_FLOAT_EQ(100000.0f - last, 2 * 24.0f) << "24 a strike at stage level 12";
}

TEST_F(StagePropsTest, BuiltPropsPlayTheirClipsAndGoWhenTheClipEnds) {
    Character* klonder = arena.ActiveKlonder().character;
    StageSceneData data;
    StageSceneData::ItemKind bat;
    bat.id = "bat";
    bat.sprite = "item_bat";
    bat.durability = 3.0f;
    data.items.push_back(bat);
    StageSceneData::Section section;
    StageSceneData::Prop box;
    box.kind = StageSceneData::PropKind::BOX;
    box.position = {6.0f, 2.0f};
    box.size = {1.0f, 1.0f};
    // Refers to the item record by its id, so the data given to the builder must hold that record.
    box.item = "bat";
    StageSceneData::Prop spikes;
    spikes.kind = StageSceneData::PropKind::SPIKES;
    spikes.position = {6.0f, -2.0f};
    spikes.size = {1.0f, 0.5f};
    spikes.onDuration = 1.0f;
    spikes.offDuration = 1.0f;
    section.props = {box, spikes};
    GameObject* root = GameObject::Create("Section");
    StagePropsBuilder(data).BuildSection(section, root->transform());
    ASSERT_EQ(root->transform()->childCount(), 2);
    // The children stand in the order of section.props: the box is 0, the spikes are 1.
    auto* breakable = root->transform()->GetChild(0)->GetComponent<Breakable>();
    auto* spike = root->transform()->GetChild(1)->GetComponent<HazzardSpike>();
    ASSERT_NE(breakable, nullptr);
    ASSERT_NE(spike, nullptr);
    // Gives an empty string when there is no renderer or no sprite, so a missing look fails the
    // comparison instead of crashing.
    auto look = [](const engine::Component* c) {
        const auto* r = c->GetComponent<engine::SpriteRenderer>();
        return r && r->sprite ? r->sprite->id : std::string();
    };
    // Turns seconds into whole frames at 60 a second: 0.1 s is 6 frames, 0.4 s is 24.
    auto stepFor = [this](float seconds) { Step(static_cast<int>(seconds * 60.0f)); };

    HitBox::HitProperties hit;
    hit.Init();
    hit.damage.damage = 10;
    hit.sourceCharacter = klonder;
    hit.sourceTransform = klonder->transform();
    Step();
    EXPECT_EQ(look(breakable), "prop_box");
    breakable->ReceiveDamage(hit);
    stepFor(0.1f);
    EXPECT_EQ(look(breakable), "prop_box_hit");
    stepFor(0.4f);
    EXPECT_EQ(look(breakable), "prop_box") << "back at rest after the shake";

    // The box is destroyed further down and `breakable` with it. The Ref is what can still be
    // asked afterwards; the plain pointer must not be used once it turns false.
    engine::Ref<GameObject> boxObject(breakable->gameObject());
    // Four more strikes, five with the first, are enough to break the box.
    for (int i = 0; i < 4; ++i) breakable->ReceiveDamage(hit);
    stepFor(0.1f);
    ASSERT_TRUE(boxObject);
    EXPECT_EQ(look(breakable), "prop_box_broken") << "a broken box stays for its clip";
    stepFor(0.6f);
    EXPECT_FALSE(boxObject) << "and goes when it ends";

    // The bat it dropped lies usable; worn out and dropped again, it fades before it goes.
    const std::vector<Item*> dropped = Item::GetItems(reach, {5.7f, 2.0f, 0.0f}, false);
    ASSERT_EQ(dropped.size(), 1u);
    Item* item = dropped[0];
    EXPECT_EQ(look(item), "item_bat");
    ASSERT_FALSE(item->sprites.empty());
    EXPECT_EQ(item->sprites[0]->id, "item_bat") << "the look its holder's hand shows";
    stepFor(1.0f);
    engine::Ref<GameObject> itemObject(item->gameObject());
    // Worn out by hand, so that this drop ends the item. It must still be there after 0.2 s, while
    // its clip plays, and be gone by 0.6 s.
    item->durability = 0.0f;
    item->OnItemDropped({5.0f, 0.0f, 0.0f});
    stepFor(0.2f);
    EXPECT_TRUE(itemObject) << "a worn item plays its destroy clip first";
    stepFor(0.4f);
    EXPECT_FALSE(itemObject);

    while (!spike->isOn) Step();
    // The state changes first and the sprite follows from the clip, so two frames pass before the
    // look is read.
    Step(2);
    EXPECT_EQ(look(spike), "prop_spikes_on");
    while (spike->isOn) Step();
    Step(2);
    EXPECT_EQ(look(spike), "prop_spikes_off");
}

TEST_F(StagePropsTest, AnObstacleSlidingIntoTheRemoverGoesAndAFighterWalksThrough) {
    ArenaFighter klonder = arena.ActiveKlonder();
    StageSceneData::Section section;
    StageSceneData::Prop crate;
    crate.kind = StageSceneData::PropKind::OBSTACLE;
    crate.position = {4.0f, 0.0f};
    crate.size = {0.8f, 0.8f};
    StageSceneData::Prop remover;
    remover.kind = StageSceneData::PropKind::OBSTACLE_REMOVER;
    // Measured about their centres, the crate ends at 4.4 and the remover begins at 4.5. That gap
    // of 0.1 keeps the resting crate clear, and a slide of 0.2 closes it.
    remover.position = {5.0f, 0.0f};  // a strike slides a crate about 0.2
    remover.size = {1.0f, 4.0f};
    section.props = {crate, remover};
    GameObject* root = GameObject::Create("Section");
    StagePropsBuilder(StageSceneData{}).BuildSection(section, root->transform());
    engine::Ref<GameObject> crateObject(root->transform()->GetChild(0)->gameObject());
    Step(10);
    ASSERT_TRUE(crateObject) << "resting beside the remover, it stays";

    // The klonder is put in the middle of the remover for 10 frames and must still be active after
    // them.
    klonder.body->transform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Step(10);
    EXPECT_TRUE(klonder.body->activeInHierarchy());

    HitBox::HitProperties hit;
    hit.Init();
    hit.damage.damage = 10;
    hit.sourceTransform = klonder.body->transform();
    // Back to the crate's left before the strike, so that it slides right into the remover. The
    // hit refers to the klonder's transform, so it follows this move.
    klonder.body->transform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    crateObject->GetComponent<StageObstacle>()->ReceiveDamage(hit);
    Step(60);
    EXPECT_FALSE(crateObject) << "struck into the remover, it goes";
    EXPECT_TRUE(klonder.body) << "the remover takes obstacles only";
}
