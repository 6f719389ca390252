/*
 * Switches an image between two sprites, initialising on first use.
 */
#include "ui/widgets/DisabledButtonSpriteChange.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void DisabledButtonSpriteChange::Awake() {
    if (!initialized) Init();
}

void DisabledButtonSpriteChange::Init() {
    if (!image) image = GetComponent<engine::Image>();
    // Must happen before SetSprite changes the image, or the disabled sprite could be recorded as
    // the enabled one.
    if (!modifyEnabled && image) EnabledSprite = image->sprite();
    myButton = GetComponent<engine::Button>();
    initialized = true;
}

void DisabledButtonSpriteChange::SetSprite(bool isEnabled) {
    if (!initialized) Init();
    if (image) image->SetSprite(isEnabled ? EnabledSprite : DisabledSprite);
}

void DisabledButtonSpriteChange::SetButtonSprite() {
    // A missing button counts as disabled.
    SetSprite(myButton && myButton->interactable());
}
