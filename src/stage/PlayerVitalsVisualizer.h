#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Player;
class PlayerCharacterContainer;

// One vitals panel: the klonder's hit points, stamina, portrait, element, name and level.
// Panel 0 shows the klonder in play when it wakes, else the first klonder created. A panel of a
// later index shows the klonder of that team slot once the team is built, and switches itself
// off when the team has none there (a team of one shows one panel).
class PlayerVitalsVisualizer : public engine::Component {
public:
    int playerIndex = 0;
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
    void StopWaiting();
    // The slot's klonder of a built team, or nothing when the slot is empty.
    void BindSlot(const PlayerCharacterContainer& team);
    engine::Event<Player*>::Id instantiatedId_ = 0;
    engine::Event<PlayerCharacterContainer*>::Id teamId_ = 0;
};
