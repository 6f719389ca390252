/*
 * Checks the save layer that turns typed values into stored text and back. Many values live in the
 * key-value store, reached as Store(), under keys made of a prefix and numbers or a name; the shop
 * values live in files below DataPath(). Tests often write through one side and check the other,
 * which pins the key names and text formats that existing saves depend on. Reads fall back to a
 * default when nothing usable is stored. Time comes from a clock that tests can set, so dates
 * compare exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/save/DataManager.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"
#include "ui/audio/TaggedAudioSource.h"

using platform::Clock;
using platform::DateTime;

namespace {

// The overloads turn each kind of value into text, so one table can compare all defaults as
// strings. Lists have no spaces: 4 and 1 give [4,1].
std::string Text(const std::vector<int>& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}
// A date becomes its tick count, so a date that was never saved shows as 0.
std::string Text(DateTime d) {
    return d.ToTickText();
}
std::string Text(bool b) {
    return b ? "true" : "false";
}
std::string Text(int i) {
    return std::to_string(i);
}
// This writes six decimals, 1.000000 for 1. The table passes its expected volumes through the same
// function instead of spelling that out.
std::string Text(float f) {
    return std::to_string(f);
}

class DataManagerTest : public FoundFixture {};

}  // namespace

TEST_F(DataManagerTest, FreshInstallDefaults) {
    using DM = DataManager;
    // Each row holds a function and not a value, so the read happens in the loop below and a
    // failure is reported under the row's name.
    struct Row {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    };
    const std::string zero = "0";
    // The defaults do not follow one pattern: energy and tickets start at 20, the gacha streak at
    // 1 and volumes at full, while an unsaved auto-loot index is -1 but an unsaved selected pet is
    // 0. No single value means "not saved" for all getters.
    const std::vector<Row> rows = {
        {"GetEnergy", [] { return Text(DM::GetEnergy()); }, "20"},
        {"GetTicket", [] { return Text(DM::GetTicket()); }, "20"},
        {"GetGachaStreak", [] { return Text(DM::GetGachaStreak()); }, "1"},
        {"GetAudioVolume BGM", [] { return Text(DM::GetAudioVolume(0)); }, Text(1.0f)},
        {"GetAudioVolume SFX", [] { return Text(DM::GetAudioVolume(1)); }, Text(1.0f)},
        {"GetAudioVolume VO", [] { return Text(DM::GetAudioVolume(2)); }, Text(1.0f)},
        {"GetAudioVolume SYSTEM", [] { return Text(DM::GetAudioVolume(3)); }, Text(1.0f)},
        {"GetMovementHand", [] { return Text(DM::GetMovementHand()); }, "0"},
        {"GetAutolootItemIndex", [] { return Text(DM::GetAutolootItemIndex(2, 5)); }, "-1"},
        {"GetPetEquipSlotInfo",
         [] {
             // Both fields are joined into one string so that the row checks them together. An
             // unsaved slot 1 counts as unlocked, with -1 as its pet.
             auto s = DM::GetPetEquipSlotInfo(1);
             return Text(s.petIndex) + "," + Text(s.slotUnlocked);
         },
         "-1,true"},
        {"IsPetSlotUnlocked", [] { return Text(DM::IsPetSlotUnlocked()); }, "false"},
        {"GetSelectedPet", [] { return Text(DM::GetSelectedPet()); }, "0"},
        {"GetTeamCharacterIndexes", [] { return Text(DM::GetTeamCharacterIndexes()); }, "[0]"},
        {"GetCharacterData", [] { return Text(DM::GetCharacterData(3) == CharacterData{}); }, "true"},
        {"IsCharacterUnlocked", [] { return Text(DM::IsCharacterUnlocked(3)); }, "false"},
        {"LoadCatData",
         [] {
             // The default carries the id that was asked for: pet 4 gives {4, 0, 0}, and item 7
             // below gives {7, 0}. An unsaved character is a plain default record instead.
             return Text(DM::LoadCatData(4) == PetData{4, 0, 0});
         },
         "true"},
        {"LoadItemData",
         [] {
             return Text(DM::LoadItemData(7) == ItemData{7, 0});
         },
         "true"},
        {"LoadAchievementProgress",
         [] { return Text(DM::LoadAchievementProgress(9) == AchievementProgressData{}); }, "true"},
        {"GetStageData", [] { return Text(DM::GetStageData(1, 1, false) == StageSavedData{}); }, "true"},
        {"GetDailyQuestProgress",
         [] { return Text(DM::GetDailyQuestProgress(2) == DailyQuestProgressData{}); }, "true"},
        {"GetDailyQuestIndexes", [] { return Text(DM::GetDailyQuestIndexes()); }, "[]"},
        {"GetUnlockedDQIndexes", [] { return Text(DM::GetUnlockedDQIndexes()); }, "[]"},
        {"GetVariable",
         [] {
             // The caller passes the name together with the value to use when nothing is stored,
             // so an unsaved variable comes back as given.
             return DM::GetVariable({"intro", "no"}).value;
         },
         "no"},
        {"LoadDispatchData", [] { return Text(DM::LoadDispatchData(0).has_value()); }, "false"},
        {"IsChapterUnlocked 1", [] { return Text(DM::IsChapterUnlocked(1)); }, "true"},
        {"IsChapterUnlocked 2", [] { return Text(DM::IsChapterUnlocked(2)); }, "false"},
        {"IsMoveUnlocked", [] { return Text(DM::IsMoveUnlocked("JUMP_ATTACK")); }, "false"},
        {"GetGlobalCharacterLoadOut", [] { return Text(DM::GetGlobalCharacterLoadOut()); }, "0"},
        {"GetDailyQuestStart", [] { return Text(DM::GetDailyQuestStart()); }, zero},
        {"GetInventoryAnalyticsTime", [] { return Text(DM::GetInventoryAnalyticsTime()); }, zero},
        {"GetQuicklootEndCooldown", [] { return Text(DM::GetQuicklootEndCooldown(1, 2)); }, zero},
        {"GetQuicklootEndCooldown st", [] { return Text(DM::GetQuicklootEndCooldown(2)); }, zero},
        {"GetAutolootStart", [] { return Text(DM::GetAutolootStart()); }, zero},
        {"GetAreaAdWatchStart", [] { return Text(DM::GetAreaAdWatchStart()); }, zero},
        {"GetGameOverAdWatchStart", [] { return Text(DM::GetGameOverAdWatchStart()); }, zero},
        {"GetLastGachaStreakDate", [] { return Text(DM::GetLastGachaStreakDate()); }, zero},
        {"GetShopSaleIndexes", [] { return Text(DM::GetShopSaleIndexes()); }, "[]"},
        {"GetShopAvailablePurchase", [] { return Text(DM::GetShopAvailablePurchase(3)); }, "0"},
        {"IsForcedRestocked", [] { return Text(DM::IsForcedRestocked(3)); }, "false"},
        {"GetCurrentShopStart", [] { return Text(DM::GetCurrentShopStart()); }, zero},
        {"GetFeaturedGachaIndex", [] { return Text(DM::GetFeaturedGachaIndex()); }, "-1"},
        {"GetLastFeaturedGachaTime", [] { return Text(DM::GetLastFeaturedGachaTime()); }, zero},
        {"GetRegularFeaturedGachaIndex", [] { return Text(DM::GetRegularFeaturedGachaIndex()); }, "-1"},
        {"GetFeaturedGachaPurchaseCount", [] { return Text(DM::GetFeaturedGachaPurchaseCount("gems_60")); },
         "0"},
        {"GetLastFreeLootJarAcceptTime", [] { return Text(DM::GetLastFreeLootJarAcceptTime()); }, zero},
        {"GetReviveCount", [] { return Text(DM::GetReviveCount()); }, "0"},
    };
    // The table leaves out the two regeneration dates, because reading those stores something.
    // They come after the checks that plain reads neither warn nor create files.
    for (const auto& row : rows) EXPECT_EQ(row.read(), row.expected) << row.what;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0) << "a missing key is not an error";
    EXPECT_TRUE(std::filesystem::is_empty(DataPath())) << "reads create no files";

    // The regeneration clocks start the first time they are asked for, and keep that date.
    DateTime first = DataManager::GetEnergyLastRegen();
    EXPECT_EQ(first, Noon());
    // Energy was asked for before this step and keeps its first date. Tickets are asked for only
    // afterwards and start at the later time, so the two clocks do not share a start.
    Clock::Advance(platform::TimeSpan(1, 0, 0));
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), first);
    EXPECT_EQ(DataManager::GetTicketLastRegen(), Clock::Now());
}

TEST_F(DataManagerTest, RecordsAreStoredUnderTheirKeysInFieldOrder) {
    // Compared as raw text and not by reading back: a renamed field would still pass through its
    // own writer and reader, yet no longer match text in existing saves.
    DataManager::SaveCharacterData(2, {2, "MAYOR", true, 5, 10});
    EXPECT_EQ(Store().GetString("CHARACTERS2"),
              R"({"id":2,"characterName":"MAYOR","unlocked":true,"currentLevel":5,"currentLevelCap":10})");
    // The key number comes from the record's chapterIndex, 3, and not from its characterIndex, 4.
    // One chapter therefore holds one dispatch at a time.
    DataManager::SaveDispatchInfo({638000000000000000LL, 4, 3, true});
    EXPECT_EQ(Store().GetString("DISPATCH3"),
              R"({"endDateTick":638000000000000000,"characterIndex":4,"chapterIndex":3,"success":true})");
    // Tick counts of this size are far beyond 32 bits, so the number has to pass through the text
    // as a 64-bit integer.
    EXPECT_EQ(DataManager::LoadDispatchData(3)->endDateTick, 638000000000000000LL);

    // The team is stored as a bare list, while the daily quest indexes are wrapped in an object
    // with a field named array. The order is kept: 4 stays before 1.
    DataManager::SaveTeamCharacterIndexes({4, 1});
    EXPECT_EQ(Store().GetString("TEAM"), "[4,1]");
    EXPECT_EQ(DataManager::GetTeamCharacterIndexes(), (std::vector<int>{4, 1}));

    // An event stage has its own key: a story read of the same numbers does not see it.
    StageSavedData stars{3, 4, {1, 1, 0}, {1, 0, 0}};
    // The event flag puts an extra E between the prefix and the numbers, so STAGEE3_4 and STAGE3_4
    // can exist side by side.
    DataManager::SaveStage(3, 4, true, stars);
    EXPECT_TRUE(Store().HasKey("STAGEE3_4"));
    EXPECT_FALSE(Store().HasKey("STAGE3_4"));
    EXPECT_EQ(DataManager::GetStageData(3, 4, false), StageSavedData{});
    EXPECT_EQ(DataManager::GetStageData(3, 4, true), stars);

    // The setters differ in argument order. The item 6 comes before its stage 2_5, the slot record
    // before its number 1 and the date before 12_3, whereas achievement 7 and audio type 1 come
    // first. Swapped numbers would still compile and end up under another key.
    DataManager::SaveAutolootItemIndex(6, 2, 5);
    DataManager::SavePetEquipSlotInfo({2, false}, 1);
    DataManager::SaveAchievementProgress(7, 30, true);
    DataManager::SaveQuicklootEndCooldown(Noon(), 12, 3);
    DataManager::SaveAudioVolume(1, 0.5f);
    DataManager::UnlockChapter(2);
    DataManager::SaveCharacterLoadOut(1, 2, 3);
    // Several kinds of value share the STAGE prefix and are told apart by the rest of the key:
    // STAGE2unlock belongs to a chapter, STAGE1_2CHARACTER to the load-out of one stage, and
    // STAGE3_4 to a stage record.
    for (const char* key : {"QUICKLOOTINDEX2_5", "PETSequiped1", "ACHIEVEMENT7", "QUICKLOOTCD12_3",
                            "SETTINGSSFX", "STAGE2unlock", "STAGE1_2CHARACTER"})
        EXPECT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetString("QUICKLOOTCD12_3"), Noon().ToTickText());
    EXPECT_TRUE(DataManager::IsChapterUnlocked(2));
    EXPECT_EQ(DataManager::GetAudioVolume(1), 0.5f);
    EXPECT_EQ(DataManager::LoadAchievementProgress(7), (AchievementProgressData{7, 30, true}));
}

// Every record kind: text stored by earlier saves reads back as its record, and saving that
// record writes the same text again, byte for byte.
TEST_F(DataManagerTest, StoredRecordsReadBackAndAreRewrittenByteForByte) {
    using DM = DataManager;
    struct Row {
        const char* key;
        std::string stored;
        std::function<bool()> readsBack;
        std::function<void()> save;
    };
    // These records stand before the table because its functions refer to them and do not copy
    // them, so they must live as long as the rows.
    const CharacterData klonder{2, "MAYOR", true, 5, 10};
    // For pets the unlocked field is a number, stored as 1, while characters store true or false.
    // Making the two types alike would change the text of one of them.
    const PetData pet{4, 1, 3};
    const PetEquipSlot slot{2, false};
    const DailyQuestProgressData quest{7, true};
    const AchievementProgressData tier{7, 30, true};
    const StageSavedData stage{3, 4, {1, 1, 0}, {1, 0, 0}};
    const ItemData item{5, 12};
    const Variable variable{"intro", "done"};
    const DispatchData dispatch{638000000000000000LL, 4, 3, true};
    const std::vector<Row> rows = {
        {"CHARACTERS2",
         R"({"id":2,"characterName":"MAYOR","unlocked":true,"currentLevel":5,"currentLevelCap":10})",
         [&] { return DM::GetCharacterData(2) == klonder; }, [&] { DM::SaveCharacterData(2, klonder); }},
        {"PETS4", R"({"id":4,"unlocked":1,"level":3})", [&] { return DM::LoadCatData(4) == pet; },
         [&] { DM::SavePetData(4, pet); }},
        {"PETSequiped1", R"({"petIndex":2,"slotUnlocked":false})",
         [&] { return DM::GetPetEquipSlotInfo(1) == slot; }, [&] { DM::SavePetEquipSlotInfo(slot, 1); }},
        {"QUESTDAILY2", R"({"currentValue":7,"claimed":true})",
         [&] { return DM::GetDailyQuestProgress(2) == quest; },
         [&] { DM::SaveDailyQuestProgress(2, quest); }},
        {"QUESTDAILY_INDEXES", R"({"array":[3,0,5]})",
         [] {
             return DM::GetDailyQuestIndexes() == std::vector<int>{3, 0, 5};
         },
         [] {
             DM::SaveDailyQuestIndexes({3, 0, 5});
         }},
        {"ACHIEVEMENT7", R"({"id":7,"currentValue":30,"isClaimed":true})",
         [&] { return DM::LoadAchievementProgress(7) == tier; }, [&] { DM::SaveAchievementProgress(tier); }},
        {"STAGE3_4", R"({"chapterNum":3,"stageNum":4,"normalStars":[1,1,0],"hardStars":[1,0,0]})",
         [&] { return DM::GetStageData(3, 4, false) == stage; }, [&] { DM::SaveStage(3, 4, false, stage); }},
        {"INVENTORY5", R"({"id":5,"count":12})", [&] { return DM::LoadItemData(5) == item; },
         [&] { DM::SaveItemRecord(5, item); }},
        {"VARIABLEintro", R"({"name":"intro","value":"done"})",
         [&] {
             // The fallback "no" differs from the stored "done", so a match shows that the value
             // came from the store.
             return DM::GetVariable({"intro", "no"}) == variable;
         },
         [&] { DM::SaveVariable(variable); }},
        {"DISPATCH3",
         R"({"endDateTick":638000000000000000,"characterIndex":4,"chapterIndex":3,"success":true})",
         [&] { return DM::LoadDispatchData(3) == dispatch; }, [&] { DM::SaveDispatchInfo(dispatch); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Put into the store directly, without the saver, so the reader is tested against fixed
        // text and not against whatever the saver writes today.
        Store().SetString(row.key, row.stored);
        EXPECT_TRUE(row.readsBack());
        // Without this the text set above would still be there, and the last check would pass even
        // if save did nothing.
        Store().DeleteKey(row.key);
        row.save();
        EXPECT_EQ(Store().GetString(row.key), row.stored);
    }
    // Well-formed text must be read without complaint. A warning here would mean that a reader
    // fell back for some field even though the record compared equal.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

TEST_F(DataManagerTest, ReviveCountStartsAgainOnANewLocalDay) {
    // Only two minutes pass between this time and the next, so what counts is the calendar day and
    // not a span of 24 hours.
    Clock::SetOverride(DateTime(2026, 3, 9, 23, 59, 0));
    DataManager::SetReviveCount(1);
    EXPECT_EQ(DataManager::GetReviveCount(), 1);

    Clock::SetOverride(DateTime(2026, 3, 10, 0, 1, 0));
    EXPECT_EQ(DataManager::GetReviveCount(), 0);
    // The read itself writes the new day's zero and date. The fallback of -1 tells a stored 0 from
    // a missing key.
    EXPECT_EQ(Store().GetInt("REVIVEcount", -1), 0);
    EXPECT_EQ(Store().GetString("REVIVElastRevive"), DateTime(2026, 3, 10, 0, 1, 0).ToTickText());

    // Set just after midnight and read in the last second of the same day, nearly 24 hours later,
    // the count still stands.
    DataManager::SetReviveCount(2);
    Clock::SetOverride(DateTime(2026, 3, 10, 23, 59, 59));
    EXPECT_EQ(DataManager::GetReviveCount(), 2) << "the same day keeps the count";
}

TEST_F(DataManagerTest, MalformedRecordsReadAsTheirDefaults) {
    // Each entry spoils its value in its own way: broken JSON, the wrong JSON type, an empty
    // string, a number where text belongs, a list with one bad element, a record with one bad
    // field, and dates that are not tick counts. The date 12ab begins with digits, so a reader
    // that stops at the first letter would wrongly accept it.
    auto& s = Store();
    s.SetString("CHARACTERS1", "{not json");
    s.SetString("PETSequiped0", "[1,2]");
    s.SetString("TEAM", R"({"a":1})");
    s.SetString("VARIABLEintro", "garbage");
    s.SetString("DISPATCH0", "nope");
    s.SetString("PETS3", "");
    s.SetInt("INVENTORY5", 12);  // another type under the key
    s.SetString("QUESTDAILY_UNLOCKED", "[1,\"x\"]");
    s.SetString("CHARACTERS2", R"({"id":2,"unlocked":"yes","currentLevel":4})");  // one bad field
    s.SetString("QUESTDAILY_START", "yesterday");
    s.SetString("ENERGYLAST_REGEN", "12ab");

    EXPECT_EQ(DataManager::GetCharacterData(1), CharacterData{});
    EXPECT_EQ(DataManager::GetPetEquipSlotInfo(0), (PetEquipSlot{-1, true}));
    EXPECT_EQ(DataManager::GetTeamCharacterIndexes(), std::vector<int>{0});
    EXPECT_EQ(DataManager::GetVariable({"intro", "no"}), (Variable{"intro", "no"}));
    EXPECT_FALSE(DataManager::LoadDispatchData(0).has_value());
    // The empty text falls back like a missing key, and the default still carries the requested id
    // 3.
    EXPECT_EQ(DataManager::LoadCatData(3), (PetData{3, 0, 0}));
    EXPECT_EQ(DataManager::LoadItemData(5), (ItemData{5, 0}));
    // One bad element empties the whole list, so the valid 1 is not kept. Records are handled
    // field by field instead: below, only unlocked falls back to false while the id and the level
    // 4 survive.
    EXPECT_TRUE(DataManager::GetUnlockedDQIndexes().empty());
    EXPECT_EQ(DataManager::GetCharacterData(2), (CharacterData{2, "", false, 4, 0}))
        << "good fields are kept";
    // A plain date falls back to zero and needs no replacement. A regeneration date cannot do
    // that, because time is counted from it, so the next check expects the present moment.
    EXPECT_TRUE(DataManager::GetDailyQuestStart().IsZero());
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon())
        << "an unreadable regeneration date starts again now";
    // The new date is also written back. If it were only returned, the bad text would stay and
    // regeneration would start over at each read.
    EXPECT_EQ(s.GetString("ENERGYLAST_REGEN"), Noon().ToTickText());

    // Eleven bad values were stored, which allows one warning for each. More are accepted, since
    // one value may be reported more than once.
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 11);
    EXPECT_TRUE(engine::Log::Contains("CHARACTERS1"));
    EXPECT_TRUE(engine::Log::Contains("QUESTDAILY_START"));
}

TEST_F(DataManagerTest, DataFolderFilesAndGarbageInThem) {
    // These values are kept as files in the data folder and not in the store. Numbered shop
    // entries put the number in the file name, so entry 3 uses shop/3.dat and shop/3_restock.dat.
    // The purchase count is passed before its key.
    DataManager::SaveCurrentShopStart(Noon());
    DataManager::SaveShopSaleIndexes({3, 0, 7});
    DataManager::SaveShopAvailablePurchase(3, 2);
    DataManager::SetForcedRestocked(3, true);
    DataManager::SetFeaturedGachaPurchaseCount(4, "gems_60");
    EXPECT_EQ(DataManager::GetCurrentShopStart(), Noon());
    EXPECT_EQ(DataManager::GetShopSaleIndexes(), (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(DataManager::GetShopAvailablePurchase(3), 2);
    EXPECT_TRUE(DataManager::IsForcedRestocked(3));
    EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount("gems_60"), 4);
    EXPECT_TRUE(std::filesystem::exists(DataPath() + "/shop/3_restock.dat"));
    DataManager::DeleteForcedRestocked(3);
    EXPECT_FALSE(DataManager::IsForcedRestocked(3));

    // The featured draw moves one day back; without its file nothing is written.
    DataManager::MoveFeaturedGachaTime();
    EXPECT_FALSE(std::filesystem::exists(DataPath() + "/premium_shop/featured.dat"));
    DataManager::SaveCurrentFeaturedGacha(5);
    DataManager::MoveFeaturedGachaTime();
    // The index and the time share featured.dat, so moving the time has to keep the index 5. Noon
    // on 10 March becomes noon on 9 March.
    EXPECT_EQ(DataManager::GetFeaturedGachaIndex(), 5);
    EXPECT_EQ(DataManager::GetLastFeaturedGachaTime(), DateTime(2026, 3, 9, 12, 0, 0));

    for (const char* file : {"shop/start.dat", "premium_shop/featured.dat", "premium_shop/freelootjar.dat",
                             "shop/3.dat", "shop/indexes.dat"})
        WriteRawFile(file, "not a value at all");
    // A file that cannot be read gives the same answers as one that does not exist. Both halves of
    // the featured file fall back together: the time to zero and the index to -1.
    EXPECT_TRUE(DataManager::GetCurrentShopStart().IsZero());
    EXPECT_TRUE(DataManager::GetLastFeaturedGachaTime().IsZero());
    EXPECT_EQ(DataManager::GetFeaturedGachaIndex(), -1);
    EXPECT_TRUE(DataManager::GetLastFreeLootJarAcceptTime().IsZero());
    EXPECT_EQ(DataManager::GetShopAvailablePurchase(3), 0);
    EXPECT_TRUE(DataManager::GetShopSaleIndexes().empty());
    EXPECT_TRUE(engine::Log::Contains("shop/start.dat"));
}

TEST_F(DataManagerTest, StockKeysNeverLeaveThePremiumShopFolder) {
    // The key becomes part of a file name, so these are refused while a plain one such as gems_60
    // is accepted. The key x.dat would stay inside the folder, yet it is refused too.
    for (const char* key : {"../prefs", "a/b", "", "x.dat"}) {
        DataManager::SetFeaturedGachaPurchaseCount(9, key);
        // Reading 0 after writing 9 shows that the write was dropped and not stored under an
        // altered name.
        EXPECT_EQ(DataManager::GetFeaturedGachaPurchaseCount(key), 0) << key;
    }
    // Seen from the premium_shop folder, ../prefs would land in the data folder itself, so this
    // check covers that key as well.
    EXPECT_TRUE(std::filesystem::is_empty(DataPath()));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "../prefs"));
}

TEST_F(DataManagerTest, DeletesReachOnlyTheirKeys) {
    // Per-stage auto-loot keys are walked through the chapter manager's story stages.
    StageInfo s11, s12, s21;
    s11.chapterNumber = 1, s11.stageNumber = 1;
    s12.chapterNumber = 1, s12.stageNumber = 2;
    s21.chapterNumber = 2, s21.stageNumber = 1;
    ChapterInfo c1, c2;
    c1.stages = {&s11, &s12};
    c2.stages = {&s21};
    ChapterManager chapters;
    chapters.storyChapters = {&c1, &c2};

    // Stage 9_9 is saved but belongs to no chapter. It shows whether the deletes walk the known
    // stages or remove everything with the prefix.
    for (auto [ch, st] : {std::pair{1, 1}, {1, 2}, {2, 1}, {9, 9}}) {
        DataManager::SaveAutolootItemIndex(3, ch, st);
        DataManager::SaveQuicklootEndCooldown(Noon(), ch, st);
    }
    DataManager::DeleteAutotlootItemIndexes();
    EXPECT_TRUE(Store().HasKey("QUICKLOOTINDEX1_1")) << "nothing without a chapter manager";

    // From here the deletes can walk stages 1_1, 1_2 and 2_1. They go by the numbers of those
    // stages, which is why both values of 9_9 survive.
    ChapterManager::instance = &chapters;
    DataManager::DeleteAutotlootItemIndexes();
    DataManager::DeleteAutoLootCoolDown();
    EXPECT_EQ(DataManager::GetAutolootItemIndex(1, 2), -1);
    EXPECT_TRUE(DataManager::GetQuicklootEndCooldown(2, 1).IsZero());
    EXPECT_EQ(DataManager::GetAutolootItemIndex(9, 9), 3) << "not a story stage";
    EXPECT_FALSE(DataManager::GetQuicklootEndCooldown(9, 9).IsZero());

    DataManager::SaveEnergy(7);
    DataManager::SaveEnergyLastRegen(Noon());
    // Written by hand, to show that DeleteEnergyData clears this key together with the two saved
    // above.
    Store().SetString("ENERGYNEXT_REGEN", "1");
    DataManager::DeleteEnergyData();
    for (const char* key : {"ENERGY", "ENERGYLAST_REGEN", "ENERGYNEXT_REGEN"})
        EXPECT_FALSE(Store().HasKey(key)) << key;

    DataManager::SaveVariable({"intro", "done"});
    EXPECT_EQ(DataManager::GetVariable({"intro", "no"}).value, "done");
    // Only the first argument picks the variable; the second does not match the stored value, and
    // the variable is deleted all the same.
    DataManager::DeleteVariables("intro", "ignored");
    EXPECT_EQ(DataManager::GetVariable({"intro", "no"}).value, "no");
}

// The store names the volume keys itself; the audio's names for its types must stay the same.
TEST_F(DataManagerTest, VolumeKeysFollowTheAudioTypesNames) {
    for (int type = 0; type < 4; ++type) {
        const auto name =
            TaggedAudioSource::kAudioTypeNames.Name(static_cast<TaggedAudioSource::AudioType>(type));
        // Stops here on a null name, which could not be compared on the next line.
        ASSERT_NE(DataManager::AudioTypeName(type), nullptr) << type;
        EXPECT_EQ(name, DataManager::AudioTypeName(type));
    }
    // The first number past the end and a negative one both give null, so callers have to check
    // before using the name.
    EXPECT_EQ(DataManager::AudioTypeName(4), nullptr);
    EXPECT_EQ(DataManager::AudioTypeName(-1), nullptr);
    // Ties the name to the stored key: the prefix SETTINGS followed by VO. Renaming an audio type
    // on one side only would leave players' saved volumes under a key that is no longer read.
    DataManager::SaveAudioVolume(TaggedAudioSource::AudioType::VO, 0.25f);
    EXPECT_EQ(Store().GetFloat("SETTINGSVO", 1.0f), 0.25f);
}

TEST_F(DataManagerTest, DeleteAllDataLeavesTheDataFolderFiles) {
    DataManager::SaveCurrentShopStart(Noon());
    // Takes no date and stamps the clock's present time, which is why noon is expected at the end.
    DataManager::SaveFreeLootJarAcceptTime();
    WriteRawFile("logs.txt", "a line\n");
    DataManager::SaveEnergy(3);
    Store().SetInt("FTUX", 1);  // another subsystem's key goes too

    DataManager::DeleteAllData();
    // The whole store is emptied, including keys that DataManager did not write, such as FTUX
    // above.
    EXPECT_EQ(Store().Size(), 0u);
    // What lives in files survives, so the shop start, the time of the last free jar and the log
    // outlast a full delete. Code that needs a complete reset has to remove those files
    // separately.
    EXPECT_EQ(DataManager::GetCurrentShopStart(), Noon());
    EXPECT_EQ(DataManager::GetLastFreeLootJarAcceptTime(), Noon());
    EXPECT_TRUE(std::filesystem::exists(DataPath() + "/logs.txt"));
}
