// The heroes' charge attack from the charge button, which starts and lets go of the charge in one
// frame: the clip must still play and land its hit.
#include <gtest/gtest.h>

#include <string>

#include "combat/vitals/Vital.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/UnlockablePlayerMoves.h"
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

    // The battle screen's charge button, pressed and let go over it.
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
