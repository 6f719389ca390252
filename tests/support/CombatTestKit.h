#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combat/vitals/PlayerEnergyVital.h"
#include "combat/vitals/PlayerHpVital.h"
#include "combat/vitals/PlayerStaminaVital.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/input/NewPlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "progression/CatSystem.h"
#include "progression/DailyQuestManager.h"

// A bar of a vitals panel: an image on a rect under `parent`.
inline engine::Image* MakeBarImage(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Bar");
    go->transform()->SetParent(parent, false);
    return go->AddComponent<engine::Image>();
}

// A klonder template as the stage copies it: a package root holding the fighter with its three
// vitals. Templates wait switched off.
struct KlonderParts {
    PlayerPackage* package = nullptr;
    Player* player = nullptr;
    PlayerAction* action = nullptr;
    PlayerHpVital* hp = nullptr;
    PlayerStaminaVital* stamina = nullptr;
    PlayerEnergyVital* energy = nullptr;

    static KlonderParts Of(PlayerPackage* package) {
        KlonderParts k;
        k.package = package;
        k.player = package->player.get();
        k.action = k.player->playerAction();
        k.hp = dynamic_cast<PlayerHpVital*>(k.player->hpVital.get());
        k.stamina = dynamic_cast<PlayerStaminaVital*>(k.player->staminaVital.get());
        k.energy = dynamic_cast<PlayerEnergyVital*>(k.player->energyVital.get());
        return k;
    }
    static KlonderParts Of(Player* player) { return Of(player->GetComponentInParent<PlayerPackage>(true)); }
};

inline KlonderParts MakeKlonderTemplate(const std::string& name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);
    engine::GameObject* fighter = engine::GameObject::Create(name + " Fighter");
    fighter->transform()->SetParent(root->transform(), false);
    auto* package = root->AddComponent<PlayerPackage>();
    auto* player = fighter->AddComponent<Player>();
    auto* action = fighter->AddComponent<PlayerAction>();
    player->action = action;
    player->hpVital = fighter->AddComponent<PlayerHpVital>();
    player->staminaVital = fighter->AddComponent<PlayerStaminaVital>();
    player->energyVital = fighter->AddComponent<PlayerEnergyVital>();
    fighter->AddComponent<NewPlayerController>();  // the control a swap takes and gives back
    package->player = player;
    return KlonderParts::Of(package);
}

// Sets a live klonder's meters (after its start step, which fills them from its level).
inline void SetMeters(const KlonderParts& k, int hp, int energy, int stamina = 100) {
    k.hp->Init(hp, 100);
    k.energy->Init(energy, 100);
    k.stamina->Init(stamina, 100);
}

// An unlocked daily-quest manager that records what it hears.
struct QuestRecorder {
    QuestRecorder() {
        gate.easyLevel.completed = true;
        manager = engine::GameObject::Create("Daily Quests")->AddComponent<DailyQuestManager>();
        manager->requiredCompleteStage = &gate;
        manager->OnEvent.Add([this](DailyQuestManager::QuestEvent e, int value, bool replacement) {
            events.push_back({e, value, replacement});
        });
    }
    struct Heard {
        DailyQuestManager::QuestEvent event;
        int value;
        bool replacement;
    };
    std::vector<int> Values(DailyQuestManager::QuestEvent e) const {
        std::vector<int> out;
        for (const Heard& h : events)
            if (h.event == e) out.push_back(h.value);
        return out;
    }
    StageInfo gate;
    DailyQuestManager* manager = nullptr;
    std::vector<Heard> events;
};

// Equipped pets summing to `value` of one stat.
inline CatSystem* MakePets(Cats::ComputationStat stat, float value) {
    auto* pets = engine::GameObject::Create("Pets")->AddComponent<CatSystem>();
    pets->computedStats.push_back({stat, value});
    return pets;
}

// The game-overs shown so far: each one starts the game-over screen's revive offer, which logs it.
inline int GameOversShown() {
    int shown = 0;
    for (const engine::LogEntry& e : engine::Log::Entries())
        shown += e.message.starts_with("GameOverMenu: revive offered") ? 1 : 0;
    return shown;
}
