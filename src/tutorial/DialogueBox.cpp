#include "tutorial/DialogueBox.h"

#include "engine/core/GameObject.h"

namespace DialogueSystem {

engine::NewestInstance<DialogueBox> DialogueBox::instance;

void DialogueBox::Awake() {
    instance.Claim(this);
}

bool DialogueBox::IsShowing() const {
    return dialogueObject && dialogueObject->activeInHierarchy();
}

}  // namespace DialogueSystem
