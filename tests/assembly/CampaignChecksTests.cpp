// The start-up check of the campaign's cross-references: the shipped data with one reference
// broken is refused, each complaint naming the file, the record and the field.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assembly/CampaignChecks.h"
#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/Scenes.h"
#include "economy/ItemCatalogue.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "hub/Campaign.h"
#include "progression/AchievementData.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

namespace {

using nlohmann::json;

// A scene of one area of grunts; `boss` marks it the boss area.
std::string GruntScene(const std::string& id, bool boss) {
    // The one rectangle serves as camera area, region and bounds. The enemy is a grunt whatever
    // `boss` says, so passing true yields a boss area with no boss in it. The id is pasted into
    // the JSON unescaped and must not contain quotes.
    const std::string rect = R"({ "center": [0, 0], "size": [10, 5] })";
    return R"({ "stageScenes": [ { "id": ")" + id + R"(", "sections": [ { "playerStart": [-3, 0],
        "cameraArea": )" +
           rect + R"(, "areas": [ { "region": )" + rect + R"(, "bounds": )" + rect + R"(, "boss": )" +
           (boss ? "true" : "false") +
           R"(, "enemies": [ { "fighter": "grunt", "position": [2, 0] } ] } ] } ] } ] })";
}

// Holds the design data as texts in memory, so a test can break a reference without touching the
// files on disk. Edits go through Patch and Set, or straight into `files`; Check then loads
// whatever the texts say at that moment.
class CampaignChecksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        files = DesignDataFiles();
        const json chapters = json::parse(files["chapters.json"]);
        // A chapter that does not mention "isEvent" counts as a story chapter. The list is a copy
        // taken here, so later edits to `files` do not show in it.
        for (const json& c : chapters["chapters"])
            if (!c.value("isEvent", false)) story.push_back(c);
    }
    // Merges `patch` into the record `id` of `section` in `file`.
    void Patch(const std::string& file, const std::string& section, const json& id, const json& patch) {
        // The text is parsed, changed and written back as a whole, so several patches to the same
        // file add up.
        json doc = json::parse(files[file]);
        bool found = false;
        for (json& record : doc[section])
            if (record["id"] == id) {
                // JSON merge patch: nested objects are merged field by field, null removes a
                // field, and arrays are replaced whole. {"hardLevel": {"reward": null}} drops the
                // reward and keeps the rest of the level.
                record.merge_patch(patch);
                found = true;
            }
        // An id that matches nothing ends the helper before the text is written back. Without this
        // a mistyped id would leave the data intact and the case would fail for the wrong reason.
        ASSERT_TRUE(found) << file << " has no record " << id;
        files[file] = doc.dump();
    }
    // Sets the value at `pointer` in a file's whole document.
    void Set(const std::string& file, const std::string& pointer, const json& value) {
        json doc = json::parse(files[file]);
        // A key that is not there yet is created, and an array index equal to the length appends
        // an element; the quick-loot case relies on the latter.
        doc[json::json_pointer(pointer)] = value;
        files[file] = doc.dump();
    }
    // The load's complaints, then (on a clean load) the campaign checks'.
    engine::DataErrors Check() {
        // A registry of its own for each call, so records from an earlier, differently broken load
        // cannot leak into this one.
        engine::DataRegistry registry;
        GameData::RegisterTypes(registry);
        engine::DataErrors errors = registry.LoadFromTexts(files);
        // The campaign checks follow references between loaded records, so they run only when the
        // load itself had no complaint. A case passes whichever of the two stages reports its
        // fault.
        if (errors.Empty()) CampaignChecks::Check(registry, errors);
        return errors;
    }
    // An index past the story chapters throws through at(). The cases below use the result as the
    // chapter's boss stage.
    std::string LastStoryStage(std::size_t chapter) const { return story.at(chapter)["stages"].back(); }

    std::map<std::string, std::string> files;
    std::vector<json> story;  // chapters.json's story chapters
};

TEST_F(CampaignChecksTest, TheShippedCampaignPasses) {
    const engine::DataErrors errors = Check();
    EXPECT_TRUE(errors.Empty()) << errors.Message();
}

