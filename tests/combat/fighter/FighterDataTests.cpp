/*
 * Loads fighter templates through a DataRegistry and checks both ends of the job: sound records
 * come out linked to each other and can be applied to components, and broken ones are refused with
 * an error that names file, record and field. The first test reads the game's own data. The second
 * adds one faulty template to an in-memory copy of the same files through LoadWith, which fills in
 * whatever the case leaves out, so that the fault under test is the single one reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/animation/ActionClips.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitSparkData.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/ClipVolumeData.h"

using namespace engine;

namespace {

class FighterDataTest : public EngineFixture {
protected:
    // Fighter records point at clips, flairs, sparks and motion data, so those types have to be
    // known to the registry before anything is loaded, or the links could not be resolved.
    static void Register(DataRegistry& data) {
        EngineData::Register(data);
        ClipVolumeData::Register(data);
        GameFlairValuesContainer::Register(data);
        HitSparkData::Register(data);
        FighterMotionData::Register(data);
        FighterData::Register(data);
    }
    static std::map<std::string, std::string> GameFiles() { return DesignDataFiles(); }
    // The game's files with one more template and three more definitions in fighters.json.
    static DataErrors LoadWith(const std::string& fighterJson) {
        // The map is a copy, so changes made for one case do not reach the next.
        auto files = GameFiles();
        nlohmann::json fighters = nlohmann::json::parse(files["combat/fighters.json"]);
        // These give the cases hit definitions that surely resolve, whatever ids the game's data
        // uses. A case that wants a broken link names something else, such as "nope".
        for (const char* id : {"a1", "a2", "a3"})
            fighters["attackHitValues"].push_back({{"id", id}, {"attackHitSize", {1, 1}}});
        nlohmann::json fighter = nlohmann::json::parse(fighterJson);
        // What every record needs beyond the fields a case is about (a null stands for absent).
        const nlohmann::json needed = {{"bodyBox", {0.6, 0.6}},
                                       {"walkingSpeed", 1},
                                       {"runningSpeed", 2},
                                       {"knockUpDefault", "enemy_default"},
                                       {"enemy",
                                        {{"basicAttackHitValues", "a1"},
                                         {"attackSlotHitValues", "a2"},
                                         {"stepHitValues", "a3"},
                                         {"hpDifficultyMultipliers", {1}}}}};
        // A key that is present with a null counts as contained and is left alone, which is how a
        // case takes a needed field away. Leaving the key out brings the default in: the summon
        // cases write "enemy": null to avoid the enemy part, while the last one omits the key,
        // receives the default part and is refused for having it.
        for (const auto& [key, value] : needed.items())
            if (!fighter.contains(key)) fighter[key] = value;
        fighters["fighters"].push_back(fighter);
        files["combat/fighters.json"] = fighters.dump();
        // A new registry for each call, so no record or error is carried over from an earlier
        // case.
        DataRegistry data;
        Register(data);
        return data.LoadFromTexts(files);
    }
};

}  // namespace

// The game's fighters link their records, and a template hands its record to its components.
TEST_F(FighterDataTest, TheStartingKlonderAndThePlainEnemyLinkTheirRecordsAndApplyThem) {
    // The records found below are reached by pointer, so the registry has to outlive every use of
    // them in this test.
    DataRegistry data;
    Register(data);
    DataErrors errors = data.Load();
    // Stops the test at the first load error, since the links checked afterwards mean nothing on a
    // failed load.
    ASSERT_TRUE(errors.Empty()) << errors.Message();

    const FighterData* tavrin = FighterData::Find("tavrin", data);
    ASSERT_NE(tavrin, nullptr);
    EXPECT_EQ(tavrin->kind, FighterData::Kind::PLAYER);
    // Compares addresses: the link must be the registry's own record for that id, not an equal
    // copy.
    EXPECT_EQ(tavrin->actionClips, ActionClips::Find(tavrin->actionClipsId, data));
    EXPECT_NE(tavrin->animatorController, nullptr);
    // Every step of the combo has its attack and its clip.
    ASSERT_GE(static_cast<int>(tavrin->attackHitValues.size()), tavrin->actionStats.maxAttackCounter);
    EXPECT_GE(tavrin->actionClips->mAttackClips.size(), tavrin->attackHitValues.size());
    for (std::size_t i = 0; i < tavrin->attackHitValues.size(); ++i) {
        const AttackHitValues* step = tavrin->attackHitValues[i];
        ASSERT_NE(step, nullptr);
        // The ids and the linked records are parallel lists, so the record at index i must be the
        // one its id at index i looks up.
        EXPECT_EQ(step, data.Find<AttackHitValues>(AttackHitValues::kType, tavrin->attackHitValueIds[i]));
        for (const GameFlairValuesContainer* flair : step->onHitFlairs) EXPECT_NE(flair, nullptr);
    }
    // A spark named by id is found once the scene has its spark pool.
    const AttackHitValues* finisher = tavrin->attackHitValues.back();
    ASSERT_FALSE(finisher->onHitEffectId.empty());
    // The same call is made before and after the pool is built. It gives null first and the spark
    // later, so the id is looked up when asked for and not fixed at load; building the pool
    // earlier would spoil this check.
    EXPECT_EQ(finisher->GetOnHitEffect(), nullptr);
    OnHitEffectsPool* sparks = OnHitEffectsPool::Build(data);
    ASSERT_NE(sparks, nullptr);
    EXPECT_NE(finisher->GetOnHitEffect(), nullptr);
    // The spark handed out is the pool's template itself, compared by address.
    EXPECT_EQ(finisher->GetOnHitEffect(), sparks->Template(finisher->onHitEffectId));

    const FighterData* grunt = FighterData::Find("grunt", data);
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(grunt->kind, FighterData::Kind::ENEMY);
    auto* go = GameObject::Create("Grunt");
    auto* c = go->AddComponent<Character>();
    auto* a = go->AddComponent<CharacterAction>();
    // ApplyTo takes both components by reference, so they must be on the object already. It hands
    // over the values from the template, and the growth curves are compared by what they give at
    // level 1.
    grunt->ApplyTo(*c, *a);
    EXPECT_EQ(c->element, grunt->element);
    EXPECT_EQ(c->hpStatGrowth.GetLevelValue(1), grunt->hpStatGrowth.GetLevelValue(1));
    EXPECT_EQ(c->attackStatGrowth.GetLevelValue(1), grunt->attackStatGrowth.GetLevelValue(1));
    EXPECT_EQ(c->dropCount, grunt->dropCount);
    EXPECT_EQ(a->battleStats.juggleCount, grunt->actionStats.juggleCount);
    // The action clips are shared with the template by pointer, so the fighter depends on the
    // registry that holds them.
    EXPECT_EQ(a->actionClips, grunt->actionClips);
}

// Every case uses the id "brute" and carries one fault in an otherwise complete record. A new case
// has to keep to that, since a second fault would add an error and fail the count below.
TEST_F(FighterDataTest, BrokenTemplatesAreRefusedNamingTheTemplateAndTheField) {
    struct Case {
        const char* what;
        std::string json;
        // The full path inside the record, with a dot for a nested part, as in
        // "enemy.attackSlotHitValues".
        const char* field;
        // A piece of the message that must occur in it; the rest of the wording is free to change.
        const char* message;
    };
    // Two limits are tested against maxAttackCounter. With 3 steps and three hit definitions, the
    // grunt's clips are too few; with 2 steps and one definition, the definitions are too few.
    // Most other cases use 2 steps with three definitions, which is accepted. List positions in
    // messages count from 0, so [1, 0] is reported at [1], the second multiplier.
    const Case cases[] = {
        {"fewer clips than combo steps",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 3 },
              "hpStatGrowth": {}, "attackStatGrowth": {}, "attackHitValues": ["a1", "a2", "a3"],
              "actionClips": "grunt", "animatorController": "grunt" })",
         "actionClips", "fewer than its maxAttackCounter 3"},
        {"fewer hit definitions than combo steps",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {}, "attackHitValues": ["a1"],
              "actionClips": "grunt", "animatorController": "grunt" })",
         "attackHitValues", "1 hit definitions for its 2 combo steps"},
        {"unknown hit definition",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {}, "attackHitValues": ["a1", "nope"],
              "actionClips": "grunt", "animatorController": "grunt" })",
         "attackHitValues", "unknown AttackHitValues \"nope\""},
        {"unknown element",
         R"({ "id": "brute", "kind": "ENEMY", "element": "WOOD", "actionStats": { "maxAttackCounter": 2 }, "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt" })",
         "element", ""},
        {"unknown action clips",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "nobody", "animatorController": "grunt" })",
         "actionClips", "nobody"},
        {"no body box",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "bodyBox": null })",
         "bodyBox", ""},
        {"an enemy without its enemy part",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "enemy": null })",
         "enemy", ""},
        {"an unknown slot box",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "enemy": { "basicAttackHitValues": "a1", "attackSlotHitValues": "nope", "stepHitValues": "a3",
                         "hpDifficultyMultipliers": [1] } })",
         "enemy.attackSlotHitValues", "nope"},
        {"a zero multiplier",
         R"({ "id": "brute", "kind": "ENEMY", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "enemy": { "basicAttackHitValues": "a1", "attackSlotHitValues": "a2", "stepHitValues": "a3",
                         "hpDifficultyMultipliers": [1, 0] } })",
         "enemy.hpDifficultyMultipliers", "[1] must be above 0"},
        {"a summon without the tags it fights",
         R"({ "id": "brute", "kind": "SUMMON", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "enemy": null, "summon": { "basicAttackHitValues": "a1", "attackSlotHitValues": "a2" } })",
         "summon.targets", ""},
        {"a summon with an empty list of tags",
         R"({ "id": "brute", "kind": "SUMMON", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "enemy": null, "summon": { "targets": [], "basicAttackHitValues": "a1", "attackSlotHitValues": "a2" } })",
         "summon.targets", "at least 1 entry"},
        {"a summon with an enemy part",
         R"({ "id": "brute", "kind": "SUMMON", "element": "ROCK", "actionStats": { "maxAttackCounter": 2 },
              "hpStatGrowth": {}, "attackStatGrowth": {},
              "attackHitValues": ["a1", "a2", "a3"], "actionClips": "grunt", "animatorController": "grunt",
              "summon": { "targets": [ { "tag": "Enemy" } ], "basicAttackHitValues": "a1", "attackSlotHitValues": "a2" } })",
         "enemy", "belongs to enemy records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataErrors errors = LoadWith(c.json);
        // One fault must give one error, with no follow-up errors from the links that depend on
        // it. It is an assertion because the next line reads the first entry.
        ASSERT_EQ(errors.Count(), 1u) << errors.Message();
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, "combat/fighters.json");
        EXPECT_EQ(e.record, "brute");
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}
