// The dog general in the arena: the rage's life steal, HP floor and late death, its two-step
// combo, and the charge that carries enemies and always lets them go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/animation/Paperdoll.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/DecisionLoop.h"
#include "combat/hits/HitBox.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/heroes/GenBantayAction.h"
#include "player/heroes/GenBantayAnimationController.h"
#include "support/ArenaFixture.h"

namespace {

// Drives the hero through arena frames, sixty to the second, and reads his HP, armour, bodies and
// grabbed enemies after each action. The tests switch between the normal and rage bodies with
// ChangeCharacter, which also begins a new life steal budget, or fill the grab list through
// CarryBoth and then end the carry in different ways. Timers are often set by hand so that a clip
// need not play out. Tests that kill the hero or try many endings rebuild the arena for each pass,
// and hero() and hp() are looked up again afterwards.
constexpr int kSecond = 60;

// The members are public because the lambdas in the table of carry endings take a GenBantayTest&.
// A test body is a class derived from this one, and C++ does not let it reach protected members
// through a reference to the base.
class GenBantayTest : public ArenaFixture {
public:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.team = {"gen_bantay"};
        // He stands at x -2 with the enemies 0.8 and 1.0 units ahead of him, the second a little
        // off his line.
        o.klonderPosition = {-2.0f, 0.0f};
        o.enemyPositions = {{-1.2f, 0.0f}, {-1.0f, 0.2f}};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        Step(5);
    }
    using ArenaFixture::arena;

    // Looked up on each call, so it follows a Rebuild. The cast gives null if the active klonder
    // is not this hero.
    GenBantayAction* hero() const { return dynamic_cast<GenBantayAction*>(arena.ActiveKlonder().action); }
    Vital* hp() const { return arena.ActiveKlonder().hp; }
    static DecisionLoop* Brain(const ArenaFighter& e) { return e.body->GetComponent<DecisionLoop>(); }

    // Both enemies caught by the charge, deciding for themselves until then.
    void CarryBoth() {
        // Five seconds is far more than the few frames the tests step, so the carry does not run
        // out by itself.
        GenBantayAction* a = hero();
        a->attackTimer = 5.0f;  // the charge attack's clip is running
        for (const ArenaFighter& e : arena.Enemies()) {
            // Control is switched on first, so that finding it off after the grab proves the grab
            // took it. A fatal assertion in this helper only leaves the helper; the calling test
            // goes on.
            Brain(e)->hasControl = true;
            ASSERT_TRUE(a->TryAddToGrabbed(e.hitBox));
            ASSERT_FALSE(Brain(e)->hasControl);
        }
    }

    // Sends the hit through the hit box's ReceiveDamage instead of taking HP directly, so armour,
    // invulnerability and the HP floor all have their say. Init comes before the damage and source
    // are filled in, so it cannot wipe them.
    HitBox::HitResult HitHero(int damage, Character* source = nullptr) {
        HitBox::HitProperties p;
        p.Init();
        p.damage.damage = damage;
        p.sourceCharacter = source;
        return arena.ActiveKlonder().hitBox->ReceiveDamage(p);
    }
};

TEST_F(GenBantayTest, TheKlonderIsBuiltWithBothBodiesTheNormalOneOn) {
    GenBantayAction* a = hero();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->normalAnimationController && a->rageAnimationController);
    EXPECT_TRUE(a->normalAnimationController->gameObject()->activeSelf());
    EXPECT_FALSE(a->IsRageBodyOn());
    EXPECT_EQ(a->rageAttackClips.size(), 2u);
    EXPECT_GT(a->mClipSpecialAttackRage.GetModifiedLength(0, 3), 0.0f);
}

