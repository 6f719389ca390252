/*
 * Shows a new title beside the leaving one and counts the transition down in Update.
 * SetCurrentScreen shifts the terms, redraws both texts and starts the countdown; OnTransitionEnd
 * hides the old title and hands the buttons back. Terms are stored rather than finished text, so a
 * language change can redraw both titles without restarting the transition.
 */
#include "hub/HeaderController.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/MainMenuHeader.h"
#include "ui/widgets/LocalizedText.h"

namespace {

std::string Localized(const std::string& term) {
    // An empty term, as before the first title or after Clear, gives blank text without a lookup.
    return term.empty() ? std::string() : LocalizationTermConstants::GetLocalized(term);
}

}  // namespace

void HeaderController::OnEnable() {
    LocalizedText::ListenForLanguage(this, [this] { UpdateTexts(); });
}

void HeaderController::OnDisable() {
    LocalizedText::StopListening(this);
}

void HeaderController::Update() {
    if (transitionLeft_ <= 0) return;
    // Unscaled time lets the transition finish even when the game's time scale is 0.
    transitionLeft_ -= engine::Time::unscaledDeltaTime();
    if (transitionLeft_ <= 0) OnTransitionEnd();
}

void HeaderController::SetCurrentScreen(const std::string& term, bool hasBack,
                                        OverworldMenu::OverworldScreen screen) {
    currentScreen = screen;
    // Must come before currentTerm is overwritten, or the leaving title would be lost.
    previousTerm = currentTerm;
    currentTerm = term;
    SetTexts();
    AnimateText();
    if (backButton) {
        backButton->gameObject()->SetActive(hasBack);
        backButton->SetInteractable(false);
    }
}

void HeaderController::SetTexts() {
    if (pastHeaderText) pastHeaderText->SetText(Localized(previousTerm));
    if (headerText) headerText->SetText(Localized(currentTerm));
}

void HeaderController::AnimateText() {
    OnTransitionStart();
    transitionLeft_ = transitionSeconds > 0 ? transitionSeconds : 0;
    if (pastHeaderText) pastHeaderText->gameObject()->SetActive(true);
    if (transitionLeft_ <= 0) OnTransitionEnd();
}

void HeaderController::Clear() {
    // Both terms go, so the next title does not show an old one leaving.
    currentTerm.clear();
    previousTerm.clear();
    SetTexts();
}

void HeaderController::Show() {
    if (rootPanel) rootPanel->SetActive(true);
}

void HeaderController::Hide() {
    if (rootPanel) rootPanel->SetActive(false);
}

void HeaderController::UpdateTexts() {
    SetTexts();
}

void HeaderController::OnTransitionEnd() {
    // Zeroed here too, because the method table lets this be called by name before the countdown
    // has run out.
    transitionLeft_ = 0;
    if (pastHeaderText) pastHeaderText->gameObject()->SetActive(false);
    SetButtonInteractive();
}

void HeaderController::SetButtonInteractive() {
    // An existing main header takes over and also turns on its settings button; this controller's
    // own button is used only without one.
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->SetButtonInteractive();
    else if (backButton)
        backButton->SetInteractable(true);
}
