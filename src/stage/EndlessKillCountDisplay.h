#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class Character;

// The endless stage's kill count in the HUD: shown on every death, and again a second later, so
// that it is right whichever of the death handlers ran first.
class EndlessKillCountDisplay : public engine::Component {
public:
    engine::Ref<engine::Text> textKillCount;

    // The spawner's count as a plain number; nothing without a spawner.
    void ShowKillCount();

    void Start() override;
    void OnDestroy() override;

    KLONDERS_METHODS(EndlessKillCountDisplay, engine::Component,
                     {"ShowKillCount", &EndlessKillCountDisplay::ShowKillCount})
};
