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

// The game's analytics reports. Each call becomes one custom event of the engine's analytics
// service (platform::Platform::Analytics()), or of the sink set in its place. The facade keeps
// no queue, ignores the service's result and never fails.
class Analytics {
public:
    using Sink =
        std::function<void(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters)>;

    // "beat_up_enemy" with "type" (the element name), "name" (the enemy object's name) and,
    // only when the enemy has boss data, "boss" true.
    static void BeatUpEnemy(const Enemy& enemy);
    // "total_gems" with "count".
    static void TotalGems(int count);
    // "total_gold" with "count".
    static void TotalGold(int count);

    static void TutorialStageComplete();
    static void TotalStageDodge(int count);
    static void StarGained();
    static void StageComplete(int chapterNumber, int stageNumber, int difficulty);

    // Sends one custom event.
    static void CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    // Replaces the platform's service (a test's recorder, a tool); an empty sink goes back to
    // the platform's service.
    static void SetSink(Sink sink);
    static bool HasSink();
};
