#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The hub menu: currency labels, badges and the screens it switches between.
class OverworldMenu : public engine::Component {
public:
    enum class OverworldScreen {
        NONE = 0,
        AREAS = 1,
        STAGES = 2,
        DIFFICULTIES = 3,
        KLONDERS = 4,
        PREMIUM_SHOP = 5,
        TOKEN_SHOP = 6,
        DAILY_QUEST = 7,
        PETS = 8,
        SETTINGS = 9,
        PLAY_PANEL = 10,
    };

    static engine::NewestInstance<OverworldMenu> instance;

    // The last one created.
    void Awake() override;

    std::string gemsText;        // the gem label
    std::string coinsText;       // the coin label
    bool klondersNotif = false;  // the klonders button's badge
    bool petsNotif = false;      // the pets button's badge
    // The bottom bar's button shown selected.
    OverworldScreen selectedButton = OverworldScreen::PLAY_PANEL;

    // Gives the bottom bar's buttons their selected or normal look for that screen.
    void SelectButton(OverworldScreen screen);

    // Writes the inventory's gems and coins into the labels; nothing without a hub menu.
    static void UpdateCurrencyDisplay();
};
