#include "services/Analytics.h"

#include <exception>

#include "core/WeaknessTriangle.h"
#include "enemies/Enemy.h"
#include "engine/Log.h"

namespace {

Analytics::Sink& CurrentSink() {
    static Analytics::Sink sink;
    return sink;
}

}  // namespace

// The sink belongs to the platform set-up, not to the game's state: the data wipe keeps it.
void Analytics::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool Analytics::HasSink() { return static_cast<bool>(CurrentSink()); }

void Analytics::CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    auto& sink = CurrentSink();
    if (!sink) return;
    // A failing service must never reach the caller.
    try {
        sink(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Log::Warning("Analytics: " + eventName + " not sent: " + e.what());
    } catch (...) {
        engine::Log::Warning("Analytics: " + eventName + " not sent");
    }
}

void Analytics::BeatUpEnemy(const Enemy& enemy) {
    std::vector<AnalyticsParameter> params{
        {"type", WeaknessTriangle::ElementName(enemy.element)},
        {"name", enemy.ObjectName()},
    };
    if (enemy.HasBossData()) params.push_back({"boss", true});
    CustomEvent("beat_up_enemy", params);
}

void Analytics::TotalGems(int count) { CustomEvent("total_gems", {{"count", count}}); }

void Analytics::TotalGold(int count) { CustomEvent("total_gold", {{"count", count}}); }
