#include "tutorial/DialogueBox.h"

#include "combat/fighter/BattleState.h"
#include "engine/core/GameObject.h"
#include "ui/screens/BlockingPanels.h"

namespace DialogueSystem {

engine::NewestInstance<DialogueBox> DialogueBox::instance;

namespace {
// The back key waits while the newest box shows.
const bool kBlockingRegistered = BlockingPanels::Set(BlockingPanels::Panel::DIALOGUE, [] {
    return DialogueBox::instance && DialogueBox::instance->IsShowing();
});
}  // namespace

void DialogueBox::Awake() {
    instance.Claim(this);
    // The fighters ask whether a dialogue holds them; the newest box answers.
    BattleState::SetDialogueQuery([] {
        const DialogueBox* box = instance.get();
        return box && box->IsShowing();
    });
}

bool DialogueBox::IsShowing() const {
    return dialogueObject && dialogueObject->activeInHierarchy();
}

}  // namespace DialogueSystem
