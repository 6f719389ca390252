/*
 * Turns game progress, currency totals, adverts and purchases into analytics events along two main
 * paths. Custom events pass through CustomEvent, which chooses the sink or the platform's service
 * and catches exceptions; level events go through SendLevel, which logs a result other than Ok.
 * Stage reports first pass SendStageOnce, whose stored markers stop repeats. AdWatch and Purchase
 * also call the backend and the social SDK directly. The tutorial's complete and fail reports read
 * the shared lastFTUXArea, so it has to be set before them.
 */
#include "services/Analytics.h"

#include <cstdint>
#include <exception>
#include <type_traits>

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/TextFormat.h"

std::string Analytics::lastFTUXArea;

namespace {

// The inventory's periodic currency report.
const Inventory::TotalsNotice::Id kTotalsJoined = Inventory::TotalsDue().Add([](int gold, int gems) {
    // The handler joins the notice during static initialisation, so no set-up call is needed; one
    // notice becomes two separate events.
    Analytics::TotalGold(gold);
    Analytics::TotalGems(gems);
});

Analytics::Sink& CurrentSink() {
    // A function-local static is built on first use, so the sink is ready even if another file's
    // static initialisation reaches it first.
    static Analytics::Sink sink;
    return sink;
}

platform::AnalyticsParams ToPlatform(const std::vector<AnalyticsParameter>& parameters) {
    platform::AnalyticsParams params;
    for (auto& p : parameters) {
        // The type held by the variant picks the branch: an int such as 5 is widened to a 64-bit
        // 5, while text and flags keep their type. The order of the parameters is kept.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    params.emplace_back(p.name, static_cast<std::int64_t>(v));
                else
                    params.emplace_back(p.name, v);
            },
            p.value);
    }
    return params;
}

enum class Level { Start, Complete, Fail };

// The engine's level events; their result code is only logged.
void SendLevel(Level level, const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    auto& engineAnalytics = platform::Platform::Analytics();
    const platform::AnalyticsParams params = ToPlatform(parameters);
    // Starting from Ok keeps the log silent if no case assigns a result.
    platform::EngineAnalytics::Result result = platform::EngineAnalytics::Result::Ok;
    switch (level) {
        case Level::Start:
            result = engineAnalytics.LevelStart(name, params);
            break;
        case Level::Complete:
            result = engineAnalytics.LevelComplete(name, params);
            break;
        case Level::Fail:
            result = engineAnalytics.LevelFail(name, params);
            break;
    }
    if (result != platform::EngineAnalytics::Result::Ok)
        engine::Log::Info("Analytics: level event \"" + name +
                          "\": " + platform::EngineAnalytics::ResultName(result));
}

// Once per chapter, stage and difficulty: the marker is stored before the event goes out.
void SendStageOnce(Level level, const char* marker, int chapterNumber, int stageNumber, int difficulty) {
    // With START_MARKER, chapter 2, stage 5 and difficulty 1 give the key "start 2-5-1". The
    // event's level name is only "stage 2-5", with the difficulty as a parameter. Changing a
    // marker's format would make stages already reported count as new.
    const std::string key = platform::Format(marker, chapterNumber, stageNumber, difficulty);
    auto& store = DataManager::Store();
    if (store.HasKey(key)) return;
    // This order means at most one event: if sending fails, the marker stays and the report is not
    // repeated.
    store.SetString(key, Analytics::MARKER_VALUE);
    SendLevel(level, platform::Format("stage {0}-{1}", chapterNumber, stageNumber),
              {{"difficulty", difficulty}});
}

// The tutorial sends "difficulty" as text, while stages send a number under the same name. The
// explicit std::string selects the text alternative; under older variant rules a bare literal
// would become a bool.
const std::vector<AnalyticsParameter> kTutorialDifficulty{{"difficulty", std::string("EASY")}};

// The sink is part of the set-up, not of the game's state: the data wipe keeps it.
const bool kSinkResetRegistered = engine::StaticState::Register(
    "Analytics", [] { Analytics::SetSink({}); }, engine::StaticScope::SetUp);
// Registered apart from the sink and without its scope, so the area name can be cleared while the
// sink stays.
const bool kStateResetRegistered =
    engine::StaticState::Register("Analytics.lastFTUXArea", [] { Analytics::lastFTUXArea.clear(); });

}  // namespace

void Analytics::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

bool Analytics::HasSink() {
    return static_cast<bool>(CurrentSink());
}

void Analytics::CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    auto& sink = CurrentSink();
    // A failing service must never reach the caller; its result is not ours to act on.
    try {
        // The sink receives the parameters unconverted. Conversion and sending both happen inside
        // the try, so an exception from either costs this one event, which is not retried.
        if (sink)
            sink(eventName, parameters);
        else
            platform::Platform::Analytics().CustomEvent(eventName, ToPlatform(parameters));
    } catch (const std::exception& e) {
        engine::Log::Warning("Analytics: " + eventName + " not sent: " + e.what());
    } catch (...) {
        // Reached by thrown values that do not derive from std::exception and so offer no text to
        // log.
        engine::Log::Warning("Analytics: " + eventName + " not sent");
    }
}

void Analytics::StageStart(int chapterNumber, int stageNumber, int difficulty) {
    SendStageOnce(Level::Start, START_MARKER, chapterNumber, stageNumber, difficulty);
}

