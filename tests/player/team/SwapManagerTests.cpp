/*
 * Runs swaps on a team of three and checks what each one costs, when it is refused and what the
 * incoming klonder is given. Swap changes the current player, charges the one leaving and starts
 * the cooldown at once; control and the camera follow later, when OnPlayerSwapInHandler is raised.
 * Swap(false) is turned down during the cooldown, while Swap(true) goes ahead as long as a living
 * reserve exists. The tests set health, energy and timers directly, so the order of those writes
 * and the steps matters.
 */
#include <gtest/gtest.h>

#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/input/PlayerController.h"
#include "player/team/SwapButton.h"
#include "player/team/SwapManager.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using QuestEvent = DailyQuestManager::QuestEvent;

namespace {

// A team of three on the field with a swap manager; every klonder alive with 100 energy.
class SwapManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        swaps = GameObject::Create("Swap Manager")->AddComponent<SwapManager>();
        std::vector<PlayerCharacterContainer::TeamMember> members;
        for (const char* name : {"A", "B", "C"}) members.push_back({MakeKlonderTemplate(name).package, 1});
        PlayerCharacterContainer::InstantiatePackages(members);
        team = PlayerCharacterContainer::instance.get();
        for (auto& p : team->playerPackageInstances) {
            // The reserves are switched on so that the step below updates them as well; they go
            // off again at the end of SetUp.
            p->gameObject()->SetActive(true);
            // Filled in slot order, so `k[i]` holds the parts of the klonder in slot i.
            k.push_back(KlonderParts::Of(p.get()));
        }
        Step();
        // Written after the step, so these values stand whatever the first update did to the
        // meters.
        for (auto& parts : k) SetMeters(parts, 100, 100);
        team->SetActivePackage(1, false);
        team->SetActivePackage(2, false);
    }
    // Sets both marks of death, the empty health that the team's lookups go by and the action's
    // own flag. No hit is dealt, so the swap comes from the test's own call.
    void Kill(int index) {
        k[static_cast<std::size_t>(index)].hp->current = 0;
        k[static_cast<std::size_t>(index)].action->isDead = true;
    }
    Player* Current() const { return team->currentPlayer.get(); }

    SwapManager* swaps = nullptr;
    PlayerCharacterContainer* team = nullptr;
    std::vector<KlonderParts> k;
};

}  // namespace

TEST_F(SwapManagerTest, ManualSwapCostsEnergyStartsTheCooldownAndBringsInTheReserve) {
    int started = 0;
    swaps->OnSwapStartHandler.Add([&started] { ++started; });
    ASSERT_TRUE(swaps->CanSwap());
    swaps->Swap(false);
    EXPECT_EQ(Current(), k[1].player);
    EXPECT_EQ(team->packageUsedIndex, 1);
    EXPECT_TRUE(k[1].package->gameObject()->activeSelf());
    // The one leaving pays: 100 - 50 leaves 50.
    EXPECT_FLOAT_EQ(k[0].energy->current, 50.0f);
    EXPECT_FLOAT_EQ(swaps->swapCooldownTimer, 5.0f);
    EXPECT_TRUE(swaps->isSwapOnCooldown());
    EXPECT_EQ(started, 1);

    swaps->Swap(false);  // within the cooldown: nothing
    EXPECT_EQ(Current(), k[1].player);
    // A refused swap charges nothing either.
    EXPECT_FLOAT_EQ(k[1].energy->current, 100.0f);
    // 150 steps of a sixtieth are 2.5 seconds, half of the 5 second cooldown.
    Step(150, 1.0f / 60);  // 2.5 s
    EXPECT_NEAR(swaps->GetSwapCooldownRate(), 0.5f, 0.01f);
    // Brings the total to about 5.8 seconds, past the end; the timer stops at exactly 0 and does
    // not go below.
    Step(200, 1.0f / 60);
    EXPECT_FLOAT_EQ(swaps->swapCooldownTimer, 0.0f);
}

TEST_F(SwapManagerTest, DeathSwapGoesAheadOnLittleEnergyAndDuringTheCooldown) {
    // Made before the first swap so that it hears the energy spent by both.
    QuestRecorder quests;
    swaps->Swap(false);  // A -> B, cooldown running
    ASSERT_EQ(Current(), k[1].player);
    // One second in, about 4 seconds of cooldown are left.
    Step(60, 1.0f / 60);
    ASSERT_TRUE(swaps->isSwapOnCooldown());

    // Less than the 50 a swap costs.
    k[1].energy->Init(30, 100);
    Kill(1);
    EXPECT_FALSE(swaps->CanSwap());
    swaps->Swap(true);
    EXPECT_EQ(Current(), k[0].player);  // the first living reserve
    // The charge takes what there is: 30 of the 50, down to 0 and not below.
    EXPECT_FLOAT_EQ(k[1].energy->current, 0.0f);
    // The cooldown starts over at 5 seconds instead of running on from about 4.
    EXPECT_FLOAT_EQ(swaps->swapCooldownTimer, 5.0f);
    // Quests are told the energy really spent: 50 by A, then 30 by B.
    EXPECT_EQ(quests.Values(QuestEvent::CONSUME_STAMINA), (std::vector<int>{50, 30}));
}

