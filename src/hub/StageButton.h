#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"

class StageInfo;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace StageScreen {

class StageDifficultyMenu;

// A stage's tile in a chapter panel's list: name, EASY and HARD stars, the item it pays next,
// its lock or "new" label, and for a story stage cleared on HARD the quick-loot button with its
// cooldown clock. Its click opens the stage's difficulty menu.
class StageButton : public engine::Component {
public:
    StageInfo* stageInfo = nullptr;

    engine::Ref<engine::Button> button;  // the tile's own button
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::GameObject> newLabel;     // may be absent
    engine::Ref<engine::GameObject> lockedLabel;  // may be absent
    engine::Ref<engine::Text> normalStarCountText, hardStarCountText;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> rewardItemIcon;
    const engine::Sprite* lockedSprite = nullptr;
    const engine::Sprite* unlockedSprite = nullptr;
    engine::Ref<engine::Image> stageButtonImage;  // may be absent

    engine::Ref<engine::Button> autoLootButton;
    engine::Ref<engine::Image> cooldownImage;
    engine::Ref<engine::Text> cooldownText;  // may be absent
    engine::Ref<engine::GameObject> autoLootEnergyDisplay, autoLootSkipTicketDisplay;

    platform::DateTime autoLootCD;  // the cooldown's end as last read
    bool isAutoLootOnCD = false;
    // Set by the tutorial's free entry, cleared by the ordinary one: the confirmed loot is free.
    bool isFreeQuickLoot = false;
    // -1 on ordinary tiles; the list position on the one tile a tutorial copy of the list shows.
    int copyIndex = -1;
    // A list tile names itself and its quick-loot button after its stage ("Stage Button 1-2",
    // "Quick Loot Button 1-2"; "Event ..." before them for an event stage).
    bool nameAfterStage = false;
    // The tutorial's copies: where the copy's difficulty menu goes and how it is made.
    engine::Ref<engine::Transform> stagePanel;
    std::function<StageDifficultyMenu*(engine::Transform* parent)> stageDifficulty;

    void Update() override;

    void InitializeDisplay();
    void SetInteractive();
    void SetStars();
    void SetOptions();
    void SetAutoLoot(bool forceRerandom);
    void SetRewardDisplay();
    void UpdateAutoLootCD();
    void UpdateQuickLootItem(bool forceRerandom);
    void SetQuickLootButtonDisplay();

    // Opens the stage's difficulty menu over this tile and fades the list out.
    void OnClick();
    // The quick-loot button: a preview whose confirmation loots (ignored on cooldown and for an
    // event stage). FreeAutoLoot is the tutorial's entry, which pays nothing.
    void AutoLoot();
    void FreeAutoLoot();
    void ShowQuicklootPreview();
    void ConfirmQuickloot();

    // Every entry of the open stage list fades out (0.4 s) or in (0.5 s).
    static void StartFadeOut();
    static void StartFadeIn();
    // On a tutorial copy: the real tile at copyIndex of the open list takes the click.
    void OnTutorialClick();
    void ShowTutorialDifficultyStage();
    void DisableStars();

    KLONDERS_METHODS(StageButton, engine::Component, {"OnClick", &StageButton::OnClick},
                     {"AutoLoot", &StageButton::AutoLoot}, {"FreeAutoLoot", &StageButton::FreeAutoLoot},
                     {"OnTutorialClick", &StageButton::OnTutorialClick})

private:
    bool QuickLootOffered() const;
};

}  // namespace StageScreen
