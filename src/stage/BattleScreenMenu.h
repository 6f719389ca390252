#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class RectTransform;
}

// The battle screen's menu: the jump-attack, charge-attack and burst buttons sit on the side
// opposite the movement hand (LEFT puts them on the right). The burst button is mirrored on the
// left side so that it still faces the screen's centre.
class BattleScreenMenu : public engine::Component {
public:
    enum Slot { JUMP = 0, CHARGE = 1, BURST = 2 };

    // The last one created.
    static engine::NewestInstance<BattleScreenMenu> instance;

    // The three buttons, and their places on each side (anchored positions).
    std::array<engine::Ref<engine::RectTransform>, 3> skillButtons;
    std::array<engine::Vector2, 3> rightSlots{};
    std::array<engine::Vector2, 3> leftSlots{};
    bool burstFlipped = false;

    void Awake() override;
    // Places the buttons for the stored movement hand.
    void Start() override;

    // The buttons into their right-hand places, the burst button not mirrored.
    void SetSkillAlignRight();
    // The buttons into their left-hand places, the burst button mirrored.
    void SetSkillAlignLeft();

private:
    void Place(const std::array<engine::Vector2, 3>& slots, bool flipBurst);
};
