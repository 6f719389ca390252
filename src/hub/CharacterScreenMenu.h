#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CharacterGridListMenu;
class CharacterProfile;
class CharacterSelectData;
namespace engine {
class ClipPlayer;
}

// The hub's klonder screen: the roster grid and the profile, at most one of them shown.
class CharacterScreenMenu : public engine::Component {
public:
    static engine::NewestInstance<CharacterScreenMenu> instance;

    engine::Ref<engine::ClipPlayer> anim;
    int introAnimationIndex = 0;
    engine::Ref<CharacterProfile> characterProfile;
    engine::Ref<CharacterGridListMenu> gridListMenu;
    engine::Ref<engine::GameObject> gridListPanel, profilePanel;

    void Awake() override;
    void OnDestroy() override;

    // With a klonder screen: the grid refreshed and shown, the profile hidden.
    static void ShowMenu();
    // With a klonder screen: both panels hidden.
    static void CloseMenu();
    static bool IsShown();
    void ShowProfile(CharacterSelectData* data);
    // The profile's back step.
    void BackToKlondersScreen();
    // The play panel, selected in the hub's bar.
    void BackToPlayPanel();
    engine::Routine IEAnimateEntrance();

    KLONDERS_METHODS(CharacterScreenMenu, engine::Component,
                     {"BackToKlondersScreen", &CharacterScreenMenu::BackToKlondersScreen})
};

// The quick klonder picker that the difficulty menu's klonder tile opens.
class CharacterQuickSelectMenu : public engine::Component {
public:
    static engine::NewestInstance<CharacterQuickSelectMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<CharacterGridListMenu> gridListMenu;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Close();

    KLONDERS_METHODS(CharacterQuickSelectMenu, engine::Component, {"Show", &CharacterQuickSelectMenu::Show},
                     {"Close", &CharacterQuickSelectMenu::Close})
};