void Analytics::StageComplete(int chapterNumber, int stageNumber, int difficulty) {
    SendStageOnce(Level::Complete, COMPLETE_MARKER, chapterNumber, stageNumber, difficulty);
}

void Analytics::StageGameOver(int chapterNumber, int stageNumber, int difficulty) {
    SendStageOnce(Level::Fail, GAME_OVER_MARKER, chapterNumber, stageNumber, difficulty);
}

void Analytics::TutorialStageStart() {
    // Tutorial reports bypass the stage markers, so each attempt is sent.
    SendLevel(Level::Start, "tutorial", kTutorialDifficulty);
}

void Analytics::TutorialAreaStart(const std::string& areaName) {
    // Does not write lastFTUXArea; the later complete or fail report uses whatever name was stored
    // there separately.
    SendLevel(Level::Start, areaName, kTutorialDifficulty);
}

void Analytics::TutorialStageComplete() {
    SendLevel(Level::Complete, lastFTUXArea, kTutorialDifficulty);
}

void Analytics::TutorialGameOver() {
    SendLevel(Level::Fail, lastFTUXArea, kTutorialDifficulty);
}

void Analytics::CharacterUse(const std::string& characterName) {
    CustomEvent("character_use", {{"character", characterName}});
}

void Analytics::CharacterLevelUp(const std::string& characterName) {
    CustomEvent("character_level_up", {{"character", characterName}});
}

void Analytics::CharacterCaplUp(const std::string& characterName) {
    CustomEvent("character_cap_up", {{"character", characterName}});
}

void Analytics::CharacterUnlock(const std::string& characterName) {
    CustomEvent("character_unlock", {{"character", characterName}});
}

void Analytics::TotalGold(int count) {
    CustomEvent("total_gold", {{"count", count}});
}

void Analytics::TotalGems(int count) {
    CustomEvent("total_gems", {{"count", count}});
}

void Analytics::DailyQuestStart(QuestEvent questEvent, int count) {
    // The event's name is turned into a std::string so that the parameter owns its text.
    CustomEvent("quest_start", {{"quest", std::string(QuestEventName(questEvent))}, {"count", count}});
}

void Analytics::DailyQuestComplete(QuestEvent questEvent, int count) {
    CustomEvent("quest_complete", {{"quest", std::string(QuestEventName(questEvent))}, {"count", count}});
}

void Analytics::QuickLoot(const InventoryItem& item) {
    CustomEvent("quick_loot", {{"item", item.name}});
}

void Analytics::OpenLootBox(const std::string& productName) {
    CustomEvent("loot_box_open", {{"item", productName}});
}

void Analytics::PetUnlock(const std::string& petName) {
    CustomEvent("pet_unlock", {{"pet", petName}});
}

void Analytics::PetLevelUp(const std::string& petName) {
    CustomEvent("pet_level_up", {{"pet", petName}});
}

void Analytics::PetUse(const std::vector<std::string>& equippedPetNames) {
    // Sends an event per pet instead of one list: the names "A", "" and "B" give two events, and
    // an empty vector gives none.
    for (const std::string& name : equippedPetNames)
        if (!name.empty()) CustomEvent("pet_use", {{"pet", name}});
}

void Analytics::BeatUpEnemy(WeaknessTriangle::Element element, const std::string& name, bool isBoss) {
    std::vector<AnalyticsParameter> params{
        {"type", WeaknessTriangle::ElementName(element)},
        {"name", name},
    };
    // The key is left out for ordinary enemies, not sent as false, so reports must test whether it
    // is present.
    if (isBoss) params.push_back({"boss", true});
    CustomEvent("beat_up_enemy", params);
}

void Analytics::StarGained() {
    CustomEvent("star_gained", {});
}

void Analytics::TotalStageDodge(int count) {
    CustomEvent("total_stage_dodge", {{"count", count}});
}

void Analytics::AdWatch(const std::string& type) {
    const std::vector<AnalyticsParameter> params{{"type", type}};
    // Only this first send can be diverted by a sink; the backend and social events below go out
    // regardless.
    CustomEvent("watch_ad", params);
    platform::Platform::Backend().LogEvent("watch_ad", ToPlatform(params));
    auto& social = platform::Platform::Social();
    // The value 1 lets each watch count once, where Purchase passes the price.
    if (social.IsInitialized()) social.LogAppEvent("watch_ad", 1.0f, ToPlatform(params));
}

void Analytics::Purchase(const std::string& productId, const platform::DecimalAmount& localPrice,
                         const std::string& isoCurrencyCode) {
    // The backend and the log get the price as text. The social event takes a float, which keeps
    // about seven significant digits: 1234567.89 would become 1234567.875.
    const std::string price = localPrice.ToString();
    platform::Platform::Backend().LogEvent(
        "Purchased", {{"id", productId}, {"local price", price}, {"iso code", isoCurrencyCode}});
    auto& social = platform::Platform::Social();
    // Placed after the backend's event, so an uninitialised social SDK costs only the log line and
    // the social event.
    if (!social.IsInitialized()) return;
    engine::Log::Info("Purchased, " + price + " " + isoCurrencyCode);
    social.LogAppEvent("fb_mobile_purchase", static_cast<float>(localPrice.ToDouble()),
                       {{"fb_currency", isoCurrencyCode}});
}