TEST_F(CampaignChecksTest, EachBrokenReferenceNamesFileRecordAndField) {
    // The cases reach into the second story chapter, so the test stops here if the data has fewer.
    ASSERT_GE(story.size(), 2u);
    const std::string firstBoss = LastStoryStage(0);
    const std::string secondStage = story[0]["stages"][1];
    // Every star chapter 1 can give, and one more.
    const int tooMany = 6 * static_cast<int>(story[0]["stages"].size()) + 1;
    const std::string chapter2 = story[1]["id"];
    const std::string dispatch = "progression/dispatch.json";
    const std::string autoLoot = "progression/auto_loot.json";
    // The length is also the index just past the last item. Writing 0 there adds an entry, and the
    // complaint must name exactly that index.
    const int lootCount = static_cast<int>(json::parse(files[autoLoot])["lootableItems"].size());

    // A way to break the data and the three parts of the complaint it must cause. The strings are
    // fixed when the table is built, while breakIt runs later and reads the locals above by
    // reference.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string file, record, field;
    };
    const Case cases[] = {
        {"a stage scene without its file",
         [&] {
             Patch("stages.json", "stages", secondStage, {{"easyLevel", {{"stageSceneName", "Stage 99-9"}}}});
         },
         "stages.json", secondStage, "easyLevel.stageSceneName"},
        {"a boss stage without a boss area",
         [&] {
             // The scene itself has to exist, otherwise the complaint would be about a missing
             // scene and the boss rule would not be reached.
             files["stages/test_no_boss.json"] = GruntScene("No Boss Here", false);
             Patch("stages.json", "stages", firstBoss, {{"easyLevel", {{"stageSceneName", "No Boss Here"}}}});
         },
         "stages.json", firstBoss, "easyLevel.stageSceneName"},
        {"a boss area without a boss",
         [&] {
             // The area is flagged as a boss area but holds a grunt. This one goes on the hard
             // level, so between them the two boss cases cover both levels.
             files["stages/test_grunt_boss.json"] = GruntScene("Grunt Boss", true);
             Patch("stages.json", "stages", firstBoss, {{"hardLevel", {{"stageSceneName", "Grunt Boss"}}}});
         },
         "stages.json", firstBoss, "hardLevel.stageSceneName"},
        {"a chapter asking more stars than there are",
         [&] {
             Patch("chapters.json", "chapters", chapter2, {{"requiredStarsFromPrevStage", tooMany}});
         },
         "chapters.json", chapter2, "requiredStarsFromPrevStage"},
        {"a klonder gated on no stage",
         [&] {
             // Klonder ids are numbers in the JSON, so the lookup needs 1 and not "1"; the
             // complaint prints it as text all the same.
             Patch("klonders.json", "klonders", 1, {{"requiredStage", "chapter99_stage1"}});
         },
         "klonders.json", "1", "requiredStage"},
        {"a klonder gated on the tutorial",
         [&] {
             // The tutorial is a record in stages.json, so this case shows that existing is not
             // enough for a stage to serve as a gate.
             Patch("klonders.json", "klonders", 1, {{"requiredStage", "tutorial"}});
         },
         "klonders.json", "1", "requiredStage"},
        {"a hub feature gated on the tutorial", [&] { Set("hub.json", "/pets", "tutorial"); }, "hub.json",
         "hub", "pets"},
        {"a stage paying nothing on HARD",
         [&] {
             Patch("stages.json", "stages", secondStage, {{"hardLevel", {{"reward", nullptr}}}});
         },
         "stages.json", secondStage, "hardLevel.reward"},
        {"a quick-loot item of no kind",
         [&] { Set(autoLoot, "/lootableItems/" + std::to_string(lootCount), 0); }, autoLoot, "autoLoot",
         "lootableItems[" + std::to_string(lootCount) + "]"},
        {"an auto-loot type the picker has not",
         [&] {
             // The first entry is good, so the index in the expected field proves that the
             // complaint points at the bad one.
             Patch("stages.json", "stages", secondStage, {{"autolootTypes", {"ORB", "GEM"}}});
         },
         "stages.json", secondStage, "autolootTypes[1]"},
        {"an auto-loot type without weight",
         [&] {
             // Two files are changed together: the weight of the orbs becomes 0 and the stage
             // offers nothing but orbs. The complaint belongs to the stage that asks for them.
             Set(autoLoot, "/orbsRate", 0);
             Patch("stages.json", "stages", secondStage, {{"autolootTypes", {"ORB"}}});
         },
         "stages.json", secondStage, "autolootTypes[0]"},
        {"a story stage without auto-loot types",
         [&] {
             Patch("stages.json", "stages", secondStage, {{"autolootTypes", json::array()}});
         },
         "stages.json", secondStage, "autolootTypes"},
        {"a dispatch table of the wrong items", [&] { Set(dispatch, "/chapters/0/caps/rows/0/item", 20); },
         dispatch, "dispatch", "chapters[0].caps.rows[0].item"},
        {"a dispatch table drawing nothing", [&] { Set(dispatch, "/chapters/0/pets/rows", json::array()); },
         dispatch, "dispatch", "chapters[0].pets.rows"},
    };
    // Copied before the first case and put back ahead of each, so every case has a single fault
    // and their order does not matter.
    const std::map<std::string, std::string> shipped = files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = shipped;
        c.breakIt();
        const engine::DataErrors errors = Check();
        const std::string prefix = c.file + ": record \"" + c.record + "\", field \"" + c.field + "\": ";
        bool named = false;
        // Finding the prefix at position 0 means the complaint starts with it, for example
        // `hub.json: record "hub", field "pets": `. One match is enough, since a single break may
        // upset more than one check.
        for (const auto& e : errors.All()) named = named || e.ToString().rfind(prefix, 0) == 0;
        EXPECT_TRUE(named) << "no complaint starting " << prefix << "\n" << errors.Message();
    }
}

