/*
 * Counts hits until comboTimer runs out, then turns the count into energy for the fighter's meter.
 * RegisterCombo refills the timer, Update drains it and calls EndCombo, and ConvertCombo adds what
 * was earned to comboToSaturate, which the Saturate routine pays out in steps.
 */
#include "combat/combo/ComboManager.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "combat/fighter/PetBonuses.h"
#include "combat/vitals/Vital.h"
#include "core/events/ProgressEvents.h"
#include "engine/core/Time.h"

namespace {

// Float results far beyond the cap are cut before they become ints.
int TruncToInt(float value) {
    // NaN is the one value unequal to itself; std::clamp would let it through to an undefined int
    // conversion.
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

}  // namespace

void ComboManager::RegisterCombo(int count) {
    ComboManager* manager = instance.get();
    if (!manager) return;
    manager->currentCombo += count;
    manager->comboTimer = manager->comboExpiration;
    ProgressEvents::ReportQuest(QuestEvent::COMBO_COUNT, manager->currentCombo, true);
}

int ComboManager::GetPetManaRegenUp(int manaToRegen) const {
    const float percent = PetBonuses::Total(Cats::ComputationStat::MANA_GAIN_UP);
    return TruncToInt(percent / 100.0f * static_cast<float>(manaToRegen));
}

int ComboManager::BaseComboEnergy(int n) {
    if (n < 2) return 0;
    const float hits = static_cast<float>(n);
    // Ten hits give 10 × 2 = 20, and fifteen give 15 × 2.5 = 37.5, cut to 37.
    return TruncToInt(hits * (hits * 0.1f + 1.0f));
}

int ComboManager::ComboEnergy(int n) const {
    const int base = BaseComboEnergy(n);
    if (base <= 0) return 0;
    // A base of 37 with a 20 percent pet bonus adds 7.4, cut to 7, for 44 in total.
    return std::clamp(base + GetPetManaRegenUp(base), 0, kMaxComboEnergy);
}

void ComboManager::EndCombo() {
    if (BattleState::BurstUnlocked()) ConvertCombo(currentCombo);
    currentCombo = 0;
}

void ComboManager::ConvertCombo(int n) {
    const int earned = ComboEnergy(n);
    if (earned <= 0) return;
    comboToSaturate += earned;
    // comboToSaturate outlives the stopped routine, so energy still unpaid from an earlier combo
    // is paid along with the new amount, after a fresh delay.
    if (saturationRoutine_) StopRoutine(saturationRoutine_);
    saturationRoutine_ = StartRoutine(Saturate());
}

void ComboManager::Awake() {
    instance.Claim(this);
}

void ComboManager::Update() {
    player = KlonderInPlay::Get();
    if (comboTimer > 0) {
        comboTimer -= engine::Time::deltaTime();
        if (comboTimer <= 0) EndCombo();
    }
}

engine::Routine ComboManager::Saturate() {
    co_await engine::WaitForSeconds(saturationDelay);
    while (comboToSaturate > 0) {
        // At rate 0.6 a pool of 20 is paid as 12, 4, 2, 1, 1. The lower limit of 1 is what empties
        // the pool, since 0.6 of 1 truncates to 0.
        const int step =
            std::clamp(TruncToInt(saturationRate * static_cast<float>(comboToSaturate)), 1, comboToSaturate);
        comboToSaturate -= step;
        // The meter clamps at its total; whatever does not fit is lost.
        if (Vital* energy = player ? player->GetEnergyVital() : nullptr)
            energy->Add(static_cast<float>(step));
        co_await engine::WaitForSeconds(saturationInterval);
    }
}