TEST_F(GenBantayTest, RageLifeStealHealsATenthOfTheDamageAndOneRageAtMostHalfOfMaximumHp) {
    GenBantayAction* a = hero();
    // Starting at 100 of 800 leaves room for all the healing below, which ends at 600, so the
    // maximum never cuts it short.
    hp()->Init(100, 800);
    HitBox::KillResult none;
    none.Init();
    const AttackHitValues* v = a->normalAttackHitValues[0];

    a->OnHasHitEffect(1, 1000, none, v);
    EXPECT_FLOAT_EQ(hp()->current, 100.0f) << "the normal body steals nothing";

    a->ChangeCharacter(true);
    struct {
        int damage;
        float hpAfter;
    } hits[] = {{1000, 200}, {1000, 300}, {1000, 400}, {1500, 500}, {1000, 500}};
    // Half of 800 gives a budget of 400. Three hits of 1000 heal 100 each and use up 300. The hit
    // of 1500 would heal 150, but only 100 is left, so HP goes from 400 to 500, and the last hit
    // heals nothing.
    for (const auto& h : hits) {
        a->OnHasHitEffect(1, h.damage, none, v);
        EXPECT_FLOAT_EQ(hp()->current, h.hpAfter) << "after a hit of " << h.damage;
    }
    EXPECT_EQ(a->currenBurstLifeRegen, 400);

    // The next rage has a budget of its own.
    a->ChangeCharacter(false);
    // Leaving the rage and entering it again clears the amount already healed, so a hit of 1000
    // heals its full 100 once more, from 500 to 600.
    a->ChangeCharacter(true);
    a->OnHasHitEffect(1, 1000, none, v);
    EXPECT_FLOAT_EQ(hp()->current, 600.0f);
}

TEST_F(GenBantayTest, WhileTheRageTimerRunsNoHitTakesTheLastHpPoint) {
    GenBantayAction* a = hero();
    ArenaFighter paper = arena.SpawnEnemy("scrapper", {3.0f, 2.0f});  // its element beats his
    struct {
        const char* what;
        int hp;
        bool armour;
        bool paperSource;
    } cases[] = {
        {"a hit of all his HP, the armour off", 150, false, false},
        {"the same from an element that beats his", 150, false, true},
        {"a hit of all his HP through the rage armour", 2, true, false},
        {"any hit at 1 HP through the rage armour", 1, true, false},
    };
    // The damage equals the HP he starts with, so without the floor a plain hit would leave 0: 150
    // less 150, or 2 less 2.
    for (const auto& c : cases) {
        a->ChangeCharacter(true);
        // Entering the rage puts the armour on, so the cases without it must strip it after the
        // change.
        if (!c.armour) a->SetSuperArmor(0, 0, false);
        hp()->Init(static_cast<float>(c.hp), 150);
        // Invulnerability left from the body change or the previous case would swallow the hit,
        // and the floor would seem to hold without being tested.
        a->invulnerableTimer = 0.0f;
        HitHero(c.hp, c.paperSource ? paper.character : nullptr);
        EXPECT_GE(hp()->current, 1.0f) << c.what;
        // The scrapper's hit is held only to the floor, not to an exact HP, because the element
        // enters into its damage.
        if (!c.paperSource) {
            EXPECT_FLOAT_EQ(hp()->current, 1.0f) << c.what;
        }
        EXPECT_FALSE(a->isDead) << c.what;
        EXPECT_TRUE(arena.ActiveKlonder().player()->HasControl()) << c.what;
        // Back to the normal body, so the next case enters a new rage.
        a->ChangeCharacter(false);
    }
}

