#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Character;
class ScreenPositionEffector;

// Counts the active klonder's hits and turns each finished combo into burst energy, moved into
// the energy meter in shrinking steps, while the battle screen's burst is unlocked
// (BattleState::BurstUnlocked).
class ComboManager : public engine::Component {
public:
    static constexpr int kMaxComboEnergy = 50;

    // The last one created.
    static inline engine::NewestInstance<ComboManager> instance;

    float comboExpiration = 1;
    int currentCombo = 0;
    float saturationRate = 0.6f;
    float saturationInterval = 0.05f;
    engine::Ref<Character> player;  // the klonder in play
    int comboToSaturate = 0;
    float comboTimer = 0;
    engine::Ref<ScreenPositionEffector> saturationEffect;
    engine::Ref<ScreenPositionEffector> absorbEffect;
    // Seconds the earned energy takes to reach the meter before the first step (the flight of
    // the saturation effect).
    float saturationDelay = 0.5f;

    // Hits landed by the active klonder; nothing without a manager.
    static void RegisterCombo(int count);
    // The pets' MANA_GAIN_UP share of manaToRegen, truncated.
    int GetPetManaRegenUp(int manaToRegen) const;
    // Energy a combo of n hits earns without pets: 0 below 2 hits, n × (0.1n + 1) truncated.
    static int BaseComboEnergy(int n);
    // Base plus pet bonus, held in [0, 50].
    int ComboEnergy(int n) const;

    void EndCombo();
    void ConvertCombo(int n);

    void Awake() override;
    void Update() override;

private:
    engine::Routine Saturate();
    engine::RoutineHandle saturationRoutine_;
};
