#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

// The developer's cheat menu: actions on the save and on the running stage, bound to the
// buttons of its list and to keyboard chords. Each acts on the stored data at once; the managers
// that loaded the data keep what they hold until they load it again. Developer builds only.
class CheatMenu : public engine::Component {
public:
    // A chord: every key but the last held, the last pressed down this frame.
    struct HotKeyAction {
        std::vector<engine::KeyCode> keyCodes;
        engine::UIEvent<> actionEvent;
    };

    // The first menu is kept across scene loads; later copies go.
    static engine::FirstInstance<CheatMenu> instance;

    engine::Ref<engine::GameObject> scrollview;
    engine::Ref<engine::GameObject> showButton;
    engine::Ref<engine::GameObject> hideButton;
    std::vector<HotKeyAction> hotKeyActions;

    void Awake() override;
    void Update() override;

    // Whether a chord's keys fire this frame. An empty chord never does.
    static bool ChordFires(const std::vector<engine::KeyCode>& keyCodes);

    void OnShowButtonClick();
    void OnHideButtonClick();

    void ReadyBurst();
    void HealPlayer();
    void KillEnemies();
    void CompleteStage();
    void ResetGame();
    void ResetAds();
    void DeleteCharacterData();
    void DeleteDailyQuestFeature();
    void MoveDailyQuestStart();
    void DeleteDailyQuestStart();
    void DeleteDailyQuestData();
    void DeleteEnergyData();
    void DeleteEnergyCooldownData();
    void DeleteAutolootCooldownData();
    void DeleteStartTime();
    void DeleteAutolootUnlockedItems();
    void DeleteVariables();
    void ResetJar();
    void AddCoins();
    void AddGems();
    void RemoveCoins();
    void RemoveGems();
    // Kept for the buttons that name them; they delete nothing.
    void DeleteStagesData() {}
    void DeleteStars() {}
    void DeleteAllData() {}

    KLONDERS_METHODS(CheatMenu, engine::Component, {"OnShowButtonClick", &CheatMenu::OnShowButtonClick},
                     {"OnHideButtonClick", &CheatMenu::OnHideButtonClick},
                     {"ReadyBurst", &CheatMenu::ReadyBurst}, {"HealPlayer", &CheatMenu::HealPlayer},
                     {"KillEnemies", &CheatMenu::KillEnemies}, {"CompleteStage", &CheatMenu::CompleteStage},
                     {"ResetGame", &CheatMenu::ResetGame}, {"ResetAds", &CheatMenu::ResetAds},
                     {"DeleteCharacterData", &CheatMenu::DeleteCharacterData},
                     {"DeleteDailyQuestFeature", &CheatMenu::DeleteDailyQuestFeature},
                     {"MoveDailyQuestStart", &CheatMenu::MoveDailyQuestStart},
                     {"DeleteDailyQuestStart", &CheatMenu::DeleteDailyQuestStart},
                     {"DeleteDailyQuestData", &CheatMenu::DeleteDailyQuestData},
                     {"DeleteEnergyData", &CheatMenu::DeleteEnergyData},
                     {"DeleteEnergyCooldownData", &CheatMenu::DeleteEnergyCooldownData},
                     {"DeleteAutolootCooldownData", &CheatMenu::DeleteAutolootCooldownData},
                     {"DeleteStartTime", &CheatMenu::DeleteStartTime},
                     {"DeleteAutolootUnlockedItems", &CheatMenu::DeleteAutolootUnlockedItems},
                     {"DeleteVariables", &CheatMenu::DeleteVariables}, {"ResetJar", &CheatMenu::ResetJar},
                     {"AddCoins", &CheatMenu::AddCoins}, {"AddGems", &CheatMenu::AddGems},
                     {"RemoveCoins", &CheatMenu::RemoveCoins}, {"RemoveGems", &CheatMenu::RemoveGems},
                     {"DeleteStagesData", &CheatMenu::DeleteStagesData},
                     {"DeleteStars", &CheatMenu::DeleteStars}, {"DeleteAllData", &CheatMenu::DeleteAllData})
};
