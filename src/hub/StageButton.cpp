/*
 * Draws a stage's tile from its StageInfo and runs the tile's quick loot. InitializeDisplay sets
 * up the whole tile; SetAutoLoot reads the cooldown's end, picks the item and redraws the icon,
 * and Update ticks the clock only while isAutoLootOnCD is set. A quick loot goes from AutoLoot or
 * FreeAutoLoot through the preview screen to ConfirmQuickloot, with isFreeQuickLoot carrying the
 * choice across the wait. A tap on an unlocked tile goes to StageScreenMenu, and the fades act on
 * the whole open list, not on this tile alone.
 */
#include "hub/StageButton.h"

#include <string>

#include "core/items/Inventory.h"
#include "core/settings/GlobalSettings.h"
#include "economy/RewardPreviewScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/StageButtonsMenu.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "progression/AutoLootManager.h"
#include "progression/DailyQuestManager.h"
#include "ui/widgets/RectContentLayout.h"

namespace StageScreen {

namespace {

constexpr float kFadeOutSeconds = 0.4f;
constexpr float kFadeInSeconds = 0.5f;

void SetIcon(engine::Image* image, const InventoryItem* item) {
    if (image) image->SetSprite(item ? engine::SpriteRegistry::Find(item->icon) : nullptr);
}

const InventoryItem* ItemOf(const ItemAmountPair::Ptr& pair) {
    return pair ? pair->inventoryItem : nullptr;
}

StageButtonsMenu* OpenList() {
    return StageScreenMenu::instance ? StageScreenMenu::instance->stageButtonsMenu.get() : nullptr;
}

// Fades every entry of the open list to `alpha`; a faded-out list takes no taps.
void FadeEntries(float alpha, float seconds) {
    StageButtonsMenu* list = OpenList();
    if (!list || !list->rectContentLayout) return;
    for (const auto& entry : list->rectContentLayout->objects) {
        if (!entry) continue;
        auto* group = entry->gameObject()->GetComponent<engine::CanvasGroup>();
        if (!group) group = entry->gameObject()->AddComponent<engine::CanvasGroup>();
        // Set at once, not when the tween ends: entries fading out already ignore taps, and
        // entries fading in take them from the start.
        group->SetBlocksRaycasts(alpha > 0);
        // The callbacks hold a Ref and test it, and the tween is linked to the group's life token,
        // because an entry may be destroyed during the fade.
        engine::Ref<engine::CanvasGroup> g = group;
        engine::Tween::To<float>([g] { return g ? g->alpha() : 0.0f; },
                                 [g](float a) {
                                     if (g) g->SetAlpha(a);
                                 },
                                 alpha, seconds)
            .SetLink(group->LifeToken());
    }
}

}  // namespace

void StageButton::Update() {
    if (isAutoLootOnCD) UpdateAutoLootCD();
}

void StageButton::InitializeDisplay() {
    if (!stageInfo) return;
    const std::string numbers = platform::Format("{0}-{1}", stageInfo->chapterNumber, stageInfo->stageNumber);
    if (nameText) nameText->SetText(stageInfo->isEvent ? stageInfo->eventName : numbers);
    if (nameAfterStage) {
        const std::string prefix = stageInfo->isEvent ? "Event " : "";
        gameObject()->SetName(prefix + "Stage Button " + numbers);
        if (autoLootButton) autoLootButton->gameObject()->SetName(prefix + "Quick Loot Button " + numbers);
    }
    SetInteractive();
    SetStars();
    SetOptions();
    // False, so that merely redrawing the tile doesn't force a new random item.
    if (stageInfo->hardLevel.completed) SetAutoLoot(false);
    // Still needed after SetAutoLoot, which a stage not yet cleared on HARD skips.
    SetRewardDisplay();
    if (stageButtonImage) stageButtonImage->SetSprite(stageInfo->unlocked ? unlockedSprite : lockedSprite);
    SetActive(newLabel, stageInfo->unlocked && !stageInfo->easyLevel.completed);
    SetActive(lockedLabel, !stageInfo->unlocked);
}

void StageButton::SetInteractive() {
    if (button && stageInfo) button->SetInteractable(stageInfo->unlocked);
}

void StageButton::SetStars() {
    if (!stageInfo) return;
    if (normalStarCountText)
        normalStarCountText->SetText(std::to_string(stageInfo->easyLevel.completionData.CountStar()));
    if (hardStarCountText)
        hardStarCountText->SetText(std::to_string(stageInfo->hardLevel.completionData.CountStar()));
}

void StageButton::SetOptions() {
    if (!autoLootButton || !stageInfo) return;
    const bool offered =
        AutoLootManager::FeatureUnlocked() && !stageInfo->isEvent && stageInfo->hardLevel.completed;
    autoLootButton->gameObject()->SetActive(offered);
}

void StageButton::SetAutoLoot(bool forceRerandom) {
    if (!stageInfo) return;
    autoLootCD = stageInfo->GetQuickLootCD();
    // Must be set before UpdateQuickLootItem, which reads it to decide whether the item is
    // withheld.
    isAutoLootOnCD = StageInfo::QuickLootSecondsLeft(autoLootCD) > 0;
    UpdateAutoLootCD();
    UpdateQuickLootItem(forceRerandom);
    SetRewardDisplay();
    SetQuickLootButtonDisplay();
}

void StageButton::SetRewardDisplay() {
    if (!stageInfo || !rewardItemIcon) return;
    // The icon shows what the next clear pays: the EASY reward first, the HARD reward once EASY is
    // completed, and the quick-loot item once HARD is.
    if (stageInfo->hardLevel.completed) {
        const InventoryItem* item = ItemOf(stageInfo->autoLootReward);
        // Index 1 needs a list of at least two items; with a shorter one the item stays null and
        // SetIcon clears the sprite.
        if (!item && Inventory::instance && Inventory::instance->itemsList.size() > 1)
            item = Inventory::instance->itemsList[1];  // the coins come anyway
        SetIcon(rewardItemIcon.get(), item);
    } else if (stageInfo->easyLevel.completed) {
        SetIcon(rewardItemIcon.get(), ItemOf(stageInfo->hardLevel.reward));
    } else {
        SetIcon(rewardItemIcon.get(), ItemOf(stageInfo->easyLevel.reward));
    }
}

void StageButton::UpdateAutoLootCD() {
    const long long s = StageInfo::QuickLootSecondsLeft(autoLootCD);
    if (s <= 0) {
        // Cleared first: this ends the ticking in Update and lets UpdateQuickLootItem keep the
        // item it picks.
        isAutoLootOnCD = false;
        if (cooldownImage) cooldownImage->gameObject()->SetActive(false);
        UpdateQuickLootItem(false);
        SetRewardDisplay();  // the ready item in place of the cooldown's coins
        return;
    }
    if (cooldownImage) cooldownImage->gameObject()->SetActive(true);
    // 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds, shown as 1:02:05.
    if (cooldownText)
        cooldownText->SetText(platform::Format("{0:0}:{1:00}:{2:00}", s / 3600, (s % 3600) / 60, s % 60));
}

void StageButton::UpdateQuickLootItem(bool forceRerandom) {
    if (!stageInfo || stageInfo->isEvent) return;
    InventoryItem* item = nullptr;
    if (AutoLootManager::instance)
        item = AutoLootManager::instance->GetRandomAutoloot(
            stageInfo->autolootTypes, stageInfo->chapterNumber, stageInfo->stageNumber, forceRerandom);
    // Energy off, a stage cooling down offers its coins only.
    if (isAutoLootOnCD && !GlobalSettings::energyOn()) item = nullptr;
    // Kept on the StageInfo, where both the icon and the preview read it. Null means coins only.
    stageInfo->autoLootReward = item ? ItemAmountPair::Make(item, 1) : nullptr;
}

void StageButton::SetQuickLootButtonDisplay() {
    const bool energyOn = GlobalSettings::energyOn();
    SetActive(autoLootEnergyDisplay, energyOn);
    SetActive(autoLootSkipTicketDisplay, !energyOn);
}

void StageButton::OnClick() {
    if (!stageInfo || !stageInfo->unlocked) return;
    if (!StageScreenMenu::instance) {
        engine::Log::Error("StageButton.OnClick: no stage screen to open the stage on");
        return;
    }
    StageScreenMenu::instance->SelectStageButton(this);
    StartFadeOut();
    // Only a tutorial copy has an index other than -1, so ordinary tiles leave the panel alone.
    if (copyIndex != -1 && stagePanel) stagePanel->gameObject()->SetActive(false);
}

bool StageButton::QuickLootOffered() const {
    // Relies on the tile's own flag as last updated; ConfirmQuickloot asks the StageInfo again
    // before it loots.
    return stageInfo && !stageInfo->isEvent && !isAutoLootOnCD;
}

void StageButton::AutoLoot() {
    if (!QuickLootOffered()) return;
    isFreeQuickLoot = false;
    ShowQuicklootPreview();
}

void StageButton::FreeAutoLoot() {
    if (!QuickLootOffered()) return;
    isFreeQuickLoot = true;
    ShowQuicklootPreview();
}

void StageButton::ShowQuicklootPreview() {
    if (!stageInfo) return;
    const ItemAmountPair::Ptr coins = StageInfo::QuickLootCoins();
    RewardPreviewScreen* screen = RewardPreviewScreen::CreateInstance();
    // Without coins or a screen nothing is shown, so the confirmation that loots can't be reached.
    if (!screen || !coins) {
        engine::Log::Error(
            "StageButton.ShowQuicklootPreview: no preview screen or coin item; nothing looted");
        return;
    }
    if (ItemOf(stageInfo->autoLootReward)) screen->AddPreviewItem(*stageInfo->autoLootReward);
    screen->AddPreviewItem(*coins);
    // The preview may outlive this tile, so its callback holds a Ref and tests it instead of
    // capturing this.
    engine::Ref<StageButton> self = this;
    screen->Show(
        [self] {
            if (self) self->ConfirmQuickloot();
        },
        {});
}

void StageButton::ConfirmQuickloot() {
    // A second confirmation of one preview finds the stage cooling down and pays nothing more.
    if (!stageInfo || !stageInfo->IsQuickLootReady()) return;
    const bool looted = isFreeQuickLoot ? stageInfo->FreeAutoLoot() : stageInfo->AutoLoot();
    // A refused loot leaves the item and cooldown display as they were and counts for no quest.
    if (!looted) return;
    // Reads the new cooldown and forces a fresh item, since the previous one has just been paid
    // out.
    SetAutoLoot(true);
    if (StageButtonsMenu* list = OpenList()) list->Refresh();
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::QUICK_LOOT, 1, false);
}

