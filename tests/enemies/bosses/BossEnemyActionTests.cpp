/*
 * Pins two duties of the shared boss action with a minimal boss built on it: reporting a defeat by
 * stage difficulty, and cutting a special on a flinch or knock-up. The stub supplies an easy and a
 * hard event, a switch that silences the report and a counter of cuts. The fixture writes down the
 * achievement events as text in arrival order, so a case compares the whole list and an extra
 * report fails just as a lacking one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "flow/GameManager.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

class TestBoss : public BossEnemyAction {
public:
    int cuts = 0;
    bool reports = true;
    DefeatEvents GetDefeatEvents() const override {
        return {AchievementEvent::DEFEAT_MAYOR_EASY, AchievementEvent::DEFEAT_MAYOR_HARD};
    }
    bool ReportsDefeat() const override { return reports; }

protected:
    void OnSpecialCut() override { ++cuts; }
};

class BossEnemyActionTest : public EngineFixture {
protected:
    std::vector<std::string> heard;
    void SetUp() override {
        EngineFixture::SetUp();
        // The fixture's address serves as the tag, so TearDown can take out this listener alone;
        // the lambda captures this and must be gone before the fixture is.
        ProgressEvents::Achievements().Add(
            [this](AchievementEvent e, int v, bool replace) {
                heard.push_back(std::string(AchievementEventName(e)) + " " + std::to_string(v) +
                                (replace ? " replaced" : ""));
            },
            this);
    }
    void TearDown() override {
        ProgressEvents::Achievements().RemoveTag(this);
        EngineFixture::TearDown();
    }
    static auto Boss() {
        return MakeFighter<Enemy, TestBoss, EnemyHpVital>("Boss", {0, 0}, WeaknessTriangle::Element::ROCK, 10,
                                                          100);
    }
};

}  // namespace

TEST_F(BossEnemyActionTest, TheDefeatOfTheStagesDifficultyIsReportedOnceAndMediumReportsNothing) {
    struct Case {
        int difficulty;
        bool reports;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, true, {"DEFEAT_MAYOR_EASY 1"}},
        {1, true, {}},
        {2, true, {"DEFEAT_MAYOR_HARD 1"}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        GameManager::CreateInstance();
        GameManager::instance->stageDifficulty = c.difficulty;
        auto boss = Boss();
        boss.action->reports = c.reports;
        Step();
        // Emptying the vital brings the first death and its report; the direct call after it must
        // add nothing to the list.
        boss.hp->Consume(500);
        boss.action->OnDeath();  // a second zero finds it dead
        EXPECT_EQ(heard, c.expected) << "difficulty " << c.difficulty;
        GameObject::Destroy(boss.go);
        Step();
    }
}

TEST_F(BossEnemyActionTest, AFlinchOrKnockUpCutsOnlyASpecialWhoseEndIsPending) {
    auto boss = Boss();
    Step();
    boss.action->OnFlinch();
    EXPECT_EQ(boss.action->cuts, 0) << "no special was running";

    // Two resets and one flinch must give one cut, and the cut must also take the pending
    // EndSpecial away, or it would come late and end a special that is already over.
    boss.action->ResetEndSpecial();
    boss.action->ResetEndSpecial();  // scheduled again, not twice
    boss.action->OnFlinch();
    EXPECT_EQ(boss.action->cuts, 1);
    EXPECT_FALSE(boss.action->IsInvoking("EndSpecial"));

    boss.action->ResetEndSpecial();
    boss.action->OnKnockUp();
    EXPECT_EQ(boss.action->cuts, 2);
    EXPECT_FALSE(boss.action->IsInvoking("EndSpecial"));
}
