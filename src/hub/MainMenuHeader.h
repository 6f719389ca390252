#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "hub/OverworldMenu.h"

namespace engine {
class Text;
}

// The header that titles every hub screen and carries the back button.
class MainMenuHeader : public engine::Component {
public:
    // The last one created.
    static engine::NewestInstance<MainMenuHeader> instance;

    engine::Ref<engine::GameObject> header;      // the header's own panel
    engine::Ref<engine::Text> headerText;        // the title
    engine::Ref<engine::GameObject> backButton;  // shown for screens that can go back
    engine::Ref<engine::GameObject> bottomMenu;  // the bottom bar, hidden under a header
    OverworldMenu::OverworldScreen currentScreen = OverworldMenu::OverworldScreen::NONE;

    void Awake() override;

    // Shows the header titled with the term's text, its back button when hasBack, for that
    // screen; hides the bottom bar.
    void ShowHeader(const std::string& headerTerm, bool hasBack, OverworldMenu::OverworldScreen toScreen);
    // Hides the header and brings the bottom bar back.
    void HideHeader();
};
