#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "hub/FeatureGate.h"

class PlayModeButton;

// The hub's play panel: the mode menu with its four modes (story, event, dispatch, endless), and
// the panel that holds the chosen mode's list. It reopens the mode last played.
class PlayMenu : public engine::Component {
public:
    static engine::NewestInstance<PlayMenu> instance;

    engine::Ref<engine::GameObject> _playMenuPanelRoot;   // the whole panel
    engine::Ref<engine::GameObject> _menuPanelRoot;       // the mode menu
    engine::Ref<engine::GameObject> _storyModePanelRoot;  // the chapter lists and the dispatch list
    engine::Ref<PlayModeButton> _storyButton, _eventButton, _dispatchButton, _endlessButton;
    // Dispatch: its gate stage, and whether its list is there (the dispatch screens).
    FeatureGate dispatchGate;
    // Opens the dispatch list; none until it is built.
    std::function<void()> showDispatchList, hideDispatchList;

    void Awake() override;
    // Shows the mode menu, sets the mode buttons and reopens "LAST_GAME_MODE".
    void Start() override;

    static PlayMenu* GetInstance();
    // Shows the panel; over the mode menu the header goes.
    static void Show();
    static void Hide();
    // From a list back to the mode menu.
    static void BackToMenu();

    void UpdatePlayModeButtons();
    void StoryModeClicked();
    // "Coming soon" without event chapters; the list once the event gate stage is cleared, else
    // the gate's toast. The lock overlay follows another gate (ChapterManager.IsEventUnlocked).
    void EventModeClicked();
    void DispatchModeClicked();
    void EndlessModeClicked();

    bool IsListShown() const;

    KLONDERS_METHODS(PlayMenu, engine::Component, {"StoryModeClicked", &PlayMenu::StoryModeClicked},
                     {"EventModeClicked", &PlayMenu::EventModeClicked},
                     {"DispatchModeClicked", &PlayMenu::DispatchModeClicked},
                     {"EndlessModeClicked", &PlayMenu::EndlessModeClicked})

private:
    void ShowList();
};
