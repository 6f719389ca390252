#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "hub/OverworldMenu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// The header's title and back button. A new title moves the shown one into pastHeaderText for
// the title transition and keeps the back button off until the title transition ends, so a screen cannot be backed
// out of before its title has arrived.
class HeaderController : public engine::Component {
public:
    engine::Ref<engine::Text> headerText, pastHeaderText;  // the new title and the leaving one
    engine::Ref<engine::Button> backButton;
    OverworldMenu::OverworldScreen currentScreen = OverworldMenu::OverworldScreen::PLAY_PANEL;
    // The title transition: the leaving title stays up this long (unscaled seconds).
    float transitionSeconds = 0.3f;
    engine::Ref<engine::GameObject> rootPanel;
    std::string currentTerm, previousTerm;

    void OnEnable() override;
    void OnDisable() override;
    // Runs the title transition.
    void Update() override;

    void SetCurrentScreen(const std::string& term, bool hasBack, OverworldMenu::OverworldScreen screen);
    void SetTexts();
    // Restarts the title transition.
    void AnimateText();
    void Clear();
    void Show();
    void Hide();
    void UpdateTexts();
    void OnTransitionStart() {}
    // The transition has ended: the back button works again.
    void OnTransitionEnd();
    void CheckScreen() {}
    void SetButtonInteractive();

    bool IsAnimating() const { return transitionLeft_ > 0; }

    KLONDERS_METHODS(HeaderController, engine::Component,
                     {"OnTransitionEnd", &HeaderController::OnTransitionEnd})

private:
    float transitionLeft_ = 0;
};
