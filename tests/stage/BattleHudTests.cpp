/*
 * Checks the battle screen's progress row, the placing of the attack buttons, and the stamina and
 * steering signs of the fighter. The first two groups build their objects by hand: templates sit
 * under an inactive parent, and the HUD or menu makes its working copies from them. The row is
 * built by a direct call to Init(), while the menu sets itself up in the first frame, so hand,
 * element and stage must be chosen before Step(). The last group takes a fighter from the arena
 * and drives it with vitals, frames and touches. Some of the state is static, such as the stage
 * instance and the burst flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/bounds/AreaBounds.h"
#include "combat/feedback/OverlayController.h"
#include "combat/fighter/FighterData.h"
#include "combat/vitals/Vital.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/StaminaNotifier.h"
#include "player/input/PlayerController.h"
#include "stage/BattleScreenMenu.h"
#include "stage/BattleScreenUI.h"
#include "stage/DirectionArrow.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/SpecialAttackButton.h"
#include "stage/Stage.h"
#include "stage/StageProgressNode.h"
#include "support/ArenaFixture.h"
#include "support/FoundFixture.h"

using engine::GameObject;
using Status = StageProgressNode::ProgressNodeStatus;

namespace {

class BattleHudTest : public FoundFixture {
protected:
    // A stage (never started) whose sections hold these many areas, each with one objective;
    // `boss` counts areas across the sections.
    Stage* MakeStage(const std::vector<int>& areasPerSection, int boss) {
        GameObject* go = GameObject::Create("Stage");
        // Made inactive before the component is added, which keeps the stage's own start-up from
        // running on half-filled fields.
        go->SetActive(false);
        Stage* stage = go->AddComponent<Stage>();
        // Claimed by hand, since the start-up does not run; the HUD is given no stage and has to
        // find it here.
        Stage::instance.Claim(stage);
        int n = 0;
        for (int count : areasPerSection) {
            GameObject* s = GameObject::Create("Section");
            s->SetActive(false);
            Section* section = s->AddComponent<Section>();
            for (int a = 0; a < count; ++a, ++n) {
                GameObject* ao = GameObject::Create("Area");
                ao->transform()->SetParent(s->transform(), false);
                auto* area = ao->AddComponent<SectionArea>();
                // n runs on across the sections. With {2, 3, 1} and boss 4, the first section
                // takes 0 and 1 and the second 2, 3 and 4, so the boss is the second section's
                // third area.
                area->isBossSection = n == boss;
                area->objectives.emplace_back(GameObject::Create("Enemy"));
                section->areas.emplace_back(area);
            }
            stage->sections.emplace_back(section);
        }
        return stage;
    }

    BattleScreenUI* MakeHud() {
        GameObject* go = GameObject::Create("Battle Screen");
        auto* hud = go->AddComponent<BattleScreenUI>();
        GameObject* templates = GameObject::Create("Templates");
        // The inactive parent hides the templates while their own active flags stay on, so a copy
        // placed under another parent can show at once.
        templates->SetActive(false);
        GameObject* node = GameObject::Create("Progress Node");
        node->transform()->SetParent(templates->transform(), false);
        auto* progress = node->AddComponent<StageProgressNode>();
        // Pointers to the three fields let one loop fill them. The dots begin active, so a node
        // has to hide the two that do not match its status.
        for (auto* slot : {&progress->yellowNode, &progress->greenNode, &progress->redNode}) {
            GameObject* dot = GameObject::Create("Dot");
            dot->transform()->SetParent(node->transform(), false);
            *slot = dot;
        }
        hud->progressNode = progress;
        GameObject* connector = GameObject::Create("Connector");
        connector->transform()->SetParent(templates->transform(), false);
        hud->nodeConnector = connector;
        // Starts without children, so whatever the tests find under it was made by the HUD.
        hud->nodesParent = GameObject::Create("Nodes")->transform();
        hud->stageNameText = GameObject::Create("Name")->AddComponent<engine::Text>();
        hud->stageDifficultyText = GameObject::Create("Difficulty")->AddComponent<engine::Text>();
        return hud;
    }

    // Copies the statuses out in row order, so that a whole row can be compared in one check.
    static std::vector<Status> Statuses(const BattleScreenUI& hud) {
        std::vector<Status> out;
        for (const auto& node : hud.progressNodes) out.push_back(node->status());
        return out;
    }
};

}  // namespace

TEST_F(BattleHudTest, OneNodePerAreaWithTheBossRedAndTheFirstYellow) {
    Stage* stage = MakeStage({2, 3, 1}, 4);
    BattleScreenUI* hud = MakeHud();
    hud->Init();
    ASSERT_EQ(hud->progressNodes.size(), 6u);
    using S = StageProgressNode;
    // The first area turns yellow as the starting point; the boss at index 4 is red from the
    // beginning, and the others stay empty.
    EXPECT_EQ(Statuses(*hud),
              (std::vector<Status>{S::YELLOW, S::EMPTY, S::EMPTY, S::EMPTY, S::RED, S::EMPTY}));
    const StageProgressNode* boss = hud->progressNodes[4].get();
    EXPECT_TRUE(boss->redNode->activeSelf());
    EXPECT_FALSE(boss->yellowNode->activeSelf() || boss->greenNode->activeSelf());
    EXPECT_TRUE(hud->progressNodes[0]->gameObject()->activeSelf());
    // Five connectors between the six nodes, all hidden.
    int connectors = 0;
    // The copies are told from the nodes by the start of their name; whatever follows it is
    // ignored.
    for (engine::Transform* child : hud->nodesParent->children())
        if (child->gameObject()->name().rfind("Node Connector", 0) == 0) {
            ++connectors;
            EXPECT_FALSE(child->gameObject()->activeSelf());
        }
    EXPECT_EQ(connectors, 5);
    // Areas numbered in play order.
    EXPECT_EQ(stage->sections[1]->areas[2]->GetNodeIndex(), 4);

    // Painting: in range changes the node, -1 and beyond are ignored.
    hud->SetProgressNode(0, S::GREEN);
    hud->SetProgressNode(-1, S::YELLOW);
    hud->SetProgressNode(6, S::YELLOW);
    EXPECT_EQ(Statuses(*hud)[0], S::GREEN);
    EXPECT_TRUE(hud->progressNodes[0]->greenNode->activeSelf());
    EXPECT_FALSE(hud->progressNodes[0]->yellowNode->activeSelf());

    // A branch section with more areas: the extra ones are numbered beyond the row.
    Section* section = stage->sections[2].get();
    // The last section's own area is number 5, so the two extra ones become 6 and 7 while the row
    // still ends at 5.
    for (int i = 0; i < 2; ++i) {
        auto* extra = GameObject::Create("Extra Area")->AddComponent<SectionArea>();
        extra->objectives.emplace_back(GameObject::Create("Enemy"));
        section->areas.emplace_back(extra);
    }
    // The numbers were given out in Init(), before these areas existed, so they have to be handed
    // out again.
    hud->SetSectionsNodeIndex();
    EXPECT_EQ(section->areas.back()->GetNodeIndex(), 7);
    hud->SetProgressNode(7, S::GREEN);
    // Painting node 7 is ignored just as -1 was; the row does not grow to make room for it.
    EXPECT_EQ(hud->progressNodes.size(), 6u);
}

TEST_F(BattleHudTest, NameAndDifficultyOfTheChosenStageAndNoRowWithoutAStage) {
    StageInfo info;
    info.chapterNumber = 3;
    info.stageNumber = 7;
    // The info is passed by address and lives on this stack frame, so the HUD is built and read
    // within the test.
    GameManager::SetSelectedStageInfo(&info, static_cast<int>(StageInfo::Difficulty::HARD));
    BattleScreenUI* hud = MakeHud();
    hud->Init();
    // Chapter and stage number joined by a dash: 3 and 7 give "3-7".
    EXPECT_EQ(hud->stageNameText->text(), "3-7");
    EXPECT_EQ(hud->stageDifficultyText->text(), "Hard");
    // No stage: no node, no connector, and node 0's YELLOW (Init's last step) went nowhere.
    EXPECT_TRUE(hud->progressNodes.empty());
    EXPECT_EQ(hud->nodesParent->childCount(), 0);
    hud->SetProgressNode(0, StageProgressNode::GREEN);
    EXPECT_EQ(hud->nodesParent->childCount(), 0);
    // A missing stage counts as a normal case here: it must not log an error either.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

namespace {

// The battle menu with one slot set a side and templates by element, each template's buttons
// told apart by their cooldown (the element index + 1).
class BattleMenuTest : public BattleHudTest {
protected:
    BattleScreenMenu* MakeMenu() {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("Battle Screen");
        auto* menu = go->AddComponent<BattleScreenMenu>();
        // Makes the three slots of one side under the menu's object. Both sides get separate
        // slots, so a button's parent tells which side it is on.
        auto slots = [&](const std::string& side) {
            auto slot = [&](const std::string& name) {
                GameObject* s = GameObject::CreateWith<engine::RectTransform>(side + " " + name);
                s->transform()->SetParent(go->transform(), false);
                return static_cast<engine::RectTransform*>(s->transform());
            };
            BattleScreenMenu::SkillRectTs r;
            r.jumpRectT = slot("Jump");
            r.chargeRectT = slot("Charge");
            r.burstRectT = slot("Burst");
            return r;
        };
        menu->leftSkillRectTs = slots("Left");
        menu->rightSkillRectTs = slots("Right");
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        // The index is the element's place in the template arrays: 0 for rock, 1 for paper, 2 for
        // scissors.
        for (std::size_t i = 0; i < 3; ++i) {
            auto make = [&](const std::string& name) {
                GameObject* t = GameObject::CreateWith<engine::RectTransform>(name);
                t->transform()->SetParent(templates->transform(), false);
                return t;
            };
            GameObject* jump = make("Jump");
            jump->AddComponent<ActionButton>()->cooldown = static_cast<float>(i + 1);
            GameObject* charge = make("Charge");
            charge->AddComponent<ActionButton>()->cooldown = static_cast<float>(i + 1);
            GameObject* burst = make("Burst");
            auto* special = burst->AddComponent<SpecialAttackButton>();
            // The burst button is marked by its flash duration in place of a cooldown, with the
            // same index + 1.
            special->burstFlashDuration = static_cast<float>(i + 1);
            GameObject* glow = make("Glow");
            glow->transform()->SetParent(burst->transform(), false);
            // The glow shows how the burst is mirrored: GlowX() reads its x scale, positive as
            // built and negative when flipped.
            special->burstFullEffects = glow;
            menu->jumpAttackButtons[i] = jump;
            menu->chargeAttackButtons[i] = charge;
            menu->burstAttackButtons[i] = burst;
        }
        return menu;
    }

    // Links element, fighter data, character and selection in the order the menu follows them
    // back. The links are pointers to this fixture's members, which therefore last as long as the
    // test. Call it before the first Step().
    void Choose(WeaknessTriangle::Element element, bool tutorial) {
        fighter.element = element;
        klonder.package = &fighter;
        info.isTutorial = tutorial;
        GameManager::SetSelectedStageInfo(&info, 0);
        GameManager::instance->selectedCharactersData = GameManager::MakeSelection(&klonder);
    }

    // Compares parents and not positions, and needs the three buttons to be on the same side; one
    // left behind makes it false.
    static bool On(const BattleScreenMenu& menu, const BattleScreenMenu::SkillRectTs& side) {
        return menu.jumpAttackButton->transform()->parent() == side.jumpRectT.get() &&
               menu.chargeButton->transform()->parent() == side.chargeRectT.get() &&
               menu.burstButton->transform()->parent() == side.burstRectT.get();
    }
    static float GlowX(const BattleScreenMenu& menu) {
        return menu.burstButton->burstFullEffects->transform()->localScale().x;
    }

    FighterData fighter;
    CharacterSelectData klonder;
    StageInfo info;
};

}  // namespace

TEST_F(BattleMenuTest, LeadElementPicksTheTemplatesAndTheHandPicksTheSide) {
    DataManager::SaveMovementHand(0);  // LEFT
    Choose(WeaknessTriangle::Element::PAPER, false);
    BattleScreenMenu* menu = MakeMenu();
    // The menu picks its templates and side in this frame, so a hand or an element saved later
    // would not count.
    Step();
    ASSERT_TRUE(menu->jumpAttackButton && menu->chargeButton && menu->burstButton);
    // Paper is index 1, so its templates carry 1 + 1 = 2. The three checks together show that no
    // button came from another element's set.
    EXPECT_FLOAT_EQ(menu->jumpAttackButton->cooldown, 2.0f);
    EXPECT_FLOAT_EQ(menu->chargeButton->cooldown, 2.0f);
    EXPECT_FLOAT_EQ(menu->burstButton->burstFlashDuration, 2.0f);
    EXPECT_EQ(menu->jumpAttackButton->gameObject()->name(), "Jump Attack");
    // LEFT: the right-hand slots, the burst unmirrored, each button at its slot's centre.
    EXPECT_TRUE(On(*menu, menu->rightSkillRectTs));
    EXPECT_GT(GlowX(*menu), 0.0f);
    EXPECT_EQ(menu->burstButton->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(menu->burstButton->gameObject()->activeSelf());

    // Moves the buttons that already exist to the other side and flips the burst's glow with them,
    // without another frame.
    menu->SetSkillAlignLeft();
    EXPECT_TRUE(On(*menu, menu->leftSkillRectTs));
    EXPECT_LT(GlowX(*menu), 0.0f);
}

TEST_F(BattleMenuTest, RightHandPutsTheButtonsLeftAndTheTutorialHidesTheBurst) {
    DataManager::SaveMovementHand(1);  // RIGHT
    Choose(WeaknessTriangle::Element::SCISSORS, true);
    BattleScreenMenu* menu = MakeMenu();
    Step();
    // Scissors is index 2, hence 3.
    EXPECT_FLOAT_EQ(menu->jumpAttackButton->cooldown, 3.0f);
    EXPECT_TRUE(On(*menu, menu->leftSkillRectTs));
    EXPECT_LT(GlowX(*menu), 0.0f);
    // The tutorial stage itself closes the static flag, and the burst button is built but kept
    // hidden.
    EXPECT_FALSE(BattleScreenMenu::isBurstUnlock);
    EXPECT_FALSE(menu->burstButton->gameObject()->activeSelf());
    // The tutorial's burst step.
    BattleScreenMenu::isBurstUnlock = true;
    // Applies the changed flag to the button that is already there, so the tutorial can reveal the
    // burst in mid-battle.
    menu->InitBurstButton();
    EXPECT_TRUE(menu->burstButton->gameObject()->activeSelf());
}

TEST_F(BattleMenuTest, WithoutAChosenKlonderTheRockButtonsAreUsed) {
    BattleScreenMenu::isBurstUnlock = false;  // as the tutorial stage before left it
    BattleScreenMenu* menu = MakeMenu();
    Step();
    ASSERT_TRUE(menu->jumpAttackButton);
    // Index 0 gives 1, the rock set. It stands in when nothing is selected, and the warning
    // checked below tells that this happened.
    EXPECT_FLOAT_EQ(menu->jumpAttackButton->cooldown, 1.0f);
    EXPECT_TRUE(BattleScreenMenu::isBurstUnlock) << "a stage that is not the tutorial opens the burst";
    EXPECT_TRUE(menu->burstButton->gameObject()->activeSelf());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "ROCK buttons"));
}

// --- The klonder's own HUD parts ------------------------------------------------------------

namespace {

class KlonderHudTest : public ArenaFixture {};

}  // namespace

TEST_F(KlonderHudTest, LowStaminaMarkerShowsBelowTheThreshold) {
    ArenaFighter k = arena.ActiveKlonder();
    StaminaNotifier* notifier = k.playerAction()->staminaNotifier.get();
    ASSERT_TRUE(notifier && notifier->lowStaminaNotif);
    Vital* stamina = k.player()->staminaVital.get();
    // 29 of 100 shows the marker and 30 hides it, so the limit is 30 and itself counts as enough.
    // No frame passes in between: the marker reacts to the vital's change directly.
    stamina->Init(29, 100);
    EXPECT_TRUE(notifier->lowStaminaNotif->activeSelf());
    stamina->Init(30, 100);
    EXPECT_FALSE(notifier->lowStaminaNotif->activeSelf());
}

TEST_F(KlonderHudTest, RefusalsWithinTheCooldownGiveOneWarningAndOneFlash) {
    auto* overlay =
        engine::GameObject::CreateWith<engine::RectTransform>("Overlay")->AddComponent<OverlayController>();
    GameObject* border = engine::GameObject::CreateWith<engine::RectTransform>("Border");
    overlay->oneShotBorderlay.canvasGroup = border->AddComponent<engine::CanvasGroup>();
    // Hidden at the start, so that an active border can be read as a flash having begun.
    border->SetActive(false);
    ArenaFighter k = arena.ActiveKlonder();
    StaminaNotifier* notifier = k.playerAction()->staminaNotifier.get();
    auto warnings = [] {
        int n = 0;
        // Counts the warnings by the name a copy gets from its template, so a second one would be
        // seen wherever it was placed.
        for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
            if (go->name() == "Not Enough Stamina(Clone)") ++n;
        return n;
    };
    notifier->ShowNotEnoughtStamina();
    EXPECT_TRUE(border->activeSelf());
    // Reset by hand; otherwise the first flash would hide whether the second refusal starts
    // another.
    border->SetActive(false);
    // 30 frames at 60 a second fall within the cooldown, so the next refusal adds neither a
    // warning nor a flash.
    Step(30);  // 0.5 s
    notifier->ShowNotEnoughtStamina();
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(border->activeSelf());
    // Under the active play area's object.
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>()) {
        if (go->name() == "Not Enough Stamina(Clone)") {
            EXPECT_EQ(go->transform()->parent(), AreaBounds::GetActiveAreaBounds()->transform());
        }
    }
    // With the 30 frames before, 61 have passed since the first refusal, just over a second, and
    // the next one flashes again. The refusal in between did not restart the cooldown.
    Step(31);
    notifier->ShowNotEnoughtStamina();
    EXPECT_TRUE(border->activeSelf());
}

TEST_F(KlonderHudTest, TheArrowFollowsTheSteeringFinger) {
    engine::UiSystem::Install();  // gathers the touches each frame
    ArenaFighter k = arena.ActiveKlonder();
    auto* arrow = k.body->GetComponent<DirectionArrow>();
    ASSERT_TRUE(arrow && arrow->arrowTransform);
    GameObject* shown = arrow->arrowTransform->gameObject();
    const engine::Vector2 centre{540, 960};
    // Sends one event for finger 0 and runs a frame, so a call is also a sixtieth of a second of
    // holding. The positions are absolute, not steps from the last one.
    auto touch = [](engine::Vector2 at, engine::TouchPhase phase) {
        engine::InputSource::PushTouch(0, at, phase);
        Step();
    };
    touch(centre, engine::TouchPhase::Began);
    touch(centre + engine::Vector2{10, 0}, engine::TouchPhase::Moved);
    EXPECT_FALSE(shown->activeSelf()) << "a drag steers once it is held as a press";
    // 200 screen units to the right, held for a third of a second.
    for (int f = 2; f <= 20; ++f) touch(centre + engine::Vector2{10.0f * f, 0}, engine::TouchPhase::Moved);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_NEAR(arrow->arrowTransform->localPosition().y, -0.2f, 1e-4f);
    // The offset lies along negative y, and a turn of 90 degrees about z carries that direction to
    // positive x, the way of the drag.
    EXPECT_NEAR(arrow->arrowBaseTransform->localEulerAngles().z, 90.0f, 1e-3f);

    k.controller()->moveEnabled = false;  // the tutorial holds the klonder still
    // The finger stays down and still, so the arrow disappears because of the flag and not because
    // the touch ended.
    touch(centre + engine::Vector2{200, 0}, engine::TouchPhase::Stationary);
    EXPECT_FALSE(shown->activeSelf());
    k.controller()->moveEnabled = true;
    // The same press goes on steering once movement is allowed again; no new touch or second hold
    // is needed.
    touch(centre + engine::Vector2{200, 0}, engine::TouchPhase::Stationary);
    EXPECT_TRUE(shown->activeSelf());
    touch(centre + engine::Vector2{200, 0}, engine::TouchPhase::Ended);
    EXPECT_FALSE(shown->activeSelf()) << "the finger lifted";
}
