/*
 * Joins the settings panel to the hub header and its back button while enabled, and undoes the
 * joining when disabled.
 */
#include "menus/SettingsMenu.h"

#include "core/settings/LocalizationTermConstants.h"
#include "hub/MainMenuHeader.h"
#include "menus/SettingsScreen.h"
#include "ui/screens/Back.h"

void SettingsMenu::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::SETTINGS, true,
                                             OverworldMenu::OverworldScreen::SETTINGS);
    // Remembered so that OnDisable leaves the same button it joined, even if Back::instance has
    // changed since.
    joined_ = Back::instance;
    if (joined_) joined_->OnClick.Add([this] { BackStep(); }, this);
}

void SettingsMenu::OnDisable() {
    if (joined_) joined_->OnClick.RemoveTag(this);
    joined_ = nullptr;
}

void SettingsMenu::BackStep() {
    if (SettingsScreen::instance) SettingsScreen::instance->BackToPlayPanel();
}
