#include "hub/MainMenuHeader.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

engine::NewestInstance<MainMenuHeader> MainMenuHeader::instance;

void MainMenuHeader::Awake() {
    instance.Claim(this);
}

void MainMenuHeader::ShowHeader(const std::string& headerTerm, bool hasBack,
                                OverworldMenu::OverworldScreen toScreen) {
    currentScreen = toScreen;
    if (header) header->SetActive(true);
    if (headerText) headerText->SetText(LocalizationTermConstants::GetLocalized(headerTerm));
    if (backButton) backButton->SetActive(hasBack);
    if (bottomMenu) bottomMenu->SetActive(false);
}

void MainMenuHeader::HideHeader() {
    currentScreen = OverworldMenu::OverworldScreen::NONE;
    if (header) header->SetActive(false);
    if (bottomMenu) bottomMenu->SetActive(true);
}
