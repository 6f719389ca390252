#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/rules/WeaknessTriangle.h"
#include "platform/Purchases.h"

class InventoryItem;

// One parameter of an analytics event: a text, an integer or a flag.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int, bool> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The game's analytics reports. Each call becomes one event of the engine's analytics service
// (platform::Platform::Analytics()): a custom event, or the standard level start, complete or
// fail. Custom events go to the sink instead when one is set; level events always reach the
// engine's service. The purchase report goes to the backend's analytics and the social SDK's app
// events instead. The facade keeps no queue, ignores the services' results and never fails.
class Analytics {
public:
    using Sink =
        std::function<void(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters)>;

    // The once-only stage markers, formatted with chapter, stage and difficulty number; stored
    // in the key-value store with the value "set" before the event is sent.
    static constexpr const char* START_MARKER = "start {0}-{1}-{2}";
    static constexpr const char* COMPLETE_MARKER = "complete {0}-{1}-{2}";
    static constexpr const char* GAME_OVER_MARKER = "game over {0}-{1}-{2}";
    static constexpr const char* MARKER_VALUE = "set";

    // The level name of the latest tutorial area (the tutorial's area event sets it).
    static std::string lastFTUXArea;

    // Level start / complete / fail "stage {chapter}-{stage}" with "difficulty", each once per
    // chapter, stage and difficulty for as long as the saved data lasts.
    static void StageStart(int chapterNumber, int stageNumber, int difficulty);
    static void StageComplete(int chapterNumber, int stageNumber, int difficulty);
    static void StageGameOver(int chapterNumber, int stageNumber, int difficulty);
    // Level start "tutorial"; complete and fail named lastFTUXArea; "difficulty" "EASY".
    static void TutorialStageStart();
    // Level start named after a tutorial area, "difficulty" "EASY" (the tutorial's area step).
    static void TutorialAreaStart(const std::string& areaName);
    static void TutorialStageComplete();
    static void TutorialGameOver();

    // "character_use", "character_level_up", "character_cap_up", "character_unlock" with
    // "character" (the klonder's name, as its record holds it).
    static void CharacterUse(const std::string& characterName);
    static void CharacterLevelUp(const std::string& characterName);
    static void CharacterCaplUp(const std::string& characterName);
    static void CharacterUnlock(const std::string& characterName);
    // "total_gold" / "total_gems" with "count".
    static void TotalGold(int count);
    static void TotalGems(int count);
    // "quest_start" / "quest_complete" with "quest" (the event's name) and "count".
    static void DailyQuestStart(QuestEvent questEvent, int count);
    static void DailyQuestComplete(QuestEvent questEvent, int count);
    // "quick_loot" with "item" (the item's name).
    static void QuickLoot(const InventoryItem& item);
    // "loot_box_open" with "item" (the draw's productName): an ordinary, featured or free draw.
    static void OpenLootBox(const std::string& productName);

    // "pet_unlock", "pet_level_up" with "pet": the pet's name term; "pet_use", one per equipped
    // pet (empty entries skipped), when a stage launch is confirmed.
    static void PetUnlock(const std::string& petName);
    static void PetLevelUp(const std::string& petName);
    static void PetUse(const std::vector<std::string>& equippedPetNames);
    // "beat_up_enemy" with "type" (the element name), "name" (the enemy object's name) and,
    // only when the enemy has boss data, "boss" true. The enemy's death report passes them.
    static void BeatUpEnemy(WeaknessTriangle::Element element, const std::string& name, bool isBoss);
    // "star_gained", no parameters.
    static void StarGained();
    // "total_stage_dodge" with "count".
    static void TotalStageDodge(int count);

    // "watch_ad" {"type"} to the engine, the backend and (once initialised) the social SDK.
    static void AdWatch(const std::string& type);
    // The backend's "Purchased" {"id", "local price", "iso code"}; once the social SDK is
    // initialised also a log line and its "fb_mobile_purchase" with the price as value and
    // "fb_currency".
    static void Purchase(const std::string& productId, const platform::DecimalAmount& localPrice,
                         const std::string& isoCurrencyCode);

    // Sends one custom event.
    static void CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    // Replaces the platform's service for custom events (a test's recorder, a tool); an empty
    // sink goes back to the platform's service.
    static void SetSink(Sink sink);
    static bool HasSink();
};