void StageButton::StartFadeOut() {
    FadeEntries(0, kFadeOutSeconds);
}

void StageButton::StartFadeIn() {
    FadeEntries(1, kFadeInSeconds);
}

void StageButton::OnTutorialClick() {
    StageButtonsMenu* list = OpenList();
    if (copyIndex == -1 || !list) return;
    const std::vector<StageButton*> buttons = list->StageButtons();
    // The open list may hold fewer tiles than the copy's index expects; the tap then does nothing.
    if (copyIndex < static_cast<int>(buttons.size()) && buttons[static_cast<std::size_t>(copyIndex)])
        buttons[static_cast<std::size_t>(copyIndex)]->OnClick();
}

void StageButton::ShowTutorialDifficultyStage() {
    if (!stageDifficulty) {
        engine::Log::Error("StageButton.ShowTutorialDifficultyStage: no difficulty template");
        return;
    }
    // Without a stagePanel the menu is parented to this tile. It is placed over the tile before it
    // is activated and filled.
    StageDifficultyMenu* menu = stageDifficulty(stagePanel ? stagePanel.get() : transform());
    if (!menu) return;
    menu->transform()->SetPosition(transform()->position());
    menu->gameObject()->SetActive(true);
    menu->Show(stageInfo);
}

void StageButton::DisableStars() {
    // Tints the stars black rather than deactivating them, so their objects stay in the layout.
    for (const auto& star : stars)
        if (star) star->SetColor(engine::Color::black());
}

}  // namespace StageScreen
