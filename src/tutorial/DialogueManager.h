#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// Plays the dialogues at a stage's start and end. No stage has a dialogue yet.
class DialogueManager : public engine::Component {
public:
    static engine::NewestInstance<DialogueManager> instance;

    // Raised when a dialogue closes.
    engine::Event<> OnDialogueEndEvent;

    void Awake() override;
    // Whether a stage-end dialogue started (then OnDialogueEndEvent follows); never yet.
    bool TryStageEndDialogues();
};
