#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

class Enemy;

// One parameter of an analytics event: a text, an integer or a flag.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int, bool> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The game's analytics reports. Each call becomes one custom event handed to the analytics
// sink; without a sink the call does nothing. The facade keeps no queue and never fails.
class Analytics {
public:
    using Sink = std::function<void(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters)>;

    // "beat_up_enemy" with "type" (the element name), "name" (the enemy object's name) and,
    // only when the enemy has boss data, "boss" true.
    static void BeatUpEnemy(const Enemy& enemy);
    // "total_gems" with "count".
    static void TotalGems(int count);
    // "total_gold" with "count".
    static void TotalGold(int count);

    // Sends a custom event to the sink, if any.
    static void CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    // The sink the events go to (the platform's analytics service, or a test's recorder);
    // an empty sink turns reporting off.
    static void SetSink(Sink sink);
    static bool HasSink();
};
