#include "tutorial/DialogueBox.h"

#include "engine/core/GameObject.h"
#include "ui/screens/BlockingPanels.h"

namespace DialogueSystem {

engine::NewestInstance<DialogueBox> DialogueBox::instance;

namespace {
// The back key waits while the newest box shows, and so do the enemies.
const bool kBlockingRegistered = BlockingPanels::Set(BlockingPanels::Panel::DIALOGUE, [] {
    return DialogueBox::instance && DialogueBox::instance->IsShowing();
});
}  // namespace

void DialogueBox::Awake() {
    instance.Claim(this);
}

bool DialogueBox::IsShowing() const {
    return dialogueObject && dialogueObject->activeInHierarchy();
}

}  // namespace DialogueSystem