// The closing special's ToNormalMode event, or its fallback when a flinch took the clip's place.
TEST_F(GenBantayTest, AtZeroHpHeDiesWhenTheNormalBodyComesBackAndNotBefore) {
    for (bool flinchCutsTheSpecial : {false, true}) {
        // He dies at the end of each pass, so the next one needs a new arena and a new pointer to
        // him.
        Rebuild(Options());
        Step(5);
        GenBantayAction* a = hero();
        a->ChangeCharacter(true);
        Step(kSecond);
        // Called directly to start the closing special without waiting for the rage timer to run
        // down.
        a->OnRageTimerEnd();
        if (flinchCutsTheSpecial) a->rageAnimationController->TriggerFlinch();
        hp()->Consume(1000);
        // The event falls at the end of the special's first two clips, the fallback at the end of
        // the whole special. The two moments must differ, or the test could not tell which one
        // brought the normal body back.
        const float event = a->mClipSpecialAttackRage.GetModifiedLength(0, 2);
        const float fallback = a->mClipSpecialAttackRage.GetModifiedLength();
        ASSERT_LT(event, fallback);
        // Stops about six frames before the event, with his HP already at zero.
        Step(static_cast<int>(event * kSecond) - 6);
        EXPECT_FALSE(a->isDead) << "still in the rage body";
        EXPECT_TRUE(a->IsRageBodyOn());
        if (flinchCutsTheSpecial) {
            // Twelve frames lead from six before the event to six after it. The flinch replaced
            // the clip that carries the event, so he must still be alive here.
            Step(12);
            EXPECT_FALSE(a->isDead) << "the event never came";
        }
        EXPECT_TRUE(StepUntil([&] { return a->isDead; }, static_cast<int>(fallback * kSecond) + 6))
            << (flinchCutsTheSpecial ? "the fallback" : "the event");
        EXPECT_FALSE(a->IsRageBodyOn());
        EXPECT_TRUE(a->normalAnimationController->gameObject()->activeSelf());
    }
}

TEST_F(GenBantayTest, TheRageComboAlternatesItsTwoClips) {
    GenBantayAction* a = hero();
    a->ChangeCharacter(true);
    std::vector<int> steps;
    // The step is read before ContinueAttack, which plays it and moves the counter on: 0 plays and
    // leaves 1, 1 plays and wraps to 0.
    for (int i = 0; i < 5; ++i) {
        const int step = a->attackCounter;
        steps.push_back(step);
        a->ContinueAttack();
        // Checked before the step is used as an index into the two rage clips.
        ASSERT_LT(step, 2);
        EXPECT_FLOAT_EQ(a->attackTimer,
                        engine::AnimationClip::LengthOf(a->rageAttackClips[static_cast<std::size_t>(step)]));
        // Ends the clip at once, so the next ContinueAttack need not wait for it.
        a->attackTimer = 0.0f;
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1, 0}));
    // The normal body's combo goes on past a second step.
    a->ChangeCharacter(false);
    a->SetAttackCounter(2);
    EXPECT_EQ(a->attackCounter, 2);
}

TEST_F(GenBantayTest, TheChargeCarriesNoEnemyWithFragmentArmourAboveLevelOne) {
    struct {
        int level;
        int count;
        bool carried;
    } cases[] = {{2, 1, false}, {1, 1, true}, {2, 0, true}, {0, 0, true}};
    // Armour stops the grab only with a level above 1 and at least one fragment. Level 2 with 1
    // fragment refuses; level 1 with 1 is too weak, and level 2 with 0 has nothing left to hold
    // him off.
    for (const auto& c : cases) {
        GenBantayAction* a = hero();
        // Lets go of the enemy the previous row may have grabbed; one still held would be refused
        // whatever its armour.
        a->ReleaseGrab();
        const ArenaFighter& e = arena.Enemies()[0];
        // Clears the previous row's armour before setting this one, so a weaker row is not judged
        // by a stronger leftover.
        e.action->SetSuperArmor(0, 0, false);
        e.action->SetSuperArmor(c.level, c.count, false);
        EXPECT_EQ(a->TryAddToGrabbed(e.hitBox), c.carried) << "level " << c.level << ", count " << c.count;
        EXPECT_EQ(a->grabbedHitboxes.size(), c.carried ? 1u : 0u);
        EXPECT_FALSE(a->TryAddToGrabbed(e.hitBox)) << "held once only";
    }
}

TEST_F(GenBantayTest, ABumpSlamsTheCarriedAndGivesControlBackToTheLivingOnly) {
    CarryBoth();
    const ArenaFighter& living = arena.Enemies()[0];
    const ArenaFighter& dead = arena.Enemies()[1];
    // He dies while still held, so the release meets one living and one dead enemy in the same
    // list.
    dead.hp->Consume(100000);
    ASSERT_TRUE(dead.action->isDead);
    const float hpBefore = living.hp->current;
    hero()->OnBump();
    EXPECT_LT(living.hp->current, hpBefore) << "slammed with the charge's hit";
    EXPECT_TRUE(Brain(living)->hasControl);
    // CarryBoth left this at false, so it shows that the release passed the dead one over.
    EXPECT_FALSE(Brain(dead)->hasControl);
    EXPECT_TRUE(hero()->grabbedHitboxes.empty());
}

