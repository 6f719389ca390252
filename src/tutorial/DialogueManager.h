#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class ConditionState;

namespace DialogueSystem {

class Dialogue;

// A dialogue and the condition under which it plays (none: always).
struct ConditionalDialogue {
    engine::Ref<Dialogue> dialogue;
    std::shared_ptr<const ConditionState> condition;
    bool Holds() const;
};

// Plays the first scene-start dialogue whose condition holds when its scene starts, and at the
// running stage's request the first stage-end one. Raises OnDialogueEndEvent when a chain ends.
class DialogueManager : public engine::Component {
public:
    static engine::NewestInstance<DialogueManager> instance;

    engine::Ref<Dialogue> currentDialogue;
    std::vector<ConditionalDialogue> sceneStartDialogues;
    std::vector<ConditionalDialogue> stageEndDialogues;
    // Raised when a chain closes: the last click of its last dialogue, a skip without a
    // replacement, or the manager's current dialogue hidden by a step.
    engine::Event<> OnDialogueEndEvent;

    void Awake() override;
    void Start() override;
    // Shows the first stage-end dialogue whose condition holds; true only when it is on screen
    // (then OnDialogueEndEvent follows). False without a box, a qualifying dialogue or its text.
    bool TryStageEndDialogues();
    // Raises OnDialogueEndEvent once for the current dialogue and clears it.
    void EndCurrent();
};

}  // namespace DialogueSystem

using DialogueSystem::DialogueManager;
