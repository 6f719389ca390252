#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "hub/OverworldMenu.h"

class HeaderController;
namespace engine {
class Button;
}

// The header that titles every hub screen and carries the back button; while it is shown the
// bottom bar is hidden.
class MainMenuHeader : public engine::Component {
public:
    // The last one created.
    static engine::NewestInstance<MainMenuHeader> instance;

    engine::Ref<engine::Button> backButton, settingButton;
    engine::Ref<engine::GameObject> navigationHeaderRoot;  // the header's root object
    engine::Ref<engine::GameObject> menu;                  // the bottom bar
    engine::Ref<HeaderController> headerController;

    // Hidden header, bottom bar shown.
    void Awake() override;

    // Titles the header with the term's text, with a back button when hasBack, for that screen;
    // hides the bottom bar.
    void ShowHeader(const std::string& headerTerm, bool hasBack, OverworldMenu::OverworldScreen toScreen);
    // Hides the header and brings the bottom bar back.
    void HideHeader();
    void BackToStages();
    void SetButtonInteractive();
    // Opens the settings screen; bound to the settings button.
    void ShowSettings();

    // The screen the header stands for; NONE without a controller.
    OverworldMenu::OverworldScreen currentScreen() const;
    bool IsShown() const;

    KLONDERS_METHODS(MainMenuHeader, engine::Component, {"ShowSettings", &MainMenuHeader::ShowSettings},
                     {"BackToStages", &MainMenuHeader::BackToStages})
};
