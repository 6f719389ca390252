#pragma once
// Shared pieces of the side-progression tests: quests made in code, a manager wired to them,
// and the shipped design data loaded into a registry of the progression's own types.
#include <memory>
#include <string>
#include <vector>

#include "economy/ItemCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/data/JsonData.h"
#include "hub/Campaign.h"
#include "hub/StageInfo.h"
#include "progression/AchievementData.h"
#include "progression/AutoLootManager.h"
#include "progression/Cats.h"
#include "progression/DailyQuest.h"
#include "progression/DailyQuestManager.h"
#include "progression/DispatchSystem.h"
#include "support/DesignDataFiles.h"
#include "tutorial/VariableManager.h"

namespace progression_test {

inline constexpr const char* kResetVariable = "DQ_RESET";

// The quests' gate cleared, the reset variable declared at its allowed value "1", and a list of
// three tutorial quests followed by `regular` quests of COMPLETE_STAGE with the given targets.
struct QuestWorld {
    StageInfo gate;
    std::vector<std::unique_ptr<DailyQuest>> quests;
    std::unique_ptr<DailyQuest> bonus;
    Tutorial::VariableManager* variables = nullptr;

    DailyQuest* Quest(QuestEvent e, int target, bool active = true) {
        auto q = std::make_unique<DailyQuest>();
        q->id = "q" + std::to_string(quests.size());
        q->questEvent = e;
        q->requiredValue = target;
        q->reward = {1, 100};
        q->active = active;
        quests.push_back(std::move(q));
        return quests.back().get();
    }

    // Not started yet: the caller adds quests or stored keys first, then steps a frame.
    DailyQuestManager* Manager(bool unlocked = true) {
        gate.easyLevel.completed = unlocked;
        if (!variables) {
            variables = engine::GameObject::Create("Variables")->AddComponent<Tutorial::VariableManager>();
            variables->variables = {{kResetVariable, "1"}};
        }
        auto* m = engine::GameObject::Create("Daily Quests")->AddComponent<DailyQuestManager>();
        m->requiredCompleteStage = &gate;
        m->canResetVariable = {kResetVariable, "1"};
        for (auto& q : quests) m->availableQuests.push_back(q.get());
        if (!bonus) {
            bonus = std::make_unique<DailyQuest>();
            bonus->questEvent = QuestEvent::COMPLETE_DAILY_QUEST;
            bonus->requiredValue = 3;
            bonus->reward = {0, 30};
        }
        m->bonusQuest = bonus.get();
        return m;
    }
};

// The shipped files the progression's design data reads, loaded with its types alone.
inline engine::DataErrors LoadProgression(engine::DataRegistry& registry,
                                          std::map<std::string, std::string> files = DesignDataFiles()) {
    engine::EngineData::Register(registry);
    Campaign::RegisterStages(registry);
    ItemCatalogue::Register(registry);
    Tutorial::VariableManager::Register(registry);
    DailyQuestSetup::Register(registry);
    Cats::CatSetup::Register(registry);
    AutoLootData::Register(registry);
    AchievementSetup::Register(registry);
    Campaign::RegisterChapters(registry);
    DispatchSetup::Register(registry);
    std::map<std::string, std::string> used;
    for (auto& [path, text] : files)
        if (registry.Reads(path)) used[path] = text;
    // Only the stage records: the file's own routes belong to the scene data.
    engine::Json stages = engine::Json::parse(used["stages.json"]);
    used["stages.json"] = engine::Json{{"stages", stages["stages"]}}.dump();
    return registry.LoadFromTexts(used);
}

}  // namespace progression_test
