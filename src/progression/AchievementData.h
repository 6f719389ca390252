#pragma once
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"

namespace engine {
class DataRegistry;
}

// One tier of an achievement (read-only design data): its storage id ("ACHIEVEMENT" + id), its
// target, its description and rewards, and for an action tier the action its button runs.
struct AchievementData {
    enum class Option { NONE = 0, ACTION_BUTTON = 1 };
    struct Reward {
        int item = 0;  // an item id of items.json
        int amount = 0;
    };

    int id = 0;
    int count = 1;
    std::string term = "";  // empty: infoFormat
    std::string infoFormat = "Count is {0}/{1} format";
    std::vector<Reward> rewards = {};  // the row shows the first
    Option option = Option::NONE;
    std::string actionButtonFunction = "";  // one of AchievementManager's action names

    // infoFormat when term is empty or has no translation, else the translation.
    std::string GetLocalizedInfoFormat() const;
    // Runs the tier's action at once (through the manager; nothing without one).
    void OnActionButtonClick() const;
};

// The achievements of data/progression/achievements.json, in display order:
//
//   { "achievements": [ { "achievementEvent": "<AchievementEvent>",
//       "tiers": [ { "id": <int>, "count": <int>, "term", "infoFormat",
//                    "rewards": [ { "item": <item id>, "amount": <int> } ],
//                    "option": "NONE" | "ACTION_BUTTON", "actionButtonFunction": <action> } ] } ] }
//
// Tier ids are storage keys: unique over the file and never reused. Targets rise within an
// achievement. An action tier names one of the three actions (AchievementManager::kActions); any
// other name is an error at load, naming file, record and field.
struct AchievementSetup {
    static constexpr const char* kType = "achievementSetup";
    static constexpr const char* kId = "achievements";

    struct Entry {
        AchievementEvent achievementEvent = AchievementEvent::LIKE_FB;
        std::vector<AchievementData> tiers;
    };
    std::vector<Entry> achievements;

    static void Register(engine::DataRegistry& registry);
    static const AchievementSetup* Find(const engine::DataRegistry& registry);
};
