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
        auto files = GameFiles();
        nlohmann::json fighters = nlohmann::json::parse(files["combat/fighters.json"]);
        for (const char* id : {"a1", "a2", "a3"})
            fighters["attackHitValues"].push_back({{"id", id}, {"attackHitSize", {1, 1}}});
        fighters["fighters"].push_back(nlohmann::json::parse(fighterJson));
        files["combat/fighters.json"] = fighters.dump();
        DataRegistry data;
        Register(data);
        return data.LoadFromTexts(files);
    }
};

}  // namespace

TEST_F(FighterDataTest, TheStartingKlonderAndThePlainEnemyLoadAsCompleteFighters) {
    DataRegistry data;
    Register(data);
    DataErrors errors = data.Load();
    ASSERT_TRUE(errors.Empty()) << errors.Message();

    const FighterData* tavrin = FighterData::Find("tavrin", data);
    ASSERT_NE(tavrin, nullptr);
    EXPECT_EQ(tavrin->kind, FighterData::Kind::PLAYER);
    EXPECT_EQ(tavrin->characterName, Character::CharacterName::TAVRIN);
    EXPECT_EQ(tavrin->actionStats.maxAttackCounter, 3);
    ASSERT_EQ(tavrin->attackHitValues.size(), 5u);  // room for the 4th and 5th steps
    EXPECT_EQ(tavrin->actionClips, ActionClips::Find("tavrin", data));
    EXPECT_NE(tavrin->animatorController, nullptr);
    EXPECT_GE(tavrin->actionClips->mAttackClips.size(), 5u);
    const AttackHitValues* finisher = tavrin->attackHitValues[2];
    EXPECT_EQ(finisher->remarks, "3");
    EXPECT_EQ(finisher->powerPercentage, 130);
    EXPECT_FLOAT_EQ(finisher->hardMultiplier, 1.25f);
    EXPECT_FLOAT_EQ(finisher->attackHitSize.x, 1.5f);
    EXPECT_FLOAT_EQ(finisher->knockbackData.intensity, 0.3f);
    ASSERT_EQ(finisher->onHitFlairs.size(), 1u);
    EXPECT_EQ(finisher->onHitFlairs[0], GameFlairValuesContainer::Find("hit", data));
    EXPECT_EQ(finisher->onHitEffectId, "spark_normal");
    EXPECT_EQ(finisher->GetOnHitEffect(), nullptr);  // no spark pool in the scene yet
    OnHitEffectsPool* sparks = OnHitEffectsPool::Build(data);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(finisher->GetOnHitEffect(), sparks->Template("spark_normal"));
    EXPECT_NE(finisher->GetOnHitEffect(), nullptr);

    const FighterData* grunt = FighterData::Find("grunt", data);
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(grunt->kind, FighterData::Kind::ENEMY);
    EXPECT_EQ(grunt->element, WeaknessTriangle::Element::SCISSORS);
    EXPECT_EQ(grunt->attackStatGrowth.GetLevelValue(1), 4);

    auto* go = GameObject::Create("Grunt");
    auto* c = go->AddComponent<Character>();
    auto* a = go->AddComponent<CharacterAction>();
    grunt->ApplyTo(*c, *a);
    EXPECT_EQ(c->element, WeaknessTriangle::Element::SCISSORS);
    EXPECT_EQ(c->hpStatGrowth.GetLevelValue(1), 35);
    EXPECT_EQ(a->battleStats.juggleCount, 3);
    EXPECT_EQ(a->actionClips, grunt->actionClips);
}

TEST_F(FighterDataTest, BrokenTemplatesAreRefusedNamingTheTemplateAndTheField) {
    struct Case {
        const char* what;
        std::string json;
        const char* field;
        const char* message;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataErrors errors = LoadWith(c.json);
        ASSERT_EQ(errors.Count(), 1u) << errors.Message();
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, "combat/fighters.json");
        EXPECT_EQ(e.record, "brute");
        EXPECT_EQ(e.field, c.field);
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
}
