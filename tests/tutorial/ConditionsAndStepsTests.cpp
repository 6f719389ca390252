// Story variables and their conditions, the steps' gate, the activators and listeners, and the
// step actions that change the game.
#include <gtest/gtest.h>

#include "combat/vitals/Vital.h"
#include "core/save/DataManager.h"
#include "economy/RewardMenu.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hub/CharacterProfile.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/CharacterSelectData.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "support/FoundFixture.h"
#include "tutorial/Activator.h"
#include "tutorial/ControlSteps.h"
#include "tutorial/StepActions.h"

namespace {

using Tutorial::Condition;
using Tutorial::Variable;
using Tutorial::VariableChange;
using Tutorial::VariableManager;
using Type = Condition::ConditionType;

// Helpers for the tests below: a manager with declared variables, a step that counts its runs and
// a shortcut for conditions on STEP. A condition takes no manager as an argument, so a test
// creates one before it evaluates any.
class TutorialStepTest : public FoundFixture {
protected:
    // The declared list goes in after the component exists and before Step(), so the manager's
    // first frame already runs with it.
    VariableManager* Manager(std::vector<Variable> declared) {
        auto* m = engine::GameObject::Create("Variable Manager")->AddComponent<VariableManager>();
        m->variables = std::move(declared);
        Step();
        return m;
    }
    // A step that counts its runs.
    struct Counter : Tutorial::Event {
        // Points at a counter in the test body. Activate() does not check for null, so
        // CountingStep() sets it before handing the step out.
        int* runs = nullptr;
        void Activate() override { ++*runs; }
    };
    // Puts the step on `on`, or on a new object when that is null. The counter comes by reference
    // because its address is kept, so it must outlive the step's last run.
    Counter* CountingStep(int& runs, engine::GameObject* on = nullptr) {
        auto* step = (on ? on : engine::GameObject::Create("Step"))->AddComponent<Counter>();
        step->runs = &runs;
        return step;
    }
    // conditionValue is the condition's own side of the comparison; the other side is what the
    // manager holds for STEP.
    static bool Holds(const std::string& conditionValue, Type type) {
        return Condition{{"STEP", conditionValue}, type}.IsSatisfied();
    }
};

TEST_F(TutorialStepTest, ConditionsCompareTheirOwnValueOnTheLeft) {
    // NAME carries spaces and a capital so that the check against "tavrin" passes only if both are
    // ignored.
    Manager({{"STEP", "3"}, {"NAME", "  Tavrin "}, {"LEAD", "1"}});
    struct Case {
        const char* value;
        Type type;
        bool holds;
    };
    // Read each row as value, operator, stored 3: "2" LESS holds because 2 < 3, and "4" GREATER
    // because 4 > 3. The row with " 3 " shows that padding does not matter to EQUAL.
    const Case cases[] = {
        {"2", Type::LESS, true},
        {"3", Type::LESS, false},
        {"4", Type::LESS, false},
        {"4", Type::GREATER, true},
        {"3", Type::GREATER, false},
        {"3", Type::LESS_OR_EQUAL, true},
        {"3", Type::GREATER_OR_EQUAL, true},
        {" 3 ", Type::EQUAL, true},
        {"3", Type::NOT_EQUAL, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Holds(c.value, c.type), c.holds) << c.value << " type " << static_cast<int>(c.type);

    EXPECT_TRUE((Condition{{"NAME", "tavrin"}, Type::EQUAL}.IsSatisfied())) << "spaces and case do not count";
    const Condition zeroOne{{"LEAD", "01"}, Type::EQUAL};
    EXPECT_FALSE(zeroOne.IsSatisfied()) << "01 and 1 are different texts";
    // The ordered operators compare numbers: "01" reads as 1, so 1 <= 1 and 1 >= 1 both hold
    // although EQUAL has just failed on the same pair.
    EXPECT_TRUE((Condition{{"LEAD", "01"}, Type::LESS_OR_EQUAL}.IsSatisfied()));
    EXPECT_TRUE((Condition{{"LEAD", "01"}, Type::GREATER_OR_EQUAL}.IsSatisfied()));
    // The value matches STEP here, so the false result comes from the operator alone.
    EXPECT_FALSE((Condition{{"STEP", "3"}, static_cast<Type>(9)}.IsSatisfied())) << "an unknown operator";
}

// For a missing variable EQUAL and NOT_EQUAL are both false, so one is not simply the negation of
// the other. The ordered operators carry on with 0 instead, and 0 <= 0 holds.
TEST_F(TutorialStepTest, EqualityOnAVariableNoManagerHoldsIsUnsatisfied) {
    Manager({{"STEP", "0"}});
    EXPECT_FALSE((Condition{{"GONE", ""}, Type::EQUAL}.IsSatisfied()));
    EXPECT_FALSE((Condition{{"GONE", ""}, Type::NOT_EQUAL}.IsSatisfied()));
    EXPECT_TRUE((Condition{{"GONE", "0"}, Type::LESS_OR_EQUAL}.IsSatisfied())) << "the numbers read it as 0";
}

TEST_F(TutorialStepTest, ChangesAddAsIntegersNeverCreateAndLastOnlyWhenSaved) {
    // STEP is declared twice to show which entry a change reaches. KEPT and LOST start alike, and
    // only the change to KEPT is saved.
    Manager({{"STEP", "intro"}, {"STEP", "9"}, {"KEPT", "0"}, {"LOST", "0"}});
    VariableManager::ApplyVariableChange({"STEP", "1", VariableChange::ChangeType::ADDITIVE, false});
    EXPECT_EQ(VariableManager::GetVariable("STEP").value, "1") << "a non-numeric value restarts at 0";
    EXPECT_EQ(VariableManager::instance->variables[1].value, "9") << "only the first of a name changes";
    // The last field asks for the change to be saved. KEPT goes from 0 to -1 and is stored, LOST
    // becomes 5 in memory only, and NEW is not declared, so its change creates nothing even with
    // saving on.
    VariableManager::ApplyVariableChange({"KEPT", "-1", VariableChange::ChangeType::ADDITIVE, true});
    VariableManager::ApplyVariableChange({"LOST", "5", VariableChange::ChangeType::OVERRIDE, false});
    VariableManager::ApplyVariableChange({"NEW", "5", VariableChange::ChangeType::OVERRIDE, true});
    EXPECT_EQ(VariableManager::GetVariableIndex("NEW"), -1);
    EXPECT_EQ(VariableManager::GetVariable("LOST").value, "5");

    // A restart: a new manager from the declared defaults and the store.
    engine::Object::DestroyImmediate(VariableManager::instance->gameObject());
    // NEW is declared this time and still reads 0, so the earlier change to it left nothing in the
    // store either.
    Manager({{"KEPT", "0"}, {"LOST", "0"}, {"NEW", "0"}});
    EXPECT_EQ(VariableManager::GetVariable("KEPT").value, "-1");
    EXPECT_EQ(VariableManager::GetVariable("LOST").value, "0") << "an unsaved change is gone";
    EXPECT_EQ(VariableManager::GetVariable("NEW").value, "0");
}

TEST_F(TutorialStepTest, TheGateNeedsEveryListAndAStepInBothActivatorListsRunsTwice) {
    Manager({{"STEP", "0"}});
    int runs = 0;
    engine::GameObject* holder = engine::GameObject::Create("Activator");
    // The holder stays inactive while it is filled, so both lists are complete before activation
    // sets them off.
    holder->SetActive(false);
    Counter* step = CountingStep(runs);
    step->conditions.push_back({{"STEP", "1"}, Type::GREATER});  // 1 > 0
    auto* activator = holder->AddComponent<Tutorial::Activator>();
    activator->onEnableEvents.emplace_back(step);
    activator->onStartEvents.emplace_back(step);
    // Activation and the frame after it cover both lists, and the step is in each: 1 + 1 = 2 runs.
    holder->SetActive(true);
    Step();
    EXPECT_EQ(runs, 2);

    // The variable condition keeps holding from here on, so each result below depends on the list
    // that was just extended.
    auto state = std::make_shared<ConditionState>();
    state->customIndex = 0;
    state->energyOn = true;  // holds only while energy is switched on
    step->conditionStates.push_back(state);
    SetEnergyOn(false);
    step->TryActivate();
    EXPECT_EQ(runs, 2);
    // The state is shared with the step, so this edit reaches the step's own list. It now asks for
    // energy to be off, which it is, and the third run goes through.
    state->energyOn = false;
    step->TryActivate();
    EXPECT_EQ(runs, 3);
    // The other two lists still hold, so this one alone stops the step: 2 does not equal the EASY
    // that is read.
    step->difficultyConditions.push_back({2, Type::EQUAL});  // HARD; no game manager reads EASY
    step->TryActivate();
    EXPECT_EQ(runs, 3);
}

TEST_F(TutorialStepTest, ListenersFireOnceEach) {
    // The attack activator watches the klonder in play from its start: its first dash only.
    engine::GameObject* body = engine::GameObject::Create("Klonder");
    auto* player = body->AddComponent<Player>();
    auto* action = body->AddComponent<PlayerAction>();
    auto* team = engine::GameObject::Create("Team")->AddComponent<PlayerCharacterContainer>();
    // Set before the Step() below, in which the activator starts watching the klonder in play.
    team->currentPlayer = player;
    int dashes = 0, claims = 0, lows = 0;
    auto* dash =
        engine::GameObject::Create("Dash Activator")->AddComponent<Tutorial::OnAttackEventActivator>();
    dash->type = Tutorial::OnAttackEventActivator::AttackType::DASH;
    dash->onEvent.emplace_back(CountingStep(dashes));
    Step();
    // A basic attack must not count for a DASH activator, nor may the second dash, so three
    // attacks give one run.
    action->OnBasicAttackHandler.Invoke();
    action->OnDashAttackHandler.Invoke();
    action->OnDashAttackHandler.Invoke();
    EXPECT_EQ(dashes, 1);

    // The reward-claim step: the next close after its activation, not later ones.
    RewardMenu::onConfirmEvent.Invoke();
    auto* claim = engine::GameObject::Create("Claim")->AddComponent<Tutorial::RewardClaimEvent>();
    claim->events.emplace_back(CountingStep(claims));
    // The confirm before this call is not counted. Of the two after it, the first runs the step
    // and the second finds it no longer listening.
    claim->Activate();
    RewardMenu::onConfirmEvent.Invoke();
    RewardMenu::onConfirmEvent.Invoke();
    EXPECT_EQ(claims, 1);

    // A vital listener from 0 to 0.3: the first fall to 30 % or below.
    auto* hp = body->AddComponent<Vital>();
    hp->Init(10, 10);
    player->hpVital = hp;
    auto* low = engine::GameObject::Create("Low")->AddComponent<Tutorial::VitalListenerEvent>();
    // The listener gets no vital of its own; with usesPlayer it reaches hp through the player's
    // hpVital, which therefore has to be set before Activate().
    low->usesPlayer = true;
    low->minVitalRate = 0.0f;
    low->maxVitalRate = 0.3f;
    low->events.emplace_back(CountingStep(lows));
    low->Activate();
    // Out of 10, this leaves 5, a rate of 0.5 and outside the range. The next leaves 3, exactly
    // 0.3, and the upper bound counts as inside. The last leaves 2, still inside, so there is no
    // new entry to report.
    hp->Consume(5);
    EXPECT_EQ(lows, 0);
    hp->Consume(2);
    EXPECT_EQ(lows, 1);
    hp->Consume(1);
    EXPECT_EQ(lows, 1);

    // The cap-up activator: the first cap-up offered after its activation, once.
    int capUps = 0;
    auto* screen = engine::GameObject::Create("Klonders")->AddComponent<CharacterScreenMenu>();
    screen->characterProfile = engine::GameObject::Create("Profile")->AddComponent<CharacterProfile>();
    Step();
    auto* capUp = engine::GameObject::Create("Cap Up")->AddComponent<Tutorial::CanCapUpActivator>();
    capUp->events.emplace_back(CountingStep(capUps));
    screen->characterProfile->OnCanCapUp.Invoke();
    EXPECT_EQ(capUps, 0);
    // The offer made before this call is ignored; of the two that follow, one runs the step.
    capUp->Activate();
    screen->characterProfile->OnCanCapUp.Invoke();
    screen->characterProfile->OnCanCapUp.Invoke();
    EXPECT_EQ(capUps, 1);
}

TEST_F(TutorialStepTest, ControllerStepFreezesEnemiesAtOnceAndTheKlonderATenthLater) {
    engine::GameObject* body = engine::GameObject::Create("Klonder");
    auto* player = body->AddComponent<Player>();
    auto* controller = body->AddComponent<PlayerController>();
    engine::GameObject::Create("Team")->AddComponent<PlayerCharacterContainer>()->currentPlayer = player;
    auto* enemy = engine::GameObject::Create("Grunt")->AddComponent<EnemyController>();
    Step();
    auto* freeze = engine::GameObject::Create("Freeze")->AddComponent<Tutorial::CharacterControllerEvent>();
    freeze->setHasControl = false;
    freeze->targetAllEnemies = true;
    freeze->Activate();
    // No frame has run since Activate(), so the enemies lose control inside the call itself, while
    // the klonder's loss waits for time to pass.
    EXPECT_FALSE(enemy->hasControl);
    EXPECT_TRUE(controller->hasControl);
    Step(3);  // 0.05 s
    EXPECT_TRUE(controller->hasControl);
    // 3 + 4 = 7 frames make about 0.117 s, just past the tenth of a second.
    Step(4);
    EXPECT_FALSE(controller->hasControl);
}

TEST_F(TutorialStepTest, TimeScaleStaysAtZeroOrAbove) {
    auto* time = engine::GameObject::Create("Time")->AddComponent<Tutorial::TimeControlEvent>();
    time->type = Tutorial::TimeControlEvent::TimeControlType::SET_TIME_SCALE;
    time->value = -2.0f;
    time->Activate();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Back to 1 first, so that the delta below has something to take away.
    time->value = 1.0f;
    time->Activate();
    time->type = Tutorial::TimeControlEvent::TimeControlType::START_SCALE_DELTA;
    time->value = 100.0f;  // more than a whole time scale in one frame
    time->Activate();
    // At 1/60 s a frame, the first one takes about 1.67 from a scale of 1. The result would be
    // negative and is held at 0, and the second frame leaves it there.
    Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Stopping the delta also brings the scale back to 1 at once, without a frame; the game does
    // not stay frozen at 0.
    time->type = Tutorial::TimeControlEvent::TimeControlType::STOP_SCALE_DELTA;
    time->Activate();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialStepTest, MoveStepsStoreTheirKeysAndTheComboStepsComeBackOnLoad) {
    auto* step = engine::GameObject::Create("Unlock")->AddComponent<MoveUnlockEvent>();
    step->moveName = UnlockablePlayerMovesName::DASH_ATTACK;
    step->Activate();
    EXPECT_EQ(Store().GetInt("MOVEDASH_ATTACK", 0), 1);
    // The key is MOVE followed by the move's name. Locking removes it instead of storing 0, so a
    // later read falls back to the caller's default.
    step->unlock = false;
    step->Activate();
    EXPECT_FALSE(Store().HasKey("MOVEDASH_ATTACK"));
    UnlockablePlayerMoveData* fourth = UnlockablePlayerMoveData::Of(UnlockablePlayerMovesName::ATTACK_4TH);
    // Lock() clears the flag, but LoadData() sets it again, so a lock on this move lasts only
    // until the next load.
    fourth->Lock();
    EXPECT_FALSE(fourth->unlocked);
    fourth->LoadData();
    EXPECT_TRUE(fourth->unlocked);
}

TEST_F(TutorialStepTest, UnlockingAKlonderAlreadyUnlockedKeepsItsLevel) {
    CharacterSelectData klonder;
    klonder.data.id = 3;
    klonder.startingLevel = 1;
    // Level 7 differs from the starting level 1, so a step that reset the level regardless would
    // be caught.
    klonder.data.unlocked = true;
    klonder.data.currentLevel = 7;
    auto* step = engine::GameObject::Create("Unlock")->AddComponent<Tutorial::CharacterUnlocker>();
    step->unlockedData = &klonder;
    step->Activate();
    EXPECT_EQ(klonder.data.currentLevel, 7);
    // With the flag cleared the same step unlocks the klonder and sets its level to startingLevel,
    // dropping the 7.
    klonder.data.unlocked = false;
    step->Activate();
    EXPECT_TRUE(klonder.data.unlocked);
    EXPECT_EQ(klonder.data.currentLevel, 1);
}

}  // namespace
