#pragma once
#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/save/SaveRecords.h"

namespace engine {
class DataRegistry;
}

// One daily quest of the design data (read-only): the event it counts, its target and reward.
struct DailyQuest {
    static constexpr const char* kType = "dailyQuest";

    std::string id;
    QuestEvent questEvent = QuestEvent::COMPLETE_STAGE;
    int requiredValue = 10;
    struct Reward {
        int item = 0;  // an item id of items.json
        int quantity = 0;
    } reward;
    bool active = true;  // an inactive quest is never placed by a draw
    std::string term;    // a format with {0} = requiredValue
    std::string infoFormat = "DO QUEST FOR <color=#ffa500ff>{0}</color> TIMES.";

    // The translated term, formatted with the target.
    std::string GetLocalizedInfoFormat() const;
};

// The daily quests' lists, from data/progression/daily_quests.json:
//
//   { "dailyResetHour": 24, "canResetVariable": { "name": "..", "value": ".." },
//     "tutorialQuestIndexes": [0, 1, 2], "availableQuests": [ quest ids ], "questRosters": [ quest ids ],
//     "bonusQuest": "<quest id>", "quests": [ { "id", "questEvent", "requiredValue",
//     "reward": { "item", "quantity" }, "active", "term" } ] }
//
// The save stores positions in availableQuests (and questRosters): entries are only ever added
// at the end. The first three available quests are the tutorial's; at least three active
// quests must follow them, or no day could be drawn. Checked at load, naming file and field.
struct DailyQuestSetup {
    static constexpr const char* kType = "dailyQuestSetup";
    static constexpr const char* kId = "setup";
    static constexpr int TUTORIAL_QUEST_COUNT = 3;

    double dailyResetHour = 24.0;
    Variable canResetVariable;
    std::vector<int> tutorialQuestIndexes;
    std::vector<std::string> availableQuests, questRosters;
    std::string bonusQuest;

    // The quests and this setup.
    static void Register(engine::DataRegistry& registry);
    // The loaded setup; none when absent.
    static const DailyQuestSetup* Find(const engine::DataRegistry& registry);
    // Those ids' quests in order (an unknown id: left out).
    static std::vector<const DailyQuest*> Quests(const engine::DataRegistry& registry,
                                                 const std::vector<std::string>& ids);
};
