#include "tutorial/DialogueBox.h"

#include "engine/core/GameObject.h"

namespace DialogueSystem {

engine::Ref<DialogueBox> DialogueBox::instance;

void DialogueBox::Awake() {
    instance = this;
}

bool DialogueBox::IsShowing() const {
    return dialogueObject && dialogueObject->activeInHierarchy();
}

}  // namespace DialogueSystem
