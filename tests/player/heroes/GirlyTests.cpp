// The girl's burst: two groups of cats that replace the last burst's, face and level as she does,
// and whose knock-outs are hers.
#include <gtest/gtest.h>

#include <vector>

#include "combat/combo/ComboManager.h"
#include "combat/fighter/Character.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "core/rules/WeaknessTriangle.h"
#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "player/heroes/GirlyAction.h"
#include "player/summons/SummonAction.h"
#include "support/ArenaFixture.h"
#include "support/CombatTestKit.h"

namespace {

// Summons the girl's cats in a one-enemy arena and checks what they take from her, when the old
// ones leave and who is credited with their knock-outs. SummonCats fills the summon lists of two
// skills, and LivingCats gathers what is still alive from both. The tests hold engine references
// to the cats, which turn false once a cat is destroyed, so a cat that has gone can be told from
// one that remains.
class GirlyTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.team = {"girly"};
        o.klonderPosition = {0.0f, 0.0f};
        o.enemyPositions = {{4.0f, 0.0f}};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        Step(5);
    }

    GirlyAction* girl() const { return dynamic_cast<GirlyAction*>(arena.ActiveKlonder().action); }

    std::vector<engine::Ref<engine::GameObject>> LivingCats() const {
        std::vector<engine::Ref<engine::GameObject>> cats;
        // Cats of the first skill come before those of the second; references to destroyed cats
        // are skipped, so the size counts the living only.
        for (SummonSkill* s : {girl()->summonCatSkill1.get(), girl()->summonCatSkill2.get()})
            for (const engine::Ref<engine::GameObject>& c : s->summons)
                if (c) cats.push_back(c);
        return cats;
    }
};

TEST_F(GirlyTest, EachCatFacesAsSheDoesTakesHerLevelAndFightsForHer) {
    GirlyAction* a = girl();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->summonCatSkill1 && a->summonCatSkill2);
    Player* self = arena.ActiveKlonder().player();
    // Level and facing are set before the summon, since the cats take them from her as they are
    // made.
    self->level = 7;
    self->Flip(true);
    a->SummonCats();
    const auto cats = LivingCats();
    ASSERT_EQ(cats.size(), 4u) << "two from each skill";
    for (const auto& cat : cats) {
        const Character* c = cat->GetComponent<Character>();
        EXPECT_TRUE(c->isFlipped);
        EXPECT_EQ(c->level, 7);
        EXPECT_EQ(cat->GetComponent<SummonAction>()->summonerCharacter.get(), self);
    }
}

TEST_F(GirlyTest, ASecondSpecialSendsTheFirstCatsAwayBeforeNewOnesCome) {
    GirlyAction* a = girl();
    a->SummonCats();
    const auto first = LivingCats();
    ASSERT_EQ(first.size(), 4u);
    // Every first cat is gone by the time any second one is made.
    int firstLeftAtASummon = 0;
    // Added after the first burst, so the handlers run only for the second. If the second skill's
    // two old cats went only after the first skill had summoned, its two new cats would each count
    // both, giving 4.
    for (SummonSkill* s : {a->summonCatSkill1.get(), a->summonCatSkill2.get()})
        s->onSummonEventHandler.Add([&](engine::GameObject*) {
            for (const auto& c : first) firstLeftAtASummon += c ? 1 : 0;
        });
    a->SummonCats();
    EXPECT_EQ(firstLeftAtASummon, 0);
    for (const auto& c : first) EXPECT_FALSE(c);
    EXPECT_EQ(LivingCats().size(), 4u);
}

TEST_F(GirlyTest, ACatsKnockOutCountsForHerComboAndQuests) {
    // Must exist before the knock-out, or the quest event would pass unrecorded.
    QuestRecorder quests;
    girl()->SummonCats();
    Step(2);
    engine::GameObject* cat = LivingCats().front().get();
    auto* catAction = cat->GetComponent<SummonAction>();
    const ArenaFighter& grunt = arena.Enemies()[0];
    // With 1 HP left, the cat's one basic hit is enough to knock the grunt out.
    grunt.hp->current = 1.0f;
    const int comboBefore = arena.combo->currentCombo;
    HitBox* target[1] = {grunt.hitBox};
    // The hit is dealt directly, without waiting for the cat to choose a target or play a clip.
    catAction->HitTargets(target, catAction->basicAttackHitValues,
                          catAction->GetHitProperties(catAction->basicAttackHitValues));
    ASSERT_TRUE(grunt.action->isDead);
    EXPECT_EQ(arena.combo->currentCombo, comboBefore + 1);
    // Comparing the whole list also proves that the knock-out was reported once, not twice.
    EXPECT_EQ(quests.Values(DailyQuestManager::QuestEvent::KO_ENEMY_TECH_TYPE), std::vector<int>{1})
        << "a grunt is of the scissors element";
}

}  // namespace