TEST_F(SwapManagerTest, DeathSwapWithoutALivingReserveChangesNothing) {
    Kill(1);
    Kill(2);
    Kill(0);
    int started = 0;
    swaps->OnSwapStartHandler.Add([&started] { ++started; });
    ASSERT_EQ(team->GetSwappablePackageIndex(), -1);
    swaps->Swap(true);
    // With no one to bring in, the swap stops before any of its effects: no charge, no cooldown,
    // no start event.
    EXPECT_EQ(Current(), k[0].player);
    EXPECT_FLOAT_EQ(k[0].energy->current, 100.0f);
    EXPECT_FLOAT_EQ(swaps->swapCooldownTimer, 0.0f);
    EXPECT_FALSE(k[1].package->gameObject()->activeSelf());
    EXPECT_EQ(started, 0);
}

TEST_F(SwapManagerTest, SwappedInKlonderGetsControlAndTheCameraWhenItsEntranceEnds) {
    GameObject* arena = GameObject::Create("Arena");
    auto* area = arena->AddComponent<BoxCollider2D>();
    // Centred on the origin, a width of 4 puts the right edge at x 2.
    area->SetSize({4, 4});
    area->SetIsTrigger(true);
    arena->AddComponent<AreaBounds>();
    auto* camera = GameObject::Create("Camera Rig")->AddComponent<CameraBoundsController>();
    auto* bounds = k[1].player->gameObject()->AddComponent<CharacterBoundsController>();
    // The camera needs a target first, so that the swap can be seen to clear it.
    camera->SetNewTarget(k[0].player->transform());

    swaps->Swap(false);
    Player* in = Current();
    ASSERT_EQ(in, k[1].player);
    EXPECT_FALSE(camera->targetTransform) << "the camera holds while the klonders trade places";
    EXPECT_FALSE(in->HasControl());
    // Its entrance walks in from outside the play area.
    in->transform()->SetPosition({6, 0});
    Step();
    // Still at x 6, 4 units past the edge: the bounds do not hold the klonder during its entrance.
    EXPECT_FLOAT_EQ(in->transform()->position().x, 6.0f);

    // Raised by hand to stand for the end of the entrance. The step after it lets the bounds pull
    // the klonder back in.
    swaps->OnPlayerSwapInHandler.Invoke(in);
    Step();
    EXPECT_TRUE(bounds->isBounded);
    EXPECT_LE(in->transform()->position().x, 2.0f) << "back inside the play area";
    EXPECT_TRUE(in->HasControl());
    EXPECT_FLOAT_EQ(k[1].action->invulnerableTimer, 0.0f);
    EXPECT_EQ(camera->targetTransform.get(), in->transform());
}

TEST_F(SwapManagerTest, LaterSwapManagerStepsAside) {
    // A Ref reads as empty once its object is destroyed, which a plain pointer could not show.
    Ref<GameObject> second = GameObject::Create("Another");
    second->AddComponent<SwapManager>();
    Step();
    EXPECT_EQ(SwapManager::instace.get(), swaps);
    EXPECT_FALSE(second);
}

TEST_F(SwapManagerTest, ButtonShowsFromFiftyEnergyAndIsIdleDuringTheCooldown) {
    GameObject* screen = GameObject::CreateWith<RectTransform>("Swap");
    auto* button = screen->AddComponent<SwapButton>();
    GameObject* face = GameObject::CreateWith<RectTransform>("Button");
    // The face is a child of its own, so switching it off leaves the SwapButton on the parent
    // running and able to bring it back.
    face->transform()->SetParent(screen->transform(), false);
    button->buttonSwap = face->AddComponent<Button>();

    // 49 and 50 lie on either side of the limit; the face follows on the next step.
    k[0].energy->Init(49, 100);
    Step();
    EXPECT_FALSE(face->activeSelf());
    k[0].energy->Init(50, 100);
    Step();
    EXPECT_TRUE(face->activeSelf());
    k[0].player->DisableController();  // no control: no button
    Step();
    EXPECT_FALSE(face->activeSelf());
    k[0].player->EnableController();
    k[0].player->GetController()->resbakEnabled = false;  // swaps not allowed yet (the tutorial)
    Step();
    EXPECT_FALSE(face->activeSelf());
    k[0].player->GetController()->resbakEnabled = true;

    // Starts the cooldown without a swap, so A is still in play with 50 energy. That would pay for
    // a swap, which leaves the cooldown as what stops the press.
    swaps->SetSwapCooldown();
    button->Swap();
    EXPECT_EQ(Current(), k[0].player);
    EXPECT_FLOAT_EQ(k[0].energy->current, 50.0f);
}
