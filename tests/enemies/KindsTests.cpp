/*
 * Plays through the special behaviour of each enemy kind in a real arena: ram and stun, flight,
 * shield, armour, grenade charges, a puppet that gets up again and a mine. Spawn builds an enemy
 * from its data record and takes control from its controller, so attacks start only when a test
 * calls them. Hits are handed straight to the target's hit box by Hit, with the klonder moved into
 * place by Attacker as their source. The tests then step frames and read timers, hp and state, so
 * the order of setup, step and check matters in each.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/HitBox.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/bosses/JesterbeeEnemyAction.h"
#include "enemies/kinds/ChargeDirectionArrow.h"
#include "enemies/kinds/ChargingEnemyAction.h"
#include "enemies/kinds/ComboEnemyAction.h"
#include "enemies/kinds/FlyingEnemyAction.h"
#include "enemies/kinds/Grenade.h"
#include "enemies/kinds/GrenadeAction.h"
#include "enemies/kinds/HazzardProximity.h"
#include "enemies/kinds/ShieldedAction.h"
#include "enemies/kinds/TankyAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameEventManager.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The klonder far to the left and the enemies this test spawns, held still (no decisions).
class KindsTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.klonderPosition = {-7.0f, -2.5f};
        o.enemyPositions = {};
        return o;
    }

    // Returns the enemy's action as the kind asked for, or null when the record is not found or
    // its action is of another kind. The other parts are handed out through `parts`, which stays
    // untouched if there is no record.
    template <class TAction>
    TAction* Spawn(const std::string& id, Vector2 at, FighterParts* parts = nullptr) {
        const FighterData* data = FighterBuilder::Find(id, FighterData::Kind::ENEMY);
        if (!data) return nullptr;
        FighterParts f =
            FighterBuilder::BuildEnemy(*data, id + " " + std::to_string(++spawned_), {at.x, at.y, 0});
        f.body->GetComponent<EnemyController>()->hasControl = false;
        if (parts) *parts = f;
        return dynamic_cast<TAction*>(f.action);
    }

    // A hit of `damage` from `source` (none: no source fighter).
    static HitBox::HitResult Hit(Character* target, Character* source, int damage,
                                 bool hitsAirborne = false) {
        // Goes directly to ReceiveDamage, so reach and attack timing play no part; only the
        // target's state and the hit's properties decide the result. The fields are set after Init
        // so that they stand whatever Init fills in.
        HitBox::HitProperties hit;
        hit.Init();
        hit.damage.damage = damage;
        hit.hitsAirborne = hitsAirborne;
        hit.sourceCharacter = source;
        // Without a source the target's own transform stands in, so the hit has a transform in
        // either case.
        hit.sourceTransform = source ? source->transform() : target->transform();
        return target->hitBox->ReceiveDamage(hit);
    }
    static float Now() { return engine::Time::time(); }
    // Runs whole frames until the time is reached, so it can overshoot by up to one frame; the
    // checks below leave a margin around each limit.
    static void StepFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end) Step();
    }
    Character* Klonder() const { return arena.ActiveKlonder().character; }
    // A fighter to hit with, standing where it is put.
    Character* Attacker(Vector2 at) {
        // This is the arena's one active klonder, moved and not copied: a second call moves the
        // same fighter again.
        Character* k = Klonder();
        k->transform()->SetPosition({at.x, at.y, 0});
        return k;
    }

    // Numbers the enemies so that two of the same kind get different names.
    int spawned_ = 0;
};

}  // namespace

// --- Charger ----------------------------------------------------------------------------------------

TEST_F(KindsTest, ArrowTailIsTheDistanceLessTheHeadNeverUnderItsShortest) {
    GameObject* go = ChargeDirectionArrow::Build();
    auto* arrow = go->GetComponent<ChargeDirectionArrow>();
    struct Case {
        float asked, tail;
    };
    // The head takes 0.5 of the distance: 3.0 leaves a tail of 2.5, while 0.3 would leave -0.2 and
    // is raised to the shortest tail, 0.1.
    for (const Case c : {Case{0.3f, 0.1f}, Case{3.0f, 2.5f}}) {
        arrow->SetArrow({1, 0}, c.asked);
        EXPECT_FLOAT_EQ(arrow->length, c.tail);
        EXPECT_FLOAT_EQ(arrow->headTransform->localPosition().x, c.tail);
        EXPECT_FLOAT_EQ(arrow->tailBodyRenderer->size().x, c.tail);
    }
}

// A ram bumps at its first contact in front (the area's wall) or, stopped short, once it has made
// under 0.5 of progress for more than 0.3 s; either way it is stunned 2 s and cannot act for up
// to 1 s more.
TEST_F(KindsTest, ARamBumpsAtAWallInFrontOrAfterAStallAndStuns) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "wall" : "stall");
        Rebuild(Options());
        auto* charger = Spawn<ChargingEnemyAction>("charger", {wall ? 6.5f : 0.0f, 0.0f});
        ASSERT_NE(charger, nullptr);
        charger->stunDuration = 2.0f;
        // With no speed the ram makes no progress although nothing is in its way, which leaves the
        // stall rule as the only thing that can end it.
        if (!wall) charger->dashAttackContinuousMovement.speed = 0.0f;
        Step();
        charger->StartSpecial();
        // Aimed by hand to the right, where the wall is; the klonder stands far to the left.
        charger->dashAttackRotation = 0.0f;
        charger->chargeDirection = {1, 0, 0};
        charger->StartChargeMovement();  // the wind-up clip's release
        ASSERT_TRUE(charger->isRamming());
        const float start = Now();
        ASSERT_TRUE(StepUntil([&] { return charger->isStunned; }, 120));
        const float bumped = Now();
        if (wall)
            EXPECT_LT(bumped - start, 0.45f) << "the first contact report bumps it";
        else
            EXPECT_NEAR(bumped - start, 0.3f, 0.05f);
        EXPECT_FALSE(charger->isRamming());
        EXPECT_TRUE(charger->IsInvoking("EndStun"));
        // 1.9 s is just inside the 2 s stun, and the 0.2 s that follow carry it just past the end.
        StepFor(1.9f);
        EXPECT_TRUE(charger->isStunned);
        EXPECT_FALSE(charger->CanAttack());
        StepFor(0.2f);
        EXPECT_FALSE(charger->isStunned);
        EXPECT_GT(charger->attackTimer, 0.0f);
        EXPECT_LE(charger->attackTimer, 1.0f);
        // The pause after the stun lasts 1 s at most, so waiting that long ends it whatever its
        // length.
        StepFor(1.0f);
        EXPECT_TRUE(charger->CanUseSpecialAttack());
    }
}

TEST_F(KindsTest, TwoHitsInTheWindUpDoNotFlinchTheChargerTheThirdDoesAndHidesTheArrow) {
    auto* charger = Spawn<ChargingEnemyAction>("charger", {0.0f, 0.0f});
    Step();
    charger->StartSpecial();
    Step(2);
    // The arrow must exist before the first hit, since the loop reads its game object after each
    // one.
    ASSERT_TRUE(charger->chargeDirectionArrow);
    EXPECT_TRUE(charger->chargeDirectionArrow->gameObject()->activeSelf());
    Character* attacker = Attacker({-1.0f, 0.0f});
    // Each hit does the same 1 damage, so the count is what changes the outcome: after hits 1 and
    // 2 the arrow still shows, at hit 3 the flinch begins and the arrow goes.
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        Hit(charger->character(), attacker, 1);
        EXPECT_EQ(charger->isFlinching(), hit == 3);
        EXPECT_EQ(charger->chargeDirectionArrow->gameObject()->activeSelf(), hit < 3);
    }
}

// --- Flyer ------------------------------------------------------------------------------------------

TEST_F(KindsTest, AFlyerAloftIsMissedByAGroundHitAndHitByAnAntiAirOne) {
    auto* flyer = Spawn<FlyingEnemyAction>("flyer", {0.0f, 0.0f});
    Step();
    flyer->Attack();  // takes off
    ASSERT_TRUE(flyer->isAloft());
    const int hp = flyer->character()->hpVital->currentInt();
    // The two hits differ only in hitsAirborne. The ground hit must also leave the hp as it was,
    // not just report a miss.
    EXPECT_FALSE(Hit(flyer->character(), Klonder(), 5, false).isHit);
    EXPECT_EQ(flyer->character()->hpVital->currentInt(), hp);
    EXPECT_TRUE(Hit(flyer->character(), Klonder(), 5, true).isHit);
    EXPECT_LT(flyer->character()->hpVital->currentInt(), hp);
}

// --- Shield bearer ----------------------------------------------------------------------------------

TEST_F(KindsTest, FiveFrontalBlocksBreakTheShieldAndTheBearerLosesItsShieldBody) {
    FighterParts parts;
    auto* bearer = Spawn<ShieldedAction>("shield_bearer", {0.0f, 0.0f}, &parts);
    // Strength is counted in blocks, not damage: five hits of 3 use up a strength of 5.
    bearer->shieldStrength = 5;
    Step();
    Character* self = bearer->character();
    self->Flip(true);  // faces the attacker on its left
    Character* attacker = Attacker({-1.0f, 0.0f});
    // A Ref turns false once its object is destroyed, so the shield can still be asked about after
    // it has left the bearer.
    engine::Ref<Item> shield = self->item.get();
    ASSERT_TRUE(shield);
    const int hp = self->hpVital->currentInt();
    for (int block = 1; block <= 5; ++block) {
        SCOPED_TRACE(block);
        // No frame passes between the blocks, so the timers are cleared by hand; otherwise a
        // flinch or attack pause left by one hit could keep the bearer from blocking the next.
        bearer->flinchTimer = 0.0f;
        bearer->attackTimer = 0.0f;
        const HitBox::HitResult r = Hit(self, attacker, 3);
        EXPECT_TRUE(r.isHit) << "a block is a landed hit";
        EXPECT_EQ(r.damage, 0);
    }
    EXPECT_EQ(self->hpVital->currentInt(), hp);
    EXPECT_FALSE(self->hasItem());
    // The item is out of the bearer's hands at the fifth block; a frame runs before its
    // destruction and the change of body are checked.
    Step();
    EXPECT_FALSE(shield) << "dropped worn out: destroyed";
    EXPECT_FALSE(bearer->characterWithShield->activeSelf());
    EXPECT_TRUE(bearer->characterNoShield->activeSelf());
    // The bodies with and without the shield have their own animation controllers, so the one in
    // use has to change along with the visible body.
    EXPECT_EQ(bearer->animationController.get(), bearer->activeAnimationController());
    EXPECT_GT(Hit(self, attacker, 3).damage, 0) << "no shield: direct";
}

TEST_F(KindsTest, TwoBackHitsEndALockAndAFrontalHitAloftIsDirect) {
    auto* bearer = Spawn<ShieldedAction>("shield_bearer", {0.0f, 0.0f});
    Step();
    Character* self = bearer->character();
    self->Flip(false);  // faces right; the attacker stands behind it
    Character* attacker = Attacker({-1.0f, 0.0f});
    bearer->StartSpecial();
    ASSERT_TRUE(bearer->isLocked());
    // The first hit from behind neither ends the lock nor turns the bearer; the second does both.
    Hit(self, attacker, 1);
    EXPECT_TRUE(bearer->isLocked());
    EXPECT_FALSE(self->isFlipped) << "locked: it does not turn";
    Hit(self, attacker, 1);
    EXPECT_FALSE(bearer->isLocked());
    EXPECT_TRUE(self->isFlipped) << "turned to the attacker";

    // The bearer has just turned, so this hit comes from the front and would be blocked on the
    // ground. Aloft it does damage and the shield stays in hand.
    self->movement->SetAirborneTimer(1.0f);
    // Any invulnerability left from the earlier hits would make this one do nothing.
    bearer->invulnerableTimer = 0.0f;
    EXPECT_GT(Hit(self, attacker, 4).damage, 0);
    EXPECT_TRUE(self->hasItem());
}

// --- Brute ------------------------------------------------------------------------------------------

TEST_F(KindsTest, TheBrutesSwingKnocksUpAnotherEnemyButNotTheBee) {
    auto* brute = Spawn<TankyAction>("sturdy_brute", {0.0f, 0.0f});
    FighterParts grunt;
    Spawn<EnemyAction>("grunt", {0.7f, 0.0f}, &grunt);
    Step();
    brute->character()->Flip(false);
    const int hp = grunt.hp->currentInt();
    // Called directly, so the swing lands without a wind-up; the grunt stands 0.7 in front of the
    // brute, which faces right.
    brute->DoAttack(brute->basicAttackHitValues);
    EXPECT_LT(grunt.hp->currentInt(), hp);
    EXPECT_TRUE(grunt.knockUp->isActive);

    // Put together by hand with just what TryHit needs: the tag, the character, its action and a
    // hit box that points back to the character.
    GameObject* bee = GameObject::Create("Bee");
    bee->SetTag("Enemy");
    auto* beeCharacter = bee->AddComponent<Enemy>();
    auto* beeAction = bee->AddComponent<JesterbeeEnemyAction>();
    auto* beeBox = bee->AddComponent<HitBox>();
    beeCharacter->action = beeAction;
    beeBox->character = beeCharacter;
    // The same hit values that knocked up the grunt, so the refusal comes from who the target is.
    HitBox::HitProperties swing = brute->GetHitProperties(brute->basicAttackHitValues);
    EXPECT_FALSE(brute->TryHit(beeBox, brute->basicAttackHitValues, swing).isHit);
}

TEST_F(KindsTest, TheBruteDoesNotTurnInItsSturdyPhaseAndLosesItsArmourAfter) {
    auto* brute = Spawn<TankyAction>("sturdy_brute", {0.0f, 0.0f});
    // Set before the armour goes on, so that the 1.1 s below outlast the phase.
    brute->sturdyDuration = 1.0f;
    Step();
    brute->SetSuperArmor(1, 3, false);
    brute->character()->Flip(false);
    // The attacker is on the left and the brute faces right, so a turn would show in isFlipped.
    brute->FaceTransform(Attacker({-2.0f, 0.0f})->transform());
    EXPECT_FALSE(brute->character()->isFlipped);
    StepFor(1.1f);
    EXPECT_EQ(brute->fragmentArmorCount, 0);
    brute->FaceTransform(Klonder()->transform());
    EXPECT_TRUE(brute->character()->isFlipped);
}

// --- Grenadier --------------------------------------------------------------------------------------

TEST_F(KindsTest, AThrownGrenadeComesBackFiveSecondsLater) {
    auto* grenadier = Spawn<GrenadeAction>("grenadier", {0.0f, 0.0f});
    grenadier->specialAttackRegeneration = 5.0f;
    Step();
    ASSERT_NE(grenadier->heldGrenade(), nullptr);
    // Clears the pause between attacks so that the special can start at once.
    grenadier->attackTimer = 0.0f;
    grenadier->StartSpecial();
    // The grenade leaves the hand some frames into the attack, and the five seconds are measured
    // from that moment, not from StartSpecial.
    ASSERT_TRUE(StepUntil([&] { return grenadier->heldGrenade() == nullptr; }, 120));
    const float thrownAt = Now();
    EXPECT_EQ(grenadier->specialAttackCount, 0);
    // The limit is 7 s of frames at 60 a second, two more than the regeneration takes.
    ASSERT_TRUE(StepUntil([&] { return grenadier->heldGrenade() != nullptr; }, 60 * 7));
    EXPECT_NEAR(Now() - thrownAt, 5.0f, 0.05f);
    EXPECT_EQ(grenadier->specialAttackCount, 1);
}

// A hit in the wind-up drops the grenade at the grenadier's feet, armed, for one charge; the
// throw that was due does not follow.
TEST_F(KindsTest, AHitInTheWindUpSpendsOneChargeAndThrowsNothing) {
    auto* grenadier = Spawn<GrenadeAction>("grenadier", {0.0f, 0.0f});
    Step();
    // Kept apart because heldGrenade becomes null at the drop, while the grenade itself lives on
    // and is followed below.
    engine::Ref<Grenade> grenade = grenadier->heldGrenade();
    ASSERT_TRUE(grenade);
    grenadier->attackTimer = 0.0f;
    grenadier->StartSpecial();
    // Three frames are still within the wind-up, so the hit arrives before the throw.
    Step(3);
    Hit(grenadier->character(), Attacker({-1.0f, 0.0f}), 1);
    EXPECT_EQ(grenadier->heldGrenade(), nullptr);
    EXPECT_EQ(grenadier->specialAttackCount, 0);
    EXPECT_FALSE(grenadier->IsInvoking("ThrowItem"));
    const Vector3 dropped = grenade->transform()->position();
    // Leaves time for a throw still pending to show itself; the grenade must neither move nor be
    // gone by then.
    StepFor(1.0f);
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->transform()->position(), dropped) << "lies where it fell, not thrown";
    grenadier->ThrowItem();  // a late call finds no grenade in hand
    // Stays at 0: the empty-handed call must not spend a second charge.
    EXPECT_EQ(grenadier->specialAttackCount, 0);
}

// --- Puppet -----------------------------------------------------------------------------------------

TEST_F(KindsTest, AnImmortalPuppetFallsAtZeroAndGetsUpWholeWithoutDying) {
    FighterParts parts;
    auto* puppet = Spawn<ComboEnemyAction>("puppet", {0.0f, 0.0f}, &parts);
    Step();
    puppet->isImmortal = true;
    int deaths = 0;
    GameEventManager::RegisterDeathEvent([&deaths](Character&) { ++deaths; });
    // Ten more than the total, so the hp is driven to zero with no hit involved.
    parts.hp->Consume(parts.hp->total + 10);
    EXPECT_FALSE(puppet->isDead);
    EXPECT_TRUE(parts.knockUp->isActive);
    // While it is down the hit box is off, so it cannot be hit on the ground.
    EXPECT_FALSE(parts.hitBox->enabled());
    auto* brain = parts.body->GetComponent<EnemyController>();
    EXPECT_FALSE(brain->hasControl);
    // Called directly instead of waiting for the fall to end. Spawn had already taken control
    // away, so the control seen afterwards was given by GetUp.
    puppet->GetUp();
    EXPECT_EQ(parts.hp->currentInt(), parts.hp->total);
    EXPECT_TRUE(brain->hasControl);
    EXPECT_TRUE(parts.hitBox->enabled());
    EXPECT_EQ(deaths, 0);
}

// --- Mine -------------------------------------------------------------------------------------------

TEST_F(KindsTest, AGroundOnlyMineIgnoresAFighterKnockedUpOverIt) {
    // The template has to be registered first, as Instantiate finds it by name.
    HazzardProximity::RegisterTemplate();
    GameObject* go = engine::Object::Instantiate(engine::Template(HazzardProximity::kTemplateName),
                                                 Vector3{3.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    auto* mine = go->GetComponent<HazzardProximity>();
    Step();
    Character* k = Klonder();
    // Five seconds aloft far outlast the ten frames that follow.
    k->movement->SetAirborneTimer(5.0f);
    k->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_FALSE(mine->isTriggered);
    // The klonder leaves and lands away from the mine, so that its return is a fresh approach on
    // foot.
    k->transform()->SetPosition({-3.0f, 0.0f, 0.0f});
    Step(5);
    k->movement->SetAirborneTimer(0.0f);
    k->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    Step(5);
    // Same place and same number of frames as before; being on the ground is what sets the mine
    // off.
    EXPECT_TRUE(mine->isTriggered);
}
