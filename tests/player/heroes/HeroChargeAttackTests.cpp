// The heroes' charge attack from the charge button, which starts and lets go of the charge in one
// frame: the clip must still play and land its hit, and what its events show must show.
#include <gtest/gtest.h>

#include <string>

#include "combat/vitals/Vital.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/heroes/Crizy.h"
#include "player/heroes/Jesterbee.h"
#include "player/heroes/ShownSprites.h"
#include "player/heroes/Tavrin.h"
#include "support/ArenaFixture.h"
#include "ui/widgets/CustomButton.h"

namespace {

constexpr int kSecond = 60;

class HeroChargeAttackTest : public ArenaFixture {
protected:
    ArenaFighter Lead(const std::string& hero) {
        ArenaOptions o;
        o.team = {hero};
        o.unlockMoves = true;
        o.klonderPosition = {-2.0f, 0.0f};
        o.enemyPositions = {{-1.0f, 0.0f}};
        o.enemyLevel = 20;  // lives through every hit
        Rebuild(o);
        ArenaFighter lead = arena.ActiveKlonder();
        // The smoke punch is thrown by the action, not the clip: without it only the clip can hit.
        if (auto* tavrin = dynamic_cast<TavrinAction*>(lead.action)) tavrin->secondHandSmoke = nullptr;
        Step();
        return lead;
    }

    // The battle screen's charge button (a fresh one, so never cooling), pressed and let go over it.
    static void PressChargeButton() {
        engine::GameObject* root = engine::GameObject::Create("Charge Attack Button");
        engine::GameObject* face = engine::GameObject::Create("Face");
        face->transform()->SetParent(root->transform(), false);
        auto* button = root->AddComponent<ActionButton>();
        button->linkedAction = UnlockablePlayerMoveData::Of(UnlockablePlayerMovesName::CHARGE_ATTACK);
        button->customButton = face->AddComponent<CustomButton>();
        button->Awake();
        button->OnPointerDown();
        button->customButton->onClick.Invoke();
    }
};

}  // namespace

TEST_F(HeroChargeAttackTest, TheChargeButtonPlaysEachHerosChargeAttackClipAndItsHitLands) {
    for (const char* hero : {"tavrin", "mayor", "chowkat", "crizy", "taong_g"}) {
        SCOPED_TRACE(hero);
        ArenaFighter lead = Lead(hero);
        ArenaFighter grunt = arena.Enemies().at(0);
        const float hp = grunt.hp->current;
        PressChargeButton();
        ASSERT_EQ(lead.action->attackType, AttackType::CHARGE) << "the press was refused";
        const std::string clip = std::string(hero) + "_charge_attack";
        bool played = false;
        EXPECT_TRUE(StepUntil(
            [&] {
                played = played || lead.animator->GetCurrentAnimatorClipInfo().name() == clip;
                return grunt.hp->current < hp;
            },
            kSecond))
            << "the charge attack's hit never landed";
        EXPECT_TRUE(played);
    }
}

// The glow of Tavrin, Crizy and the bee: on through the charge attack until its hit is over, and
// off at once when another clip cuts it.
TEST_F(HeroChargeAttackTest, TheChargeReadyGlowShowsThroughTheChargeAttackAndGoesWhenItIsCut) {
    const auto glowOf = [](AnimationController* anim) -> engine::GameObject* {
        if (auto* a = dynamic_cast<TavrinAnimationController*>(anim)) return a->chargeReadyEffect.get();
        if (auto* a = dynamic_cast<CrizyAnimationController*>(anim)) return a->chargeReadyEffect.get();
        if (auto* a = dynamic_cast<JesterbeeAnimationController*>(anim)) return a->chargeReadyEffect.get();
        return nullptr;
    };
    for (const char* hero : {"tavrin", "crizy", "chowkat"}) {
        SCOPED_TRACE(hero);
        ArenaFighter lead = Lead(hero);
        engine::GameObject* glow = glowOf(lead.anim);
        ASSERT_NE(glow, nullptr);
        EXPECT_FALSE(glow->activeSelf());
        PressChargeButton();
        Step(2);
        EXPECT_TRUE(glow->activeSelf());
        EXPECT_TRUE(StepUntil([&] { return !lead.action->isAttacking(); }, kSecond));
        EXPECT_FALSE(glow->activeSelf()) << "the clip is over";

        lead.action->attackTimer = 0;
        PressChargeButton();
        Step(2);
        ASSERT_TRUE(glow->activeSelf());
        lead.action->Down(true);  // the charge's armour keeps flinches off
        Step(2);
        EXPECT_FALSE(glow->activeSelf()) << "going down cut the charge attack";
    }
}

// The bee's charge attack bursts into a blast where the bee stands, lifted to the hit's height.
TEST_F(HeroChargeAttackTest, TheBeesChargeAttackLeavesAGrenadeBlastAtItsSpot) {
    ArenaFighter bee = Lead("chowkat");
    const auto blasts = [] { return ShownSprites("chowkat_grenade_explosion"); };
    ASSERT_TRUE(blasts().empty()) << "the template waits switched off";
    PressChargeButton();
    ASSERT_TRUE(StepUntil([&] { return !blasts().empty(); }, kSecond));
    engine::SpriteRenderer* blast = blasts().front();
    const engine::Transform* root = blast->transform()->parent();
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->position().x, bee.body->transform()->position().x, 1e-4f);
    EXPECT_NEAR(root->position().y, bee.body->transform()->position().y, 1e-4f);
    EXPECT_FLOAT_EQ(blast->transform()->localPosition().y, 0.6f);
    EXPECT_TRUE(StepUntil([&] { return blasts().empty(); }, 2 * kSecond)) << "the blast goes";
}
