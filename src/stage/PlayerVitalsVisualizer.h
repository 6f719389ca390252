#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Player;

// One vitals panel: the klonder's hit points, stamina, portrait, element, name and level.
class PlayerVitalsVisualizer : public engine::Component {
public:
    int playerIndex = 0;  // not read
    float minNotEmptyFillVal = 0.05f;
    engine::Ref<Player> player;
    engine::Ref<engine::Image> imagePortrait;
    engine::Ref<engine::Image> imageHPBar;
    engine::Ref<engine::Image> imageStaminaBar;
    engine::Ref<engine::Image> imageEnergyBar;  // not driven here
    engine::Ref<engine::Image> typeImage;
    engine::Ref<engine::Text> staminaText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameText;

    // Binds the panel to the klonder; with none the panel switches itself off.
    void SetBars(Player* p);
    // Any hit points left never show an empty bar.
    void SetHPBar(float rate);
    void SetStaminaBar(float rate);

    void Awake() override;
    void OnDestroy() override;

private:
    void Unbind();
    engine::Event<Player*>::Id instantiatedId_ = 0;
};
