#include "services/Analytics.h"

#include <cstdint>
#include <exception>
#include <type_traits>

#include "core/rules/WeaknessTriangle.h"
#include "enemies/Enemy.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

namespace {

Analytics::Sink& CurrentSink() {
    static Analytics::Sink sink;
    return sink;
}

// The engine's analytics service of the platform layer.
void SendToPlatform(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    platform::AnalyticsParams params;
    for (auto& p : parameters) {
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
    platform::Platform::Analytics().CustomEvent(eventName, params);
}

}  // namespace

namespace {
// The sink is part of the set-up, not of the game's state: the data wipe keeps it.
const bool kSinkResetRegistered = engine::StaticState::Register(
    "Analytics", [] { Analytics::SetSink({}); }, engine::StaticScope::SetUp);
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
        if (sink)
            sink(eventName, parameters);
        else
            SendToPlatform(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Log::Warning("Analytics: " + eventName + " not sent: " + e.what());
    } catch (...) {
        engine::Log::Warning("Analytics: " + eventName + " not sent");
    }
}

void Analytics::BeatUpEnemy(const Enemy& enemy) {
    std::vector<AnalyticsParameter> params{
        {"type", WeaknessTriangle::ElementName(enemy.element)},
        {"name", enemy.gameObject() ? enemy.name() : std::string()},
    };
    if (enemy.HasBossData()) params.push_back({"boss", true});
    CustomEvent("beat_up_enemy", params);
}

void Analytics::TotalGems(int count) {
    CustomEvent("total_gems", {{"count", count}});
}

void Analytics::TotalGold(int count) {
    CustomEvent("total_gold", {{"count", count}});
}

void Analytics::TutorialStageComplete() {
    CustomEvent("tutorial_complete", {});
}
void Analytics::TotalStageDodge(int count) {
    CustomEvent("total_stage_dodge", {{"count", count}});
}
void Analytics::StarGained() {
    CustomEvent("star_gained", {});
}
void Analytics::StageComplete(int chapterNumber, int stageNumber, int difficulty) {
    CustomEvent("stage " + std::to_string(chapterNumber) + "-" + std::to_string(stageNumber),
                {{"difficulty", difficulty}});
}
