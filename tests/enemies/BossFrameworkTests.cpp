/*
 * Checks the boss intro and the attack warnings by stepping frames and looking at the state in
 * between. The intro tests use a full arena: SetBoss takes control from the fighters at once, and
 * the bar, the stored steps and the return of control follow some frames later. The warning tests
 * need only the engine and one caster, from which IndicatorController places and turns its shapes,
 * while BlackMask dims the screen through a shared instance. Time matters throughout, so
 * expectations are tied to frame counts or to seconds measured from a noted start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/feedback/BlackMask.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVisualizer.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/boss/BossBattleUI.h"
#include "enemies/boss/BossData.h"
#include "enemies/boss/Indicator.h"
#include "enemies/boss/IndicatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Player.h"
#include "support/ArenaFixture.h"
#include "support/engine/EngineFixture.h"
#include "ui/screens/EventSystemController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Three grunts in the arena; the first one is the boss.
class BossIntroTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyPositions = {{2, 0}, {3, 1}, {4, -1}};
        // The enemies' controllers must be in charge from the start, or the intro would have no
        // control to take.
        o.enemiesDecide = true;
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        GameObject* holder = GameObject::Create("Boss Battle UI");
        ui = holder->AddComponent<BossBattleUI>();
        GameObject* bar = GameObject::Create("Boss HP Bar");
        bar->transform()->SetParent(holder->transform(), false);
        // Starts hidden, so a visible bar can only mean that the intro has brought it in.
        bar->SetActive(false);
        ui->bossHpVisualizer = bar->AddComponent<EnemyHpVisualizer>();
        bossData.id = "test_boss";
        bossData.bossName = "Test Boss";
        Step();
    }
    Enemy* EnemyAt(int i) const { return arena.Enemies()[static_cast<std::size_t>(i)].enemy(); }
    EnemyController* Brain(int i) const { return EnemyAt(i)->GetComponent<EnemyController>(); }

    BossBattleUI* ui = nullptr;
    BossData bossData;
};

}  // namespace

// The intro takes control only from those that had it, and gives it back only to those it took
// it from that are still alive; the steps run once, when the bars come in.
TEST_F(BossIntroTest, FreezesForTheSplashThenGivesBackOnlyWhatItTook) {
    Enemy* boss = EnemyAt(0);
    boss->bossData = &bossData;
    Brain(2)->hasControl = false;  // frozen before the intro (a burst, a grab, a dialogue)
    int steps = 0;
    // The second step is empty, and the run has to get past it.
    ui->SetBoss(boss, {[&steps] { ++steps; }, {}});
    Player* klonder = arena.ActiveKlonder().player();

    EXPECT_FALSE(EventSystemController::isEnabled);
    EXPECT_FALSE(klonder->HasControl());
    EXPECT_GE(klonder->action->invulnerableTimer, 0.5f);
    EXPECT_FALSE(Brain(0)->hasControl);
    EXPECT_FALSE(Brain(1)->hasControl);
    EXPECT_EQ(ui->bossHpVisualizer->enemyCharacter.get(), boss);
    // Enemy 1 had control when the intro took it, so only a check for life at the moment of return
    // can keep it from getting control back.
    static_cast<EnemyHpVital*>(EnemyAt(1)->hpVital.get())->Kill();  // dies during the freeze

    // The bar, the steps and the return of control belong to one moment, which falls after frame
    // 25 and by frame 35.
    Step(25);
    EXPECT_FALSE(ui->bossHpVisualizer->gameObject()->activeSelf());
    EXPECT_EQ(steps, 0);
    Step(10);
    EXPECT_TRUE(ui->bossHpVisualizer->gameObject()->activeSelf());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_TRUE(klonder->HasControl());
    EXPECT_TRUE(Brain(0)->hasControl);
    EXPECT_FALSE(Brain(1)->hasControl) << "dead during the freeze";
    EXPECT_FALSE(Brain(2)->hasControl) << "not frozen by the intro";
}

// A later intro of an enemy without boss data shows no bar and runs none of the steps an earlier
// intro stored; a klonder held before the intro stays held.
TEST_F(BossIntroTest, AnIntroWithoutBossDataRunsNoOldStepsAndLeavesAHeldKlonderHeld) {
    // This first intro exists to leave boss data and a step behind, which the second one must not
    // reuse.
    EnemyAt(0)->bossData = &bossData;
    int steps = 0;
    ui->SetBoss(EnemyAt(0), {[&steps] { ++steps; }});
    Step(40);
    ASSERT_EQ(steps, 1);

    Player* klonder = arena.ActiveKlonder().player();
    // Control is already gone when the second intro begins, so the intro has nothing to take here
    // and must give nothing back.
    klonder->DisableController();
    ui->SetBoss(EnemyAt(1), {});
    Step(40);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ui->selectedBossData, nullptr);
    EXPECT_FALSE(klonder->HasControl());
    EXPECT_TRUE(Brain(1)->hasControl);
}

namespace {

class WarningTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The shapes are looked up by template name, so they have to be registered before a test
        // asks for one.
        IndicatorController::RegisterTemplates();
        GameObject* boss = GameObject::Create("Boss");
        // Away from the origin, so that a mirrored offset differs from a mirrored world position.
        boss->transform()->SetPosition({5, 1, 0});
        caster = boss->AddComponent<Character>();
        controller = boss->AddComponent<IndicatorController>();
        controller->caster = caster;
    }
    static float Now() { return engine::Time::time(); }

    Character* caster = nullptr;
    IndicatorController* controller = nullptr;
};

using Behaviour = IndicatorController::Behaviour;

}  // namespace

TEST_F(WarningTest, DimmerEndsWithTheLongestRequestInEitherOrder) {
    struct Case {
        float first, second, hidesAt;
    };
    // The second request comes 1 s after the first. Asking 7.5 s and then 4.5 s gives ends at 7.5
    // and 5.5, so the first stands; 4.5 s and then 7.5 s gives 4.5 and 8.5, so the second extends
    // it.
    for (const Case c : {Case{7.5f, 4.5f, 7.5f}, Case{4.5f, 7.5f, 8.5f}}) {
        SCOPED_TRACE(c.first);
        const float start = Now();
        BlackMask::Show(0.83f, c.first);
        while (Now() - start < 1.0f) Step();
        BlackMask::Show(0.83f, c.second);
        GameObject* mask = BlackMask::Instance()->mask.get();
        while (Now() - start < c.hidesAt - 0.05f) Step();
        // Still up 0.05 s before the expected end, and gone six frames later, which pins the end
        // from both sides.
        EXPECT_TRUE(mask->activeSelf());
        Step(6);
        EXPECT_FALSE(mask->activeSelf());
    }
}

TEST_F(WarningTest, DimmerOfANewSceneStartsWithoutAnEnd) {
    BlackMask::Show(0.83f, 100.0f);
    Step();
    // The old instance dies with 100 s still requested. The next one must begin at zero, or the
    // half-second request below would be outlasted by the old end.
    engine::Object::Destroy(BlackMask::Instance()->gameObject());
    Step();
    EXPECT_FLOAT_EQ(BlackMask::Instance()->hideTime, 0.0f);
    BlackMask::Show(0.5f, 0.5f);
    Step(40);
    EXPECT_FALSE(BlackMask::Instance()->mask->activeSelf());
}

// A timed SIZED behaviour holds its start size through its delay, grows over its sizing time
// and hands over to the next behaviour about delay + duration after it began.
TEST_F(WarningTest, SizedBehaviourHoldsGrowsAndHandsOver) {
    IndicatorController::IndicatorData data;
    data.id = "grow";
    data.indicator = engine::Template(IndicatorController::ShapeTemplateName("BOX"));
    // With a delay of 0.5 s and 1 s of growth from 0 to 4, the width is 0 at 0.45 s, about 2 at
    // 1.0 s when half the growth is done, and 4 at the handover near 1.5 s.
    Behaviour grow;
    grow.type = Behaviour::Type::SIZED;
    grow.delay = 0.5f;
    grow.timed = true;
    grow.duration = 1.0f;
    grow.sizingDuration = 1.0f;
    grow.startSize = {0, 1};
    grow.endSize = {4, 1};
    Behaviour hold;  // untimed: stays until destroyed
    // Equal to the end size of the behaviour before it, so the width reads 4 on whichever side of
    // the handover the frame falls.
    hold.startSize = {4, 1};
    data.behaviours = {grow, hold};
    Indicator* shape = controller->CreateIndicator(data);
    ASSERT_NE(shape, nullptr);
    const float start = Now();
    while (Now() - start < 0.45f) Step();
    EXPECT_FLOAT_EQ(shape->transform()->localScale().x, 0.0f);
    while (Now() - start < 1.0f) Step();
    EXPECT_NEAR(shape->transform()->localScale().x, 2.0f, 0.2f);
    while (shape->currentIndex == 0 && Now() - start < 3.0f) Step();
    EXPECT_NEAR(Now() - start, 1.5f, 0.1f);  // whole frames, from the shape's first frame
    EXPECT_FLOAT_EQ(shape->transform()->localScale().x, 4.0f);
    controller->DestroyIndicators();
    Step();
    // The controller's slot must read as empty once its shape is destroyed.
    EXPECT_FALSE(controller->indicators[0]);
}

TEST_F(WarningTest, ABossFacingLeftMirrorsItsWarningsPlaceAndArrowRotation) {
    // Facing left, the offset of 2 is taken the other way from the caster at x 5, giving 3, while
    // y stays 1. The angle is mirrored about the vertical, 180 - 30 = 150.
    caster->Flip(true);
    IndicatorController::IndicatorData data;
    data.id = "arrow";
    data.indicator = engine::Template(IndicatorController::ShapeTemplateName("ARROW"));
    data.startPoint.relevant = true;
    data.startPoint.isFacingRelevant = true;
    data.startPoint.position = {2, 0, 0};
    Behaviour point;
    point.startSize = {3, 0.3f};
    point.setsRotation = true;
    point.startRotation = {0, 0, 30};
    point.isRotationFacingRelevant = true;
    data.behaviours = {point};
    Indicator* shape = controller->CreateIndicator(data);
    ASSERT_NE(shape, nullptr);
    Step(2);
    EXPECT_FLOAT_EQ(shape->transform()->position().x, 3.0f);
    EXPECT_FLOAT_EQ(shape->transform()->position().y, 1.0f);
    EXPECT_NEAR(shape->transform()->eulerAngles().z, 150.0f, 0.01f);
    EXPECT_EQ(controller->CreateIndicator(0), nullptr);  // no data at index 0
}

TEST_F(WarningTest, ArrowTailIsTheLengthLessTheHeadNeverUnderItsShortest) {
    GameObject* go =
        engine::Object::Instantiate(engine::Template(IndicatorController::ShapeTemplateName("ARROW")));
    auto* arrow = go->GetComponent<ArrowIndicator>();
    struct Case {
        float asked, tail;
    };
    // A length of 3.0 less the 0.3 head leaves a tail of 2.7. For 0.05 the difference would be
    // negative, so the tail stops at 0.1. The stored length, the head's position and the drawn
    // body must all agree, or the arrow comes apart.
    for (const Case c : {Case{0.05f, 0.1f}, Case{3.0f, 2.7f}}) {
        arrow->SetSize({c.asked, 0.3f});  // a head 0.3 wide
        EXPECT_NEAR(arrow->length, c.tail, 1e-5f);
        EXPECT_NEAR(arrow->headTransform->localPosition().x, c.tail, 1e-5f);
        EXPECT_NEAR(arrow->tailBodyRenderer->size().x, c.tail, 1e-5f);
    }
}
