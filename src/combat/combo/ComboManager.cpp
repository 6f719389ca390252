#include "combat/combo/ComboManager.h"

#include <algorithm>
#include <cmath>

#include "combat/vitals/Vital.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "progression/CatSystem.h"
#include "progression/DailyQuestManager.h"
#include "stage/BattleScreenMenu.h"

namespace {

// Float results far beyond the cap are cut before they become ints.
int TruncToInt(float value) {
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

}  // namespace

void ComboManager::RegisterCombo(int count) {
    ComboManager* manager = instance.get();
    if (!manager) return;
    manager->currentCombo += count;
    manager->comboTimer = manager->comboExpiration;
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::COMBO_COUNT, manager->currentCombo, true);
}

int ComboManager::GetPetManaRegenUp(int manaToRegen) const {
    if (!CatSystem::instance) return 0;
    const float percent = CatSystem::instance->GetStatsTotal(Cats::ComputationStat::MANA_GAIN_UP);
    return TruncToInt(percent / 100.0f * static_cast<float>(manaToRegen));
}

int ComboManager::BaseComboEnergy(int n) {
    if (n < 2) return 0;
    const float hits = static_cast<float>(n);
    return TruncToInt(hits * (hits * 0.1f + 1.0f));
}

int ComboManager::ComboEnergy(int n) const {
    const int base = BaseComboEnergy(n);
    if (base <= 0) return 0;
    return std::clamp(base + GetPetManaRegenUp(base), 0, kMaxComboEnergy);
}

void ComboManager::EndCombo() {
    if (BattleScreenMenu::isBurstUnlock) ConvertCombo(currentCombo);
    currentCombo = 0;
}

void ComboManager::ConvertCombo(int n) {
    const int earned = ComboEnergy(n);
    if (earned <= 0) return;
    comboToSaturate += earned;
    if (saturationRoutine_) StopRoutine(saturationRoutine_);
    saturationRoutine_ = StartRoutine(Saturate());
}

void ComboManager::Awake() {
    instance.Claim(this);
}

void ComboManager::Update() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    player = team ? team->currentPlayer.get() : nullptr;
    if (comboTimer > 0) {
        comboTimer -= engine::Time::deltaTime();
        if (comboTimer <= 0) EndCombo();
    }
}

engine::Routine ComboManager::Saturate() {
    co_await engine::WaitForSeconds(saturationDelay);
    while (comboToSaturate > 0) {
        const int step =
            std::clamp(TruncToInt(saturationRate * static_cast<float>(comboToSaturate)), 1, comboToSaturate);
        comboToSaturate -= step;
        // The meter clamps at its total; whatever does not fit is lost.
        if (player && player->energyVital) player->energyVital->Add(static_cast<float>(step));
        co_await engine::WaitForSeconds(saturationInterval);
    }
}
