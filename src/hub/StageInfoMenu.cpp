#include "hub/StageInfoMenu.h"

#include <string>

#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/TabButtonGroup.h"

namespace StageSelect {

namespace {

constexpr int kEasy = static_cast<int>(StageInfo::Difficulty::EASY);
constexpr int kHard = static_cast<int>(StageInfo::Difficulty::HARD);

const engine::Sprite* IconOf(const ItemAmountPair::Ptr& pair) {
    return pair && pair->inventoryItem ? engine::SpriteRegistry::Find(pair->inventoryItem->icon) : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void StageDifficultyButton::SetUnlock(bool unlocked) {
    isUnlocked = unlocked;
    SetDisplay();
}

void StageDifficultyButton::SetDisplay() {
    if (unlockedObject) unlockedObject->SetActive(isUnlocked);
    if (lockedObject) lockedObject->SetActive(!isUnlocked);
}

void StageDifficultyButton::RegisterToGroup() {
    if (group) group->RegisterTab(this, difficulty);
}

void StageDifficultyButton::OnClick() {
    if (!isUnlocked) {
        engine::Log::Info("Locked. Finish the previous difficulty 1st");
        return;
    }
    TabButton::OnClick();
    if (GameManager::instance) GameManager::instance->stageDifficulty = difficulty;
    StageInfoMenu::StageDifficultyChanged();
}

engine::FirstInstance<StageInfoMenu> StageInfoMenu::instance;

void StageInfoMenu::Awake() {
    instance.Claim(this, engine::LaterCopy::DestroyedAtOnce);
    engine::Ref<StageInfoMenu> self = this;
    PanelsManager::RegisterMenu(PanelsManager::Menu::STAGE_INFO, this,
                                {[] { ShowMenu(); }, [] { CloseMenu(); },
                                 [self] { return self && self->panel && self->panel->activeSelf(); }});
}

void StageInfoMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::STAGE_INFO, this);
    instance.Release(this);
}

void StageInfoMenu::Start() {
    SetButtons();
    CloseMenu();
}

void StageInfoMenu::SetButtons() {
    if (playButton) playButton->SetActive(true);
    if (teamButton) teamButton->SetActive(false);
}

bool StageInfoMenu::HasInstance() {
    return static_cast<bool>(instance);
}

void StageInfoMenu::ShowMenu() {
    if (!instance) {
        CreateStageInfoMenuInstace();
        return;
    }
    instance->SetDifficultyButtons();
    instance->SetStageInfo();
    if (instance->panel) instance->panel->SetActive(true);
}

void StageInfoMenu::CreateStageInfoMenuInstace() {
    if (instance) return;
    if (SceneLoaderMain::instance)
        SceneLoaderMain::instance->LoadSceneAsync(kSceneName, engine::LoadSceneMode::Additive, false);
    else if (engine::SceneManager::IsRegistered(kSceneName))
        engine::SceneManager::LoadScene(kSceneName, engine::LoadSceneMode::Additive);
}

void StageInfoMenu::CloseMenu() {
    if (instance && instance->panel) instance->panel->SetActive(false);
}

void StageInfoMenu::StageDifficultyChanged() {
    if (instance) instance->SetStageInfo();
}

void StageInfoMenu::SetDifficultyButtons() {
    StageInfo* stage = GameManager::GetSelectedStageInfo();
    if (!stage) return;
    SetSelectedTab(stage->hardLevel.isUnlocked ? kHard : kEasy);
    if (easyButton) easyButton->SetUnlock(stage->easyLevel.isUnlocked);
    if (mediumButton) mediumButton->SetUnlock(stage->mediumLevel.isUnlocked);
    if (hardButton) hardButton->SetUnlock(stage->hardLevel.isUnlocked);
}

void StageInfoMenu::SetSelectedTab(int difficulty) {
    if (!tabGroup || difficulty < 0 || difficulty >= static_cast<int>(tabGroup->tabs.size())) return;
    tabGroup->selectedTab = tabGroup->tabs[static_cast<std::size_t>(difficulty)];
    tabGroup->UpdateTabDisplay();
}

void StageInfoMenu::SetStageInfo() {
    StageInfo* stage = GameManager::GetSelectedStageInfo();
    if (!stage) return;
    const int difficulty = GameManager::instance ? GameManager::instance->stageDifficulty : kEasy;
    static const StageLevelInfo none;
    const StageLevelInfo& record = difficulty == kHard   ? stage->hardLevel
                                   : difficulty == kEasy ? stage->easyLevel
                                                         : none;
    if (difficulty == kHard && stage->hardLevel.completed)
        SetAutoLootPanel(*stage, record);
    else
        SetRewardPanel(*stage, record, difficulty);
}

void StageInfoMenu::SetRewardPanel(const StageInfo&, const StageLevelInfo& record, int difficulty) {
    if (rewardPanel) rewardPanel->SetActive(true);
    if (autoLootPanel) autoLootPanel->SetActive(false);
    if (rewardIcon) rewardIcon->SetSprite(IconOf(record.reward));
    SetText(rewardGoldAmount.get(),
            "+" + std::to_string((difficulty == kEasy ? 50 : 100) * record.level + 100));
    SetText(rewardAmount.get(), "");
}

void StageInfoMenu::SetAutoLootPanel(const StageInfo& stage, const StageLevelInfo& record) {
    if (autoLootPanel) autoLootPanel->SetActive(true);
    if (rewardPanel) rewardPanel->SetActive(false);
    if (autoRewardIcon) autoRewardIcon->SetSprite(IconOf(stage.autoLootReward));
    SetText(autoRewardGoldAmount.get(), "/ " + std::to_string(record.level * 100 + 100));
    const int amount = stage.autoLootReward ? stage.autoLootReward->amount : 0;
    SetText(autoRewardAmount.get(), amount > 1 ? "x" + std::to_string(amount) : "");
    LoadQuicklootCooldown(stage);
}

void StageInfoMenu::LoadQuicklootCooldown(const StageInfo& stage) {
    // "QUICKLOOTCD" + stage alone: nothing writes it, so this screen shows no cooldown.
    quicklootEndCooldown = DataManager::GetQuicklootEndCooldown(stage.stageNumber);
    isQuicklootOnCD = quicklootEndCooldown > platform::Clock::Now();
    UpdateQuickLootCooldown();
}

void StageInfoMenu::Update() {
    if (isQuicklootOnCD) UpdateQuickLootCooldown();
}

void StageInfoMenu::UpdateQuickLootCooldown() {
    const long long s =
        static_cast<long long>((quicklootEndCooldown - platform::Clock::Now()).TotalSeconds());
    if (s <= 0) {
        if (cooldownImage) {
            cooldownImage->gameObject()->SetActive(false);
            cooldownImage->SetFillAmount(0);
        }
        SetText(cooldownText.get(), "");
        isQuicklootOnCD = false;
        return;
    }
    if (cooldownImage) {
        cooldownImage->gameObject()->SetActive(true);
        cooldownImage->SetFillAmount(static_cast<float>(static_cast<double>(s) / kQuickLootCooldownSeconds));
    }
    SetText(cooldownText.get(), platform::Format("{0}:{1:00}:{2:00}", s / 3600, (s % 3600) / 60, s % 60));
}

bool StageInfoMenu::HasEnergyForAutoLoot() {
    return EnergyManager::instance && EnergyManager::instance->energy > 1;
}

void StageInfoMenu::ShowTeamSelect() {
    PanelsManager::ShowTeamSelectScreen();
}

void StageButton::UpdateStageButton() {
    if (!stageInfo) return;
    if (starsHolder) starsHolder->SetActive(stageInfo->unlocked);
    const StageLevelInfo* records[] = {&stageInfo->easyLevel, &stageInfo->mediumLevel, &stageInfo->hardLevel};
    for (std::size_t i = 0; i < stars.size() && i < 3; ++i)
        if (stars[i])
            stars[i]->color = records[i]->completed ? engine::Color::white() : engine::Color{1, 1, 1, 0.3f};
    if (buttonSprite) buttonSprite->sprite = stageInfo->easyLevel.completed ? playedStage : unplayedStage;
}

void StageButton::OnClick() {
    if (!stageInfo || !stageInfo->unlocked) return;
    GameManager::SetSelectedStageInfo(stageInfo, stageInfo->hardLevel.isUnlocked ? kHard : kEasy);
    PanelsManager::ShowStageScreen();
}

void StageSelectionController::Initialize() {
    engine::RectTransform* content = mapScrollrect ? mapScrollrect->content.get() : nullptr;
    nodesCount = content ? content->childCount() : 0;
    engine::Log::Info("StageSelectionController: " + std::to_string(nodesCount) + " map pieces");
    slotCounter = 0;
}

void StageSelectionController::Update() {
    engine::RectTransform* content = mapScrollrect ? mapScrollrect->content.get() : nullptr;
    if (!content || content->childCount() < kPieces) return;
    engine::Transform* last = content->GetChild(kPieces - 1);
    engine::Transform* first = content->GetChild(0);
    if (last->position().y > 8 && nodesCount < openSlot) {
        const engine::Vector3 p = first->localPosition();
        last->SetAsFirstSibling();
        last->SetLocalPosition({p.x, p.y - posY, p.z});
        ++slotCounter;
        ++nodesCount;
    } else if (first->position().y < -12.6f && slotCounter > 0) {
        const engine::Vector3 p = last->localPosition();
        first->SetAsLastSibling();
        first->SetLocalPosition({p.x, p.y + posY, p.z});
        --slotCounter;
        --nodesCount;
    }
}

void StageSelectionController::StopMovementScrollview() {
    engine::RectTransform* content = mapScrollrect ? mapScrollrect->content.get() : nullptr;
    if (!content) return;
    const float y = content->anchoredPosition().y;
    const float limit = openSlot < 4 ? 0 : posY * static_cast<float>(openSlot - 3);
    if (y < 0 && slotCounter == 0) {
        mapScrollrect->SetVelocity({0, 0});
        content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    } else if (y > limit) {
        mapScrollrect->SetVelocity({0, 0});
        content->SetAnchoredPosition({content->anchoredPosition().x, limit});
    }
}

void StageSelectionController::ResetMaps() {
    float y = 0;
    for (auto& piece : maps) {
        if (!piece) continue;
        piece->transform()->SetAsFirstSibling();
        const engine::Vector3 p = piece->transform()->localPosition();
        piece->transform()->SetLocalPosition({p.x, y, p.z});
        y -= posY;
    }
    if (mapScrollrect) {
        mapScrollrect->SetVelocity({0, 0});
        if (engine::RectTransform* content = mapScrollrect->content.get())
            content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    }
}

}  // namespace StageSelect