// The area-unlock achievements count the unlock keys of chapters 2 to 6: one for a chapter the
// campaign has not is refused. A small campaign of one chapter shows it.
TEST_F(CampaignChecksTest, AnAreaUnlockOfAChapterThatIsNotThereIsRefused) {
    // Only the four kinds of record used here are registered, so the small texts below load
    // without the rest of the game's data.
    engine::DataRegistry registry;
    ItemCatalogue::Register(registry);
    Campaign::RegisterStages(registry);
    Campaign::RegisterChapters(registry);
    AchievementSetup::Register(registry);
    const std::string achievements = R"({ "achievements": [
        { "achievementEvent": "UNLOCK_AREA_2", "tiers": [ { "id": 350, "count": 1, "term": "A", "rewards": [ { "item": 0, "amount": 1 } ] } ] },
        { "achievementEvent": "UNLOCK_AREA_3", "tiers": [ { "id": 360, "count": 1, "term": "B", "rewards": [ { "item": 0, "amount": 1 } ] } ] } ] })";
    // Builds the record of a chapter's only stage; stage(2) gives "s2" in chapter 2.
    const auto stage = [](int chapter) {
        const std::string c = std::to_string(chapter);
        return R"({ "id": "s)" + c + R"(", "chapterNumber": )" + c +
               R"(, "stageNumber": 1, "autolootTypes": ["ORB"],
            "easyLevel": { "stageSceneName": "S", "reward": { "item": 0, "amount": 1 } },
            "hardLevel": { "stageSceneName": "S", "reward": { "item": 0, "amount": 1 } } })";
    };
    engine::DataErrors errors = registry.LoadFromTexts(
        {{"items.json", R"({ "energyItem": 2, "items": [ { "id": 0, "name": "Gems", "currencyType": "GEM" },
             { "id": 1, "name": "Coins", "currencyType": "COIN" },
             { "id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0 } ] })"},
         {"stages.json", R"({ "stages": [)" + stage(1) + "," + stage(2) + "] }"},
         {"chapters.json", R"({ "hardModeRequiredStage": "s1", "eventRequiredStage": "s1", "chapters": [
             { "id": "c1", "chapterNumber": 1, "stages": ["s1"] },
             { "id": "c2", "chapterNumber": 2, "stages": ["s2"] } ] })"},
         {"progression/achievements.json", achievements}});
    // The load has to be clean first, so that the single error counted below can only come from
    // AreaUnlocks.
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    CampaignChecks::AreaUnlocks(registry, errors);
    // Chapters 1 and 2 are there, so UNLOCK_AREA_2 at index 0 passes and only UNLOCK_AREA_3 at
    // index 1 is refused.
    ASSERT_EQ(errors.Count(), 1u) << errors.Message();
    EXPECT_EQ(errors.All()[0].ToString().rfind("progression/achievements.json: record \"achievements\", "
                                               "field \"achievements[1].achievementEvent\": "
                                               "UNLOCK_AREA_3",
                                               0),
              0u)
        << errors.Message();
}

// A SceneData made in code is not checked by the design data: a stage naming a scene without
// its record stops the scene registration, naming the record, where a stand-in scene used to be built.
TEST_F(CampaignChecksTest, ScenesAreNotRegisteredForAStageWhoseSceneHasNoRecord) {
    SceneData data;
    Campaign::StageRecord record{"lost_stage", std::make_unique<StageInfo>(), {}};
    record.info->easyLevel.stageSceneName = "Stage Nowhere";
    // The record owns its StageInfo through a unique_ptr and can only be moved. The scene name is
    // set before this, because afterwards `record.info` is empty.
    data.campaign.stages.push_back(std::move(record));
    // Cleared right before the call, so the error found below must come from this registration.
    engine::Log::ClearEntries();
    EXPECT_FALSE(Scenes::RegisterAll(data));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error,
        "Scenes: stages.json: record \"lost_stage\", field \"easyLevel.stageSceneName\""));
    // The refusal must not leave the name registered, or a later load of it would seem possible.
    EXPECT_FALSE(engine::SceneManager::IsRegistered("Stage Nowhere"));
}

}  // namespace
