/*
 * Checks how action clips, knock-up curves, movements and fade options are loaded, linked and
 * refused. One test loads the game's own data with all combat types registered and follows links
 * from record to record. The other two feed small JSON texts to a registry that knows just the
 * engine, hit and motion types, and look for an error at a given file, record and field. A clip's
 * events are part of this: the names they carry must resolve to records as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitSparkData.h"
#include "core/rules/BezeirCurve.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/audio/FadeOptionData.h"

using namespace engine;

namespace {

// A load of the game's data covers all of these types and their links to each other, so each must
// be registered before Load is called.
void RegisterCombatData(DataRegistry& data) {
    EngineData::Register(data);
    ClipVolumeData::Register(data);
    GameFlairValuesContainer::Register(data);
    HitSparkData::Register(data);
    FighterData::Register(data);
    FighterMotionData::Register(data);
}

class FighterMotionDataTest : public EngineFixture {};

TEST_F(FighterMotionDataTest, TheGamesDataLoadsAndLinks) {
    DataRegistry data;
    RegisterCombatData(data);
    const DataErrors errors = data.Load();
    ASSERT_TRUE(errors.Empty()) << errors.Message();

    const ActionClips* tavrin = ActionClips::Find("tavrin", data);
    ASSERT_NE(tavrin, nullptr);
    const FighterData* fighter = FighterData::Find("tavrin", data);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(fighter->actionClips, tavrin);
    // One attack clip per combo step is the least a fighter needs; extra clips are fine.
    EXPECT_GE(static_cast<int>(tavrin->mAttackClips.size()), fighter->actionStats.maxAttackCounter);
    // Retimed: 6 frames played as 5.
    EXPECT_EQ(tavrin->mAttackClips[0].currentFrameCount(), 6);
    // Speed is the clip's own frame count over the wanted one: 6 / 5 = 1.2, so the clip runs
    // faster and ends sooner.
    EXPECT_FLOAT_EQ(tavrin->mAttackClips[0].scaledSpeed(), 1.2f);
    // This 1.2 is a duration and has nothing to do with the speed above.
    EXPECT_FLOAT_EQ(tavrin->mDownClip.GetDesiredDuration(), 1.2f);
    ASSERT_NE(tavrin->jumpAttackClip, nullptr);

    const BezeirCurve* launch = FighterMotionData::FindKnockUpCurve("klonder_initial", data);
    ASSERT_NE(launch, nullptr);
    // The curve names its drift by id in the data. Loading has to turn that into a pointer, which
    // is checked before it is followed.
    ASSERT_NE(launch->movementData, nullptr);
    EXPECT_EQ(launch->movementData->id, "knockup_drift_away");
    EXPECT_FALSE(launch->movementData->isTowardFacingDirection);
    const auto* roll = ContinuousMovementData::Find("dodge_roll", data);
    ASSERT_NE(roll, nullptr);
    EXPECT_FALSE(roll->hasOwnRotation);
    const auto* fade = data.Find<FadeOptionData>(FighterMotionData::kFadeOptionType, "bgm_out");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->audioType, TaggedAudioSource::AudioType::BGM);
}

// Texts to load, and where the error is expected. The file is given without its folder,
// "action_clips.json" for "combat/action_clips.json", and the field may hold an index, as in
// "attackClips[0].clip".
struct BadCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* file;
    const char* record;
    const char* field;
};

TEST_F(FighterMotionDataTest, BrokenRecordsAreReportedByFileRecordAndField) {
    // Both clips belong to the controller, but just "hit" has an ActivateAttack event. That makes
    // "swing" a clip that can be found and still is no valid attack, while "hit" serves the cases
    // whose fault lies elsewhere.
    const std::string clips =
        R"({ "clips": [ { "id": "swing", "length": 0.5, "frameRate": 12 },
                        { "id": "hit", "length": 0.5, "frameRate": 12,
                          "events": [ { "frame": 2, "function": "ActivateAttack", "string": "jab" },
                                      { "frame": 3, "function": "StartContinuousMovement", "string": "lunge" },
                                      { "frame": 4, "function": "PlayAudio" } ] } ],
             "controllers": [ { "id": "c", "states": [ { "name": "s", "clip": "swing" }, { "name": "h", "clip": "hit" } ] } ] })";
    // Together with the movement below, this gives the events of "hit" something to resolve to, so
    // that clip brings no errors of its own.
    const std::string attacks = R"({ "attackHitValues": [ { "id": "jab", "attackHitSize": [1, 1] } ] })";
    const std::string movements = R"({ "movements": [ { "id": "lunge" } ] })";
    // Builds a full set of files around one action clips record, so the cases differ in that
    // record alone.
    auto withClips = [&](std::string actionClips) {
        return std::map<std::string, std::string>{
            {"animation/fighters/a.json", clips},
            {"combat/fighters.json", attacks},
            {"combat/movements.json", movements},
            {"combat/action_clips.json", R"({ "actionClips": [ )" + actionClips + " ] }"}};
    };
    // The field shows which rule was broken. A clip that exists but has no hit is blamed on the
    // entry, "attackClips[0]", and a clip that does not exist on the reference,
    // "attackClips[0].clip". For the curves, a duration of 0 and a single point are both refused.
    const BadCase cases[] = {
        {"attack clip that never hits",
         withClips(R"({ "id": "a", "animatorController": "c", "attackClips": [ { "clip": "swing" } ] })"),
         "action_clips.json", "a", "attackClips[0]"},
        {"unknown clip",
         withClips(R"({ "id": "a", "animatorController": "c", "attackClips": [ { "clip": "nope" } ] })"),
         "action_clips.json", "a", "attackClips[0].clip"},
        {"no attack clips", withClips(R"({ "id": "a", "animatorController": "c", "attackClips": [] })"),
         "action_clips.json", "a", "attackClips"},
        {"unknown controller",
         withClips(R"({ "id": "a", "animatorController": "x", "attackClips": [ { "clip": "hit" } ] })"),
         "action_clips.json", "a", "animatorController"},
        {"flight of no time",
         {{"combat/knockup.json",
           R"({ "curves": [ { "id": "k", "points": [[0,0],[1,0]], "knockUpDuration": 0 } ] })"}},
         "knockup.json",
         "k",
         "knockUpDuration"},
        {"one point",
         {{"combat/knockup.json",
           R"({ "curves": [ { "id": "k", "points": [[0,0]], "knockUpDuration": 1 } ] })"}},
         "knockup.json",
         "k",
         "points"},
        {"unknown drift",
         {{"combat/knockup.json",
           R"({ "curves": [ { "id": "k", "points": [[0,0],[1,0]], "knockUpDuration": 1, "movement": "x" } ] })"}},
         "knockup.json",
         "k",
         "movement"},
        {"unknown audio category",
         {{"combat/movements.json", R"({ "fadeOptions": [ { "id": "f", "audioType": "LOUD" } ] })"}},
         "movements.json",
         "f",
         "audioType"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataRegistry data;
        EngineData::Register(data);
        AttackHitValues::Register(data);
        FighterMotionData::Register(data);
        const DataErrors errors = data.LoadFromTexts(c.files);
        // Asks whether the expected error is among those reported; others may stand beside it.
        EXPECT_TRUE(errors.Has(c.file, c.record, c.field)) << errors.Message();
    }
}

// The faulty event sits in the animation file, yet the error is reported on the action clips
// record, at its animatorController, since that is the link through which the record reaches the
// clip.
TEST_F(FighterMotionDataTest, ClipEventsMustNameRecordsThatExist) {
    const std::string clip = R"({ "clips": [ { "id": "hit", "length": 0.5, "frameRate": 12, "events": [ )";
    // Closes the event list that the text above leaves open, so a case can put in one event or
    // several joined by commas.
    const std::string tail =
        R"( ] } ], "controllers": [ { "id": "c", "states": [ { "name": "h", "clip": "hit" } ] } ] })";
    // The last two cases begin with a valid "jab" event, so the clip does hit and the second event
    // is the one at fault. No movements or fade options are loaded here, so "fly" and "quiet"
    // cannot be found.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "frame": 1, "function": "ActivateAttack", "string": "nope" })",
         "unknown AttackHitValues \"nope\""},
        {R"({ "frame": 1, "function": "ActivateAttack" })", "ActivateAttack names no AttackHitValues"},
        {R"({ "frame": 1, "function": "ActivateAttack", "string": "jab" }, { "frame": 2, "function": "StartContinuousMovement", "string": "fly" })",
         "unknown continuousMovement \"fly\""},
        {R"({ "frame": 1, "function": "ActivateAttack", "string": "jab" }, { "frame": 2, "function": "FadeOut", "string": "quiet" })",
         "unknown fadeOption \"quiet\""},
    };
    for (const auto& [events, message] : cases) {
        SCOPED_TRACE(message);
        DataRegistry data;
        EngineData::Register(data);
        AttackHitValues::Register(data);
        FighterMotionData::Register(data);
        const DataErrors errors = data.LoadFromTexts(
            {{"animation/fighters/a.json", clip + events + tail},
             {"combat/fighters.json",
              R"({ "attackHitValues": [ { "id": "jab", "attackHitSize": [1, 1] } ] })"},
             {"combat/action_clips.json",
              R"({ "actionClips": [ { "id": "a", "animatorController": "c", "attackClips": [ { "clip": "hit" } ] } ] })"}});
        EXPECT_TRUE(errors.Has("action_clips.json", "a", "animatorController")) << errors.Message();
        // All four cases fail at the same place, so the text of the message is what tells them
        // apart.
        EXPECT_NE(errors.Message().find(message), std::string::npos) << errors.Message();
    }
}

}  // namespace