TEST_F(GenBantayTest, CarriedEnemiesFollowHimAndAreLetGoHoweverTheCarryEnds) {
    const std::vector<std::pair<const char*, std::function<void(GenBantayTest&)>>> ends = {
        {"the charge ends without a bump",
         [](GenBantayTest& t) {
             // 0.05 seconds is three frames, so the timer runs out within the six stepped and no
             // bump takes part.
             t.hero()->attackTimer = 0.05f;
             Step(6);
         }},
        {"the burst", [](GenBantayTest& t) { t.hero()->StartSpecial(); }},
        {"a flinch", [](GenBantayTest& t) { t.hero()->OnFlinch(); }},
        {"a knock-up", [](GenBantayTest& t) { t.hero()->KnockUp(t.hero()->knockUpDefault); }},
        {"a dodge roll", [](GenBantayTest& t) { t.arena.ActiveKlonder().movement->DodgeRoll(); }},
        {"a swap-out", [](GenBantayTest& t) { t.hero()->SwapOut(nullptr); }},
        {"his death", [](GenBantayTest& t) { t.hp()->Consume(100000); }},
        {"the victory", [](GenBantayTest& t) { t.hero()->Victory(); }},
    };
    for (const auto& [what, end] : ends) {
        // Endings such as his death or the swap-out leave him unfit for another carry, so every
        // row starts in a new arena.
        Rebuild(Options());
        Step(5);
        CarryBoth();
        Step(2);
        // Read after the two frames, so his position and the enemies' belong to the same moment.
        const engine::Vector2 at = arena.ActiveKlonder().position();
        for (const ArenaFighter& e : arena.Enemies())
            EXPECT_NEAR(e.position().x, at.x + 1.0f, 0.05f) << "carried one unit ahead";
        // Apart from the first ending, none steps a frame, so the grab must be let go inside the
        // call itself and not on a later update.
        end(*this);
        EXPECT_TRUE(hero()->grabbedHitboxes.empty()) << what;
        for (const ArenaFighter& e : arena.Enemies()) EXPECT_TRUE(Brain(e)->hasControl) << what;
    }
}

}  // namespace

TEST_F(GenBantayTest, TheHeldItemStaysInHandThroughTheRageAndBack) {
    GenBantayAction* a = hero();
    Character* self = arena.ActiveKlonder().character;
    Paperdoll* doll = self->itemPaperdoll.get();
    ASSERT_TRUE(doll && doll->spriteRenderer);
    engine::Sprite look;
    look.id = "test_bat";
    auto* bat = engine::GameObject::Create("Bat")->AddComponent<Item>();
    // All ten slots hold the same sprite, so whichever one the doll picks can be recognised.
    bat->sprites.assign(10, &look);
    // The item is set before SetPickedUpItem, which puts the character's current item in hand.
    self->item = bat;
    self->SetPickedUpItem();
    Step(2);
    ASSERT_EQ(doll->spriteRenderer->sprite, &look) << "held by the normal body";

    for (bool rage : {true, false}) {
        SCOPED_TRACE(rage ? "rage body" : "normal body again");
        a->ChangeCharacter(rage);
        Step(2);
        AnimationController* body = rage ? static_cast<AnimationController*>(a->rageAnimationController.get())
                                         : a->normalAnimationController.get();
        // The doll has to move under the body in use; left under the other one, it would vanish
        // when that body is switched off.
        EXPECT_EQ(doll->transform()->parent(), body->transform());
        EXPECT_TRUE(doll->gameObject()->activeInHierarchy());
        EXPECT_EQ(doll->spriteRenderer->sprite, &look);
        EXPECT_GT(doll->spriteRenderer->sortingOrder, body->spriteRenderer->sortingOrder)
            << "drawn over the body";
    }
}
