/*
 * Picks the conditional dialogue to play at scene start or stage end, and announces the end of a
 * chain. Lists are searched in order and only the first entry that holds is tried, even if it then
 * fails to appear.
 */
#include "tutorial/DialogueManager.h"

#include "engine/util/Log.h"
#include "hub/StageScreenMenu.h"
#include "tutorial/Conditions.h"
#include "tutorial/DialogueBox.h"

namespace DialogueSystem {

engine::NewestInstance<DialogueManager> DialogueManager::instance;

bool ConditionalDialogue::Holds() const {
    return dialogue && (!condition || condition->IsConditionSatisfied());
}

void DialogueManager::Awake() {
    instance.Claim(this);
}

void DialogueManager::Start() {
    // While a stage is unlocking, the start dialogues are passed over, not postponed.
    if (const StageScreenMenu* screen = StageScreenMenu::instance.get(); screen && screen->isUnlocking)
        return;
    engine::Log::Info("Started");
    for (const ConditionalDialogue& entry : sceneStartDialogues) {
        if (!entry.Holds()) continue;
        currentDialogue = entry.dialogue;
        DialogueBox::Show(entry.dialogue.get());
        return;
    }
}

bool DialogueManager::TryStageEndDialogues() {
    for (const ConditionalDialogue& entry : stageEndDialogues) {
        if (!entry.Holds()) continue;
        currentDialogue = entry.dialogue;
        DialogueBox::Show(entry.dialogue.get());
        DialogueBox* box = DialogueBox::instance.get();
        // Only a dialogue on screen will end: without a box or a text the stage must not wait.
        if (box && box->IsShowing() && box->currentDialogue == entry.dialogue) return true;
        // Cleared directly and not through EndCurrent, as the caller learns from false and no end
        // event may follow.
        currentDialogue = nullptr;
        return false;
    }
    return false;
}

void DialogueManager::EndCurrent() {
    // Cleared before the event, so a dialogue set by a listener is not wiped.
    currentDialogue = nullptr;
    OnDialogueEndEvent.Invoke();
}

}  // namespace DialogueSystem
