#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class BurstComboDisplay;
class Character;

// The running damage total of the burst special.
class BurstComboManager : public engine::Component {
public:
    // The last one created.
    static inline engine::NewestInstance<BurstComboManager> instance;

    engine::Ref<BurstComboDisplay> burstComboDisplay;
    float comboExpiration = 1;
    int previousCombo = 0;
    int currentCombo = 0;
    engine::Ref<Character> player;  // the klonder in play
    float comboTimer = 0;

    // Damage dealt by one burst hit; nothing without a manager.
    static void RegisterCombo(int count);
    void EndCombo();

    void Awake() override;
    void Update() override;
};
