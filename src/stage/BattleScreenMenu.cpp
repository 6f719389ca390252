#include "stage/BattleScreenMenu.h"

#include <cmath>

#include "core/save/DataManager.h"
#include "engine/ui/RectTransform.h"

engine::NewestInstance<BattleScreenMenu> BattleScreenMenu::instance;

void BattleScreenMenu::Awake() {
    instance.Claim(this);
}

void BattleScreenMenu::Start() {
    // RIGHT (1) moves with the right thumb, so the buttons go left; anything else is LEFT.
    if (DataManager::GetMovementHand() == 1)
        SetSkillAlignLeft();
    else
        SetSkillAlignRight();
}

void BattleScreenMenu::SetSkillAlignRight() {
    Place(rightSlots, false);
}

void BattleScreenMenu::SetSkillAlignLeft() {
    Place(leftSlots, true);
}

void BattleScreenMenu::Place(const std::array<engine::Vector2, 3>& slots, bool flipBurst) {
    for (std::size_t i = 0; i < skillButtons.size(); ++i)
        if (skillButtons[i]) skillButtons[i]->SetAnchoredPosition(slots[i]);
    burstFlipped = flipBurst;
    if (engine::RectTransform* burst = skillButtons[BURST].get()) {
        engine::Vector3 scale = burst->localScale();
        scale.x = std::abs(scale.x) * (flipBurst ? -1.0f : 1.0f);
        burst->SetLocalScale(scale);
    }
}
