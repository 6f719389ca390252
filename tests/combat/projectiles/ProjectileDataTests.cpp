/*
 * Checks that projectile records become object templates and that faulty records are reported. The
 * first test loads small JSON texts into a registry, registers the templates and instantiates one
 * object per record by the name "projectile/" plus its id, then compares the component's fields
 * with the record. The second puts one faulty record at a time into an otherwise small data set
 * and expects an error that names the field. Both rely on record types being registered before the
 * load.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "combat/devices/CrizyFanAccelerated.h"
#include "combat/devices/CrizyFanHoming.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitSparkData.h"
#include "combat/projectiles/AcceleratedProjectile.h"
#include "combat/projectiles/HomingProjectile.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/ClipVolumeData.h"

using namespace engine;

namespace {

class ProjectileDataTest : public EngineFixture {
protected:
    static void RegisterAll(DataRegistry& data) {
        EngineData::Register(data);
        ClipVolumeData::Register(data);
        GameFlairValuesContainer::Register(data);
        HitSparkData::Register(data);
        FighterData::Register(data);
        FighterMotionData::Register(data);
    }
};

// Each kind of record becomes a template of its own kind, carrying the record's values and the
// attack it names.
TEST_F(ProjectileDataTest, EveryKindBuildsItsTemplateFromItsRecord) {
    DataRegistry data;
    EngineData::Register(data);
    AttackHitValues::Register(data);
    FighterMotionData::Register(data);
    // The records refer to each other by id: projectiles name sprites, the attack `jab` and the
    // curve `lift`. Those have to be part of the same load, or the references would be reported as
    // errors.
    const DataErrors errors = data.LoadFromTexts(
        {{"sprites.json", R"({ "sprites": [ { "id": "s" }, { "id": "m" } ] })"},
         {"audio.json", "{}"},
         {"combat/movements.json", "{}"},
         {"combat/knockup.json",
          R"({ "curves": [ { "id": "lift", "points": [[0, 0], [0.5, 2], [1, 0]], "knockUpDuration": 0.6 } ] })"},
         {"combat/action_clips.json", "{}"},
         {"combat/fighters.json", R"({ "attackHitValues": [ { "id": "jab", "attackHitSize": [1, 1] } ] })"},
         {"combat/projectiles.json", R"({ "projectiles": [
            { "id": "barrel", "kind": "THROWN_ITEM", "sprite": "s", "attack": "jab", "hitTags": ["Enemy"],
              "throwDistance": 4, "throwDuration": 0.5 },
            { "id": "shot", "kind": "HORIZONTAL", "sprite": "s", "attack": "jab", "hitTags": ["Player", "Ally"],
              "speed": 7 },
            { "id": "missile", "kind": "VERTICAL", "sprite": "s", "attack": "jab", "hitTags": ["Player"],
              "canHitHeight": 0.7, "markerSprite": "m" },
            { "id": "fan", "kind": "HOMING", "sprite": "s", "rotationSpeed": 45 },
            { "id": "rocket", "kind": "ACCELERATED", "sprite": "s", "endSpeed": 6 },
            { "id": "smoke", "kind": "SECOND_HAND_SMOKE", "sprite": "s", "attack": "jab", "hitTags": ["Player"],
              "spawnOffset": [0.5, 1], "randomSpawnOffset": true, "spawnMaxOffset": [1, 1.5] },
            { "id": "boss_fan", "kind": "CRIZY_FAN_HOMING", "sprite": "s", "attack": "jab", "hitTags": ["Player"],
              "hitInterval": 0.25, "knocksUp": true, "knockUpCurve": "lift" },
            { "id": "hero_fan", "kind": "CRIZY_FAN_ACCELERATED", "sprite": "s", "attack": "jab",
              "hitTags": ["Enemy"], "timeToLive": 3 } ] })"}});
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    // Has to follow the load, since the templates are made from the loaded records; before it
    // there would be nothing to register.
    ProjectileTemplates::RegisterTemplates(data);
    // The comparisons with this pointer check identity: projectiles share the registry's record
    // instead of holding a copy, so the registry has to outlive them.
    const AttackHitValues* jab = AttackHitValues::Find("jab", data);

    GameObject* barrel = Object::Instantiate("projectile/barrel");
    ASSERT_NE(barrel, nullptr);
    auto* thrown = barrel->GetComponent<ThrownItem>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_FALSE(thrown->enabled());  // waits for a throw
    EXPECT_EQ(thrown->hitValues, jab);
    // The record holds no speed; it comes from 4 units in 0.5 s, which is 8 units per second.
    EXPECT_FLOAT_EQ(thrown->speed(), 8.0f);  // its distance over its duration

    GameObject* shot = Object::Instantiate("projectile/shot");
    ASSERT_NE(shot, nullptr);
    auto* straight = shot->GetComponent<HorizontalProjectile>();
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->attackHitValues, jab);
    EXPECT_EQ(straight->hitTags, (std::vector<std::string>{"Player", "Ally"}));
    EXPECT_FLOAT_EQ(straight->speed, 7.0f);

    GameObject* missile = Object::Instantiate("projectile/missile");
    ASSERT_NE(missile, nullptr);
    auto* vertical = missile->GetComponent<VerticalProjectile>();
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(vertical->bulletSpriteTransform);
    // The sprite hangs below the projectile as a child, so it can be moved without moving the
    // projectile itself.
    EXPECT_EQ(vertical->bulletSpriteTransform->parent(), missile->transform());
    // The record's second sprite, `markerSprite`, shows up as a child found by the name Marker.
    EXPECT_NE(missile->transform()->Find("Marker"), nullptr);
    EXPECT_FLOAT_EQ(vertical->canHitHeight, 0.7f);

    GameObject* fan = Object::Instantiate("projectile/fan");
    ASSERT_NE(fan, nullptr);
    // Neither this record nor the rocket names an attack or tags, and both load without errors.
    // The two CRIZY_FAN kinds further down do carry an attack, and the homing one is refused
    // without it.
    ASSERT_NE(fan->GetComponent<HomingProjectile>(), nullptr);
    EXPECT_FLOAT_EQ(fan->GetComponent<HomingProjectile>()->rotationSpeed, 45.0f);
    GameObject* rocket = Object::Instantiate("projectile/rocket");
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->GetComponent<AcceleratedProjectile>(), nullptr);
    EXPECT_FLOAT_EQ(rocket->GetComponent<AcceleratedProjectile>()->endSpeed, 6.0f);

    auto* smoke = Object::Instantiate("projectile/smoke")->GetComponent<SecondHandSmoke>();
    ASSERT_NE(smoke, nullptr);
    // Like the thrown item, it comes out of the template disabled and has to be switched on by its
    // user. The record does not mention destroyOnEnd, so the true below is set by the template.
    EXPECT_FALSE(smoke->enabled());
    EXPECT_TRUE(smoke->destroyOnEnd);
    EXPECT_EQ(smoke->spawnMaxOffset, Vector2(1, 1.5f));
    auto* bossFan = Object::Instantiate("projectile/boss_fan")->GetComponent<CrizyFanHoming>();
    ASSERT_NE(bossFan, nullptr);
    EXPECT_EQ(bossFan->attackHitValues, jab);
    EXPECT_FLOAT_EQ(bossFan->hitInterval, 0.25f);
    // A fan that knocks up needs a curve as well; here `lift` supplies it, and the broken records
    // below show the refusal without one.
    EXPECT_TRUE(bossFan->knocksUp);
    auto* heroFan = Object::Instantiate("projectile/hero_fan")->GetComponent<CrizyFanAccelerated>();
    ASSERT_NE(heroFan, nullptr);
    // The record's `hitTags` arrive in a field of another name on this component.
    EXPECT_EQ(heroFan->collidingTags, (std::vector<std::string>{"Enemy"}));
    EXPECT_FLOAT_EQ(heroFan->timeToLive, 3.0f);
}

TEST_F(ProjectileDataTest, BrokenRecordsAreRefused) {
    // Each pair holds a record and the field its error has to name. Some faults are a single bad
    // value, such as an empty tag list, a size with a zero side, or a throw duration of 0, by
    // which the distance could not be divided. Others lie between two fields: a landOffset of 1
    // against a canHitHeight of 0.5, or knocksUp without a curve. There the error names the field
    // given here as the second of the pair.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "id": "p", "kind": "HORIZONTAL", "sprite": "s", "hitTags": ["Player"] })", "attack"},
        {R"({ "id": "p", "kind": "HORIZONTAL", "sprite": "s", "attack": "jab", "hitTags": [] })", "hitTags"},
        {R"({ "id": "p", "kind": "VERTICAL", "sprite": "s", "attack": "jab", "hitTags": ["Player"],
              "canHitHeight": 0.5, "landOffset": 1 })",
         "landOffset"},
        {R"({ "id": "p", "kind": "ARROW", "sprite": "s" })", "kind"},
        {R"({ "id": "p", "kind": "HOMING", "sprite": "nope" })", "sprite"},
        {R"({ "id": "p", "kind": "THROWN_ITEM", "sprite": "s", "attack": "jab", "hitTags": ["Enemy"], "throwDuration": 0 })",
         "throwDuration"},
        {R"({ "id": "p", "kind": "HOMING", "sprite": "s", "size": [0, 1] })", "size"},
        {R"({ "id": "p", "kind": "CRIZY_FAN_HOMING", "sprite": "s", "hitTags": ["Player"] })", "attack"},
        {R"({ "id": "p", "kind": "CRIZY_FAN_HOMING", "sprite": "s", "attack": "jab", "hitTags": ["Player"],
              "knocksUp": true })",
         "knockUpCurve"},
        {R"({ "id": "p", "kind": "CRIZY_FAN_ACCELERATED", "sprite": "s", "attack": "jab", "hitTags": ["Enemy"],
              "hitInterval": 0 })",
         "hitInterval"},
    };
    // A fresh registry for each record keeps the errors of one case out of the next, which matters
    // because the records share the id `p`.
    for (const auto& [record, field] : cases) {
        SCOPED_TRACE(record);
        DataRegistry data;
        EngineData::Register(data);
        AttackHitValues::Register(data);
        FighterMotionData::Register(data);
        // The sprite `s` and the attack `jab` are valid here, so a record that names them is not
        // refused on their account.
        const DataErrors errors = data.LoadFromTexts(
            {{"sprites.json", R"({ "sprites": [ { "id": "s" } ] })"},
             {"combat/fighters.json",
              R"({ "attackHitValues": [ { "id": "jab", "attackHitSize": [1, 1] } ] })"},
             {"combat/projectiles.json", std::string(R"({ "projectiles": [ )") + record + " ] }"}});
        // Has looks for one error by file, id and field; further errors would not fail the test.
        // The file is given without its folder, although it was loaded as combat/projectiles.json.
        EXPECT_TRUE(errors.Has("projectiles.json", "p", field)) << errors.Message();
    }
}

}  // namespace
