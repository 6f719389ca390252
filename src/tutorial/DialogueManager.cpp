#include "tutorial/DialogueManager.h"

engine::NewestInstance<DialogueManager> DialogueManager::instance;

void DialogueManager::Awake() {
    instance.Claim(this);
}

bool DialogueManager::TryStageEndDialogues() {
    return false;
}
