/*
 * Draws one quest row and switches its parts by status. The virtual methods are the hooks for a
 * concrete row, with UpdateDisplay as the central redraw: Init and a claim call it at once, an
 * action click after a delay. SetStatus then decides which buttons, tag and colours show.
 */
#include "progression/QuestEntryUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void QuestEntryUI::UpdateDisplay() {
    SetInfo("EDIT UPDATE DISPLAY");
    SetProgressInfo(0, "0/1");
    SetStatus(EntryStatus::NO_PROGRESS);
}

void QuestEntryUI::ActionButtonOnclick() {
    LateUpdateDisplay();
}

void QuestEntryUI::ClaimButtonClick() {
    // Both calls are virtual, so a derived row can replace the burst or the redraw and keep this
    // order.
    InstantiateEffect();
    UpdateDisplay();
}

void QuestEntryUI::InstantiateEffect() {
    InstantiateGemsPop();
}

void QuestEntryUI::SetInfo(const std::string& infoStr) {
    if (infoText) infoText->SetText(infoStr);
}

void QuestEntryUI::SetProgressInfo(float fill, const std::string& progressStr) {
    if (progressFillBar) progressFillBar->SetFillAmount(fill);
    if (progressCount) progressCount->SetText(progressStr);
}

void QuestEntryUI::SetRewards(int count, const engine::Sprite* icon) {
    if (rewardCount) rewardCount->SetText(std::to_string(count));
    if (rewardIcon) rewardIcon->SetSprite(icon);
}

void QuestEntryUI::SetColoredTexts(engine::Color color) {
    for (auto& text : coloredTexts)
        if (text) text->SetColor(color);
}

void QuestEntryUI::SetStatus(EntryStatus entry) {
    status = entry;
    SetActive(rewardObject, true);
    // A value above DONE is stored and shows the reward, but leaves buttons, background and
    // colours as they were.
    if (static_cast<int>(entry) > static_cast<int>(EntryStatus::DONE)) return;
    // A finished row keeps the claimable look; only its button and reward give way to the complete
    // tag.
    const bool claimable = entry == EntryStatus::CLAIMABLE || entry == EntryStatus::DONE;
    SetActive(actionButton, entry == EntryStatus::ACTIONABLE);
    SetActive(claimButton, entry == EntryStatus::CLAIMABLE);
    SetActive(completeTag, entry == EntryStatus::DONE);
    SetActive(rewardObject, entry != EntryStatus::DONE);
    if (bgImage) bgImage->SetSprite(claimable ? claimableBGSprite : normalBGSprite);
    SetColoredTexts(claimable ? claimableTextColor : normalTextColor);
}

void QuestEntryUI::LateUpdateDisplay() {
    // Cancelling first restarts the wait: clicks at 0 and 0.6 seconds give a single redraw at 1.6.
    CancelInvoke("UpdateDisplay");
    Invoke("UpdateDisplay", 1.0f);
}

void QuestEntryUI::InstantiateGemsPop() {
    Pop(gemsPopParticles);
}

void QuestEntryUI::InstantiateCoinsPop() {
    Pop(coinsPopParticles);
}

void QuestEntryUI::Pop(const std::string& effect) {
    // An unset effect name, a missing parent or an unknown template means no burst.
    if (effect.empty() || !particlesParent || !engine::Templates::Has(effect)) return;
    engine::GameObject* pop = engine::Object::Instantiate(effect, particlesParent.get());
    if (!pop) return;
    // Placed before activation, so the burst starts at the button; without one it stays where it
    // was instantiated.
    if (claimButton) pop->transform()->SetPosition(claimButton->transform()->position());
    pop->SetActive(true);
}
