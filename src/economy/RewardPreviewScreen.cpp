/*
 * Keeps one preview screen and reuses it. A caller gets it from CreateInstance, adds lines, then
 * calls Show with its callbacks. Either button runs its own list and then resets both lists and
 * the lines, so the next preview starts empty.
 */
#include "economy/RewardPreviewScreen.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "ui/screens/UIManager.h"

engine::NewestInstance<RewardPreviewScreen> RewardPreviewScreen::_instance;

void RewardPreviewScreen::Awake() {
    _instance.Claim(this);
}

void RewardPreviewScreen::OnDestroy() {
    _instance.Release(this);
}

RewardPreviewScreen* RewardPreviewScreen::CreateInstance() {
    if (_instance) return _instance.get();
    if (!UIManager::instance || !UIManager::instance->rewardPreviewScreen) {
        engine::Log::Error("RewardPreviewScreen: no template to create the preview from");
        return nullptr;
    }
    engine::GameObject* root = Instantiate(UIManager::instance->rewardPreviewScreen);
    // The true argument includes inactive children, so a template saved switched off is still
    // found.
    RewardPreviewScreen* screen = root ? root->GetComponentInChildren<RewardPreviewScreen>(true) : nullptr;
    if (!screen) return nullptr;
    // Set here as well as in Awake, so the next call finds this screen instead of making another.
    _instance = screen;
    return screen;
}

RewardPreviewScreen* RewardPreviewScreen::GetInstance() {
    return _instance.get();
}

void RewardPreviewScreen::AddPreviewItem(const ItemAmountPair& pair) {
    if (!rewardPreviewItem) return;
    RewardMenuItem* line = Instantiate(rewardPreviewItem.get(), rewardPreviewItem->transform()->parent());
    if (!line) return;
    // Switched on before SetItem, which may hide the line again for an amount below 1.
    line->gameObject()->SetActive(true);
    line->SetItem(pair);
    items.emplace_back(line);
}

void RewardPreviewScreen::Show(std::function<void()> onConfirm, std::function<void()> onCancel) {
    if (onConfirm) OnConfirmCallback.Add(std::move(onConfirm));
    if (onCancel) OnCancelCallback.Add(std::move(onCancel));
    gameObject()->SetActive(true);
}

void RewardPreviewScreen::OnConfirm() {
    // Runs before the reset, so lines or callbacks that a callback adds to this screen are dropped
    // too.
    OnConfirmCallback.Invoke();
    ResetScreen();
}

void RewardPreviewScreen::OnCancel() {
    OnCancelCallback.Invoke();
    ResetScreen();
}

void RewardPreviewScreen::ResetScreen() {
    OnConfirmCallback.Clear();
    OnCancelCallback.Clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it) Destroy((*it)->gameObject());
    items.clear();
    gameObject()->SetActive(false);
}
