#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ClipPlayer;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

// The opening scene after every draw: the claw brings the capsule in, each drawn item comes out of
// it with the open animation and its effect, the continue button steps to the next item and skip
// jumps to the end. The end lists every drawn item on the reward screen (with the streak panel
// after the free daily draw). The items are granted by the caller; this only shows them. UI input
// is off during each animation and on while the continue button waits. While its panel is up the
// back key is ignored.
class GachaMenu : public engine::Component {
public:
    // The last one created; absent outside the hub.
    static engine::NewestInstance<GachaMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemCountText;
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::Image> closedGachaBot;
    engine::Ref<engine::Image> closedGachaTop;
    engine::Ref<engine::Image> openGacha;
    engine::Ref<engine::ClipPlayer> clawAnimation;
    engine::Ref<engine::ClipPlayer> itemAnimation;
    std::string clawInClip = "gacha_claw_in";
    std::string clawOutClip = "gacha_claw_out";  // not played
    std::string itemInClip = "gacha_item_in";
    std::string itemOpenClip = "gacha_item_open";
    // The scene's own effects; their positions also place a product's effects.
    engine::Ref<engine::ParticleSystem> startParticles;
    engine::Ref<engine::ParticleSystem> openParticles;
    // A product's effects by the name it gives; an unknown name falls back on the scene's own.
    std::map<std::string, engine::Ref<engine::ParticleSystem>> particleEffects;
    float startParticlesDelay = 0;
    float openParticlesDelay = 0.1f;
    // This opening's copies of the open and the start effect.
    engine::Ref<engine::ParticleSystem> usedParticles1;
    engine::Ref<engine::ParticleSystem> usedParticles2;
    std::vector<ItemAmountPair::Ptr> itemsToShow;
    int currentIndex = 0;
    bool isDailyGacha = false;

    void Awake() override;
    void OnDestroy() override;

    bool IsShowing() const;
    // Sprite ids of the capsule and effect names of the product; blank ones keep the scene's own.
    // Replaces the previous opening's items and effects.
    void Show(const std::vector<ItemAmountPair::Ptr>& newItems, const std::string& closeBot,
              const std::string& closeTop, const std::string& openSprite,
              const std::string& newStartParticles, const std::string& newOpenParticles, bool isDaily);
    // Shows item currentIndex when `index` lies in the list: icon, name, amount (blank at 1 or less).
    void ShowItem(int index);
    // The continue button: the next item, or the reward screen after the last.
    void NextDisplay();
    // The skip button: the reward screen at once, with every item.
    void Skip();
    void ShowTotal();
    // Testing aids, no flow calls them: the effects of an opening with no items, then the next item's.
    void TestParticles(const std::string& start, const std::string& open);
    void TestParticlesNext();

    KLONDERS_METHODS(GachaMenu, engine::Component, {"NextDisplay", &GachaMenu::NextDisplay},
                     {"Skip", &GachaMenu::Skip})

private:
    void SetUpParticles(const std::string& start, const std::string& open);
    void DestroyParticles();
    void ShowNext(int index);
    float ClipLength(const engine::ClipPlayer* player, const std::string& clip) const;
    engine::Routine Opening();
    engine::Routine NextItem();
    engine::Routine StartParticles();
    engine::Routine OpenParticles();
};
