#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialEvent.h"

namespace engine {
class DataRegistry;
}

namespace DialogueSystem {

// One dialogue's look and words (design data, data/tutorial/dialogues.json): the portrait, the
// speaker's and the text's localisation terms, where the box sits, and its flags.
struct DialogueData {
    static constexpr const char* kType = "dialogue";
    enum class DialogueAnchor { TOP = 0, BOTTOM = 1 };

    std::string id;
    std::string sprite;       // the portrait's sprite; "" for none
    std::string speakerName;  // a term; "" for no name
    std::string term;
    std::string dialogue;  // the plain text kept with the record; not shown
    int fontSize = 18;     // not read
    DialogueAnchor anchor = DialogueAnchor::BOTTOM;
    bool clickable = true;  // a click on the last page closes it
    bool hasTint = false;
    bool skippable = false;
    std::string next;  // the dialogue that follows it ("" for none)
    std::string skip;  // the one the skip button shows instead ("" for none)

    std::string GetLocalizedName() const;
    // "" when the term has no text.
    std::string GetLocalizedDialogue() const;

    static void Register(engine::DataRegistry& registry);
};

// Fires tutorial steps when its dialogue starts (isStartDialogueEvent) or ends.
class DialogueEvent : public engine::Component {
public:
    bool isStartDialogueEvent = false;
    virtual void ActivateEvent() {}
};

// Tries its steps (each gated by its own conditions).
class ActivatorDialogueEvent : public DialogueEvent {
public:
    Tutorial::Steps events;
    void Start() override;
    void ActivateEvent() override;
};

// A dialogue placed in a scene: its record, the dialogue that follows and the one a skip shows,
// and the steps it fires.
class Dialogue : public engine::Component {
public:
    const DialogueData* data = nullptr;
    engine::Ref<Dialogue> nextDialogue;
    engine::Ref<Dialogue> skipDialogue;
    Tutorial::Steps onSkipEvents;  // run (ungated) when the player skips it
    engine::Ref<DialogueEvent> dialogueEvent;
    bool isMultiEvent = false;
    std::vector<engine::Ref<DialogueEvent>> multipleEvents;

    bool skippable() const { return data && data->skippable; }
    // Start events (true) or end events (false).
    void CheckEvent(bool isStart);
    // Makes it the manager's current dialogue and shows it.
    void StartThisDialogue();
};

}  // namespace DialogueSystem

// Shows a dialogue after `delay` seconds, when its own gate holds.
class ShowDialogueEvent : public Tutorial::Event {
public:
    engine::Ref<DialogueSystem::Dialogue> dialogue;
    float delay = 0.0f;
    void Activate() override;
    void ShowDialogue();
    KLONDERS_METHODS(ShowDialogueEvent, Tutorial::Event, {"ShowDialogue", &ShowDialogueEvent::ShowDialogue})
};

// Hides the box after `delay` seconds. Hiding the manager's current dialogue ends it.
class HideDialogueEvent : public Tutorial::Event {
public:
    float delay = 0.0f;
    void Activate() override;
    void HideDialogue();
    KLONDERS_METHODS(HideDialogueEvent, Tutorial::Event, {"HideDialogue", &HideDialogueEvent::HideDialogue})
};
