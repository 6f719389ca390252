/*
 * Drives a fighter's animation facade frame by frame and checks what it does to blinking, the
 * armour icon, invulnerability, spawned objects, pooled effects, after-images and the held-item
 * overlay. The first group builds a fighter by hand and sets its fields directly, so each rule is
 * tested without game data. The second group loads the game's data tables and plays real clips
 * through the animator, checking that their effects come at the right frame. Tests mostly run a
 * few frames before acting, so components can start and subscribe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/animation/AfterImage.h"
#include "combat/animation/AfterImageController.h"
#include "combat/animation/Paperdoll.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/fighter/FlippableObjectData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitSparkData.h"
#include "enemies/Enemy.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "menus/QualitySettingsScreen.h"
#include "player/Player.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/effects/InstantiatedEffect.h"
#include "ui/effects/ObjectPoolFactory.h"

using namespace engine;
using namespace fighter_kit;

namespace {

class AnimationControllerTest : public EngineFixture {
protected:
    // Every duration below follows from this step of 1/60 s: 12 frames are 0.2 s and 30 frames are
    // 0.5 s.
    void Frames(int n) { Step(n, 1.0f / 60.0f); }
};

// The flag may change only on frames whose number divides by 3, and it must stay off while the
// fighter is airborne. The test records the frame of each change and the first frame on the
// ground, then compares the two.
TEST_F(AnimationControllerTest, BlinksOnlyOnEveryThirdFrameAndNeverInTheAirOrInSpecial) {
    Fighter f = MakeFighter("Blinker", {0, 0});
    Frames(1);
    f.action->invulnerableTimer = 10.0f;
    // 0.2 s in the air is about 12 frames, so the 30-frame loop covers both the flight and the
    // landing, while 10 s of invulnerability outlasts it.
    f.movement->SetAirborneTimer(0.2f);
    std::vector<int> changes;
    bool last = f.animator->GetBool("blinking");
    int landedFrame = -1;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (landedFrame < 0 && !f.movement->isAirborne()) landedFrame = Time::frameCount();
        const bool now = f.animator->GetBool("blinking");
        if (now != last) changes.push_back(Time::frameCount());
        if (f.movement->isAirborne()) {
            EXPECT_FALSE(now);
        }
        last = now;
    }
    // A single change means blinking came on once after landing and then stayed on. The flag is a
    // state, not something that toggles with each flash.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0] % 3, 0);
    EXPECT_GE(changes[0], landedFrame);
    EXPECT_LT(changes[0], landedFrame + 3);  // at the next frame divisible by 3 after landing

    f.action->isSpecialAttackMode = true;
    // Any three consecutive frames include one divisible by 3, so the flag has had its chance to
    // change before it is read.
    Frames(3);
    EXPECT_FALSE(f.animator->GetBool("blinking"));
    f.action->isSpecialAttackMode = false;
    f.action->invulnerableTimer = 0.0f;
    Frames(3);
    EXPECT_FALSE(f.animator->GetBool("blinking"));
}

TEST_F(AnimationControllerTest, ArmourIconFollowsArmourChangesAndStaysReadableWhenTurning) {
    Fighter f = MakeFighter("Armoured", {0, 0});
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(f.go->transform(), false);
    icon->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* iconRenderer = icon->AddComponent<SpriteRenderer>();
    auto* text = icon->AddComponent<TextMesh>();
    f.anim->statusIconRenderer = iconRenderer;
    f.anim->armorStatusText = text;
    Frames(1);  // the controller subscribes once its parts are wired
    f.action->SetSuperArmor(2, 3, false);
    EXPECT_TRUE(icon->activeSelf());
    // The text shows the second argument, the count, and not the first: (2, 3) reads "3". Below,
    // level 1 with count 2 reads "2".
    EXPECT_EQ(text->text, "3");
    f.action->SetSuperArmor(0, 0, false);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(text->text, "");

    f.character->Flip(true);
    // Only the sign of the icon's x scale follows the facing; its size of 0.5 has to survive both
    // turns.
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, -0.5f);
    f.character->Flip(false);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.5f);

    // Down or dead: no icon, no number, no blinking.
    icon->SetActive(true);
    // These fields are written directly instead of through SetSuperArmor, so the test calls
    // UpdateStatusIcon itself after each change.
    f.action->fragmentArmorLevel = 1;
    f.action->fragmentArmorCount = 2;
    f.action->downTimer = 1.0f;
    f.anim->UpdateStatusIcon();
    EXPECT_EQ(iconRenderer->sprite, nullptr);
    EXPECT_EQ(text->text, "");
    f.action->downTimer = 0.0f;
    f.anim->UpdateStatusIcon();
    EXPECT_EQ(text->text, "2");
}

TEST_F(AnimationControllerTest, RollInvulnerabilityIsRaisedNeverLowered) {
    Fighter f = MakeFighter("Roller", {0, 0});
    Frames(1);
    // Pairs of the timer before and after the call. The result is the larger of the old value and
    // 0.5: 1.2 is kept, while 0.1 and 0 rise to 0.5.
    const std::pair<float, float> cases[] = {{1.2f, 1.2f}, {0.1f, 0.5f}, {0.0f, 0.5f}};
    for (const auto& [before, after] : cases) {
        f.action->invulnerableTimer = before;
        f.anim->StartDodgeRollInvulnerable();
        EXPECT_FLOAT_EQ(f.action->invulnerableTimer, after);
    }
}

TEST_F(AnimationControllerTest, SpawnedObjectsTurnWithTheFighter) {
    Templates::Register("test_dust", [] { return GameObject::Create("Dust"); });
    Fighter f = MakeFighter("Spawner", {2, 1});
    Frames(1);
    f.character->Flip(true);
    f.anim->InstantiateObject("test_dust");
    GameObject* plain = GameObject::Find("Dust");
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->transform()->localScale().x, -1.0f);
    EXPECT_EQ(plain->transform()->position().xy(), Vector2(2, 1));
    // Renamed so that the next Find("Dust") returns the newly spawned object and not this one.
    plain->SetName("Dust 1");

    FlippableObjectData data;
    data.facingOffset = 0.5f;
    data.heightOffset = 0.25f;
    data.flipsWithCharacter = true;
    data.Object = Template("test_dust");
    f.anim->InstantiateFlippableObject(&data);
    GameObject* mirrored = GameObject::Find("Dust");
    ASSERT_NE(mirrored, nullptr);
    // The facing offset is applied towards the side the fighter faces: 2 - 0.5 = 1.5 when facing
    // left, and 2 + 0.5 = 2.5 when facing right further down. The height offset is simply added: 1
    // + 0.25 = 1.25.
    EXPECT_EQ(mirrored->transform()->position().xy(), Vector2(1.5f, 1.25f));
    EXPECT_FLOAT_EQ(mirrored->transform()->localScale().x, -1.0f);
    mirrored->SetName("Dust 2");
    f.character->Flip(false);
    data.flipsWithCharacter = false;
    f.anim->InstantiateFlippableObject(&data);
    GameObject* right = GameObject::Find("Dust");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->transform()->position().xy(), Vector2(2.5f, 1.25f));
    EXPECT_FLOAT_EQ(right->transform()->localScale().x, 1.0f);
    f.anim->InstantiateFlippableObject(nullptr);  // nothing to spawn: nothing happens
}

// The pool holds one ready object, which is handed out, checked and given back on each pass.
TEST_F(AnimationControllerTest, APooledEffectTakesTheFightersFacingOnEveryReuse) {
    QualitySettingsScreen::qualityIndex = 2;
    auto* factory = GameObject::Create("Slash Pool")->AddComponent<ObjectPoolFactory>();
    GameObject* pooled = GameObject::Create("Slash");
    pooled->transform()->SetParent(factory->transform());
    pooled->AddComponent<InstantiatedEffect>()->SetFactory(factory);
    pooled->SetActive(false);
    factory->available.push_back(pooled);
    auto* effect = GameObject::Create("Slash Effect")->AddComponent<InstantiatedEffect>();
    effect->SetFactory(factory);
    // The flag is set on the effect passed to InstantiateEffect, while the scale checked below is
    // that of the pooled object.
    effect->flipsOnFacing = true;

    Fighter f = MakeFighter("Slasher", {0, 0});
    Frames(1);
    // Each facing comes twice in a row because a reused object keeps its old scale. Multiplying by
    // -1 on each use would give -1 on the first left pass but +1 on the second; the sign has to be
    // set afresh.
    for (bool left : {true, true, false, false}) {
        f.character->Flip(left);
        f.anim->InstantiateEffect(effect);
        ASSERT_TRUE(pooled->activeSelf());
        EXPECT_FLOAT_EQ(pooled->transform()->localScale().x, left ? -1.0f : 1.0f);
        pooled->GetComponent<InstantiatedEffect>()->DestroyObject();
    }
}

// One ghost is due per unit travelled, but at most one is made per frame, and the unspent distance
// stays in travelledDistance. A jump of 2.5 leaves 1.5 after the first ghost and 0.5 after the
// second, too little for a third.
TEST_F(AnimationControllerTest, AfterImagesOnePerFrameWithTheRestCarriedOver) {
    int built = 0;
    Templates::Register("test_after_image", [&built] {
        ++built;
        GameObject* go = GameObject::Create("Ghost");
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<AfterImage>();
        return go;
    });
    Fighter f = MakeFighter("Roller", {0, 0});
    auto* trail = f.go->AddComponent<AfterImageController>();
    trail->character = f.character;
    trail->afterImageTemplate = Template("test_after_image");
    trail->distanceRate = 1.0f;
    trail->timeToLive = 0.1f;
    Frames(1);
    trail->Activate();
    f.character->isFlipped = true;
    f.go->transform()->SetPosition({2.5f, 0});
    // The transform and the rigid body are both moved, so neither still holds the old position
    // when the frame runs.
    f.rb->SetPosition({2.5f, 0});
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_FLOAT_EQ(trail->travelledDistance, 1.5f);
    auto images = Object::FindObjectsOfType<AfterImage>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->transform()->localScale().x, -1.0f);
    Frames(1);  // no movement: the carried 1.5 spawns one more
    EXPECT_EQ(built, 2);
    EXPECT_FLOAT_EQ(trail->travelledDistance, 0.5f);
    trail->Deactivate();
    Frames(12);  // 0.2 s: both ghosts have faded out and gone
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(Object::FindObjectsOfType<AfterImage>().empty());
}

TEST_F(AnimationControllerTest, PaperdollShowsNothingWithoutAHeldItem) {
    Fighter f = MakeFighter("Holder", {0, 0});
    GameObject* basis = GameObject::Create("Basis");
    GameObject* overlay = GameObject::Create("Overlay");
    auto* basisRenderer = basis->AddComponent<SpriteRenderer>();
    auto* overlayRenderer = overlay->AddComponent<SpriteRenderer>();
    auto* doll = f.go->AddComponent<Paperdoll>();
    doll->character = f.character;
    doll->stateBasisRenderer = basisRenderer;
    doll->spriteRenderer = overlayRenderer;
    Sprite s7;
    s7.id = "hold_7";
    Sprite overlaySprite;
    // Eight entries make index 7 valid, so a table that is too short cannot be the reason the
    // overlay stays empty.
    doll->sprites = std::vector<const Sprite*>(8, &overlaySprite);
    Frames(1);
    EXPECT_FLOAT_EQ(basisRenderer->color.a, 0.0f);  // the basis is never seen
    basisRenderer->SetSprite(&s7);
    Frames(1);
    EXPECT_EQ(doll->GetCurrentBaseState(), -1);
    EXPECT_EQ(overlayRenderer->sprite, nullptr);
}

// The game's own clips and state machines, driven through the facade.
class FighterClipsTest : public AnimationControllerTest {
protected:
    // All tables are registered before the single Load. A load error is a fatal failure here, and
    // GoogleTest then skips the test body, so no test runs on partial data.
    void SetUp() override {
        AnimationControllerTest::SetUp();
        DataRegistry& data = DataRegistry::Main();
        EngineData::Register(data);
        ClipVolumeData::Register(data);
        GameFlairValuesContainer::Register(data);
        HitSparkData::Register(data);
        FighterData::Register(data);
        FighterMotionData::Register(data);
        const DataErrors errors = data.Load();
        ASSERT_TRUE(errors.Empty()) << errors.Message();
    }
    // TCharacter picks the kind of fighter, Player or Enemy. The one string serves as both the
    // object's name and the id of its animator controller.
    template <class TCharacter>
    Fighter Make(const char* controller) {
        Fighter f = MakeFighter<TCharacter>(controller, {0, 0});
        f.animator->SetController(controller);
        return f;
    }
};

TEST_F(FighterClipsTest, AnAttackClipCallsTheHitQueryOnItsHitFrame) {
    Fighter f = Make<Player>("tavrin");
    std::vector<std::string> attacks;
    // Spy on DoAttack through the facade's virtual hook.
    struct Spy : AnimationController {
        // Must point at a list before an attack event fires, since the override writes through it.
        // The override does not call the base method, so the attack is only recorded.
        std::vector<std::string>* out = nullptr;
        void ActivateAttack(const AttackHitValues* v) override { out->push_back(v ? v->id : "none"); }
    };
    // The stock controller is removed first so that the spy is the only one on the fighter. From
    // here f.anim must not be used, and the spy needs its own links to the action, movement and
    // animator.
    Object::DestroyImmediate(f.anim);
    auto* spy = f.go->AddComponent<Spy>();
    spy->out = &attacks;
    spy->characterAction = f.action;
    spy->characterMovement = f.movement;
    spy->animator = f.animator;
    Frames(2);
    // The counter is zero-based when the clip is chosen: 2 plays the third step, whose hit values
    // are "tavrin_attack_3".
    f.action->attackCounter = 2;
    spy->TriggerAttack();
    Frames(1);
    int frames = 1;
    // The limit of 60 frames ends the loop if the event never fires; the size check after it then
    // fails instead of the test hanging.
    while (attacks.empty() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0], "tavrin_attack_3");
    // Frame 4 at 12 frames per second is 0.333 s, or 20 test frames, with two frames of tolerance
    // either way.
    EXPECT_NEAR(frames / 60.0f, 4.0f / 12.0f, 2.0f / 60.0f);  // frame 4 of the third step
    // Another second is enough for the clip to finish, which shows that the event fires once per
    // attack and that the state machine returns to idle.
    Frames(60);
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_EQ(f.animator->GetCurrentAnimatorStateInfo().IsName("idle"), true);
}

TEST_F(FighterClipsTest, TheRollClipMovesInvulnerableAndEndsTheRoll) {
    Fighter f = Make<Player>("tavrin");
    f.movement->dodgeMovementData = *ContinuousMovementData::Find("dodge_roll");
    f.movement->dodgeSpeed = 8.0f;
    f.movement->dodgeRollClip =
        DataRegistry::Main().Find<AnimationClip>(AnimationClip::kType, "tavrin_dodge_roll");
    Frames(2);
    f.movement->continuousMovementRotation = 180.0f;
    f.character->Flip(true);
    f.movement->DodgeRoll();
    Frames(8);
    // The pointer must be to the fighter's own copy of the movement data, made at the start of the
    // test, not to the registry's entry.
    EXPECT_EQ(f.movement->activeContinuousMovement, &f.movement->dodgeMovementData);
    // A raise to 0.5 s at the very start would have lost 8/60 = 0.13 s by now, leaving about 0.37.
    EXPECT_GE(f.action->invulnerableTimer, 0.3f);
    EXPECT_LT(f.position().x, -0.5f);  // rolled left, the way it was flicked
    // 38 frames in all, about 0.63 s, by which time the roll must have cleared both its flag and
    // its active movement.
    Frames(30);
    EXPECT_FALSE(f.movement->isDodgeRolling);
    EXPECT_EQ(f.movement->activeContinuousMovement, nullptr);
}

TEST_F(FighterClipsTest, DeathClipsSwitchOffAKlonderAndDestroyAnEnemy) {
    Fighter klonder = Make<Player>("tavrin");
    Fighter enemy = Make<Enemy>("grunt");
    // The enemy's object is destroyed during the test, so it is watched through a Ref, which turns
    // false once the object is gone; the plain pointer could not be checked.
    Ref<GameObject> enemyObject = enemy.go;
    Frames(2);
    klonder.anim->TriggerDeath();
    enemy.anim->TriggerDeath();
    // After 0.5 s both bodies must still be there, so the removal is not immediate. By 70 frames,
    // about 1.17 s, the klonder is only inactive and can still be read, while the enemy no longer
    // exists.
    Frames(30);
    EXPECT_TRUE(klonder.go->activeSelf());
    EXPECT_TRUE(enemyObject);
    Frames(40);
    EXPECT_FALSE(klonder.go->activeSelf());
    EXPECT_FALSE(enemyObject);
}

}  // namespace
