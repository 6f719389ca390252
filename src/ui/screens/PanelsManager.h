#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Switches the hub's menus. There is no stack of screens: each show operation first closes the
// hub menus (all of them, or a fixed set) and then opens one menu, or leaves the opening to its
// caller. All static.
//
// The menus belong to the hub, the economy and side progression. Each one registers its show,
// close and shown operations here when its scene builds it, tied to a component of its own; a
// menu that is not registered (or whose owner is gone) is skipped, as its feature is not there.
class PanelsManager {
public:
    enum class Menu {
        PLAY,      // the hub's play panel
        CHAPTERS,  // the hub's chapters panel
        PREMIUM_SHOP,
        TOKEN_SHOP,
        CHARACTER_SCREEN,  // the klonder roster
        DAILY_QUEST,
        ACHIEVEMENT,
        PET,
        SETTINGS,
        STAGE_INFO,   // the older stage menu
        TEAM_SELECT,  // the older team picker
        CATS,         // the second pet menu
        COUNT
    };
    struct MenuOps {
        std::function<void()> show;
        std::function<void()> close;
        std::function<bool()> isShown;  // its panel is active by its own flag
    };

    // A later registration of a menu replaces the earlier one.
    static void RegisterMenu(Menu menu, engine::Component* owner, MenuOps ops);
    // Only when `owner` is the one registered.
    static void UnregisterMenu(Menu menu, const engine::Component* owner);
    static bool IsRegistered(Menu menu);
    // Forgets every menu (tests; scenes leave by their owners' end).
    static void ResetStatics();

    // Hides the play panel, then closes the premium shop, token shop, klonder screen, daily
    // quests, achievements, pets and settings, in that order.
    static void CloseAllMenus();
    static void ShowSettingsScreen();
    static void ShowCurrentStageScreen();  // the play panel
    static void ShowCharacterScreen();
    static void ShowTokenShop();
    static void ShowPremiumShop();
    static void ShowPetScreen();
    // Closes every hub menu and opens nothing (the caller shows the dispatch header).
    static void ShowDispatchMenu();
    // Hides the play panel only, reports ACCESS_DAILY_QUEST, then shows the daily quests.
    static void ShowDailyQuest();
    // Closes the klonder, premium shop, token shop, daily quest (with achievements) and pet
    // screens, then shows the stage info menu.
    static void ShowStageScreen();
    // Closes the set above plus settings and the second pet menu; opens nothing.
    static void ShowTeamSelectScreen();
    static void HideCurrentStageScreen();
    // True while the premium shop, token shop, team picker, stage info, daily quests or the second
    // pet menu is shown (the hub's map ignores drags then).
    static bool HasVisibleMenu();

    static void Show(Menu menu);
    static void Close(Menu menu);
    static bool IsShown(Menu menu);
};
