/*
 * Reads dialogue records from the registry's JSON, looks up their localised words, and ties placed
 * dialogues to the box, the manager and the tutorial steps. The box calls CheckEvent(true) when it
 * takes a dialogue and CheckEvent(false) on the closing click. A show step goes straight to the
 * box and leaves the manager's current dialogue alone, while StartThisDialogue sets both.
 */
#include "tutorial/Dialogue.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "platform/Platform.h"
#include "tutorial/DialogueBox.h"
#include "tutorial/DialogueManager.h"

namespace DialogueSystem {

namespace {
constexpr auto kAnchorNames = engine::MakeEnumNames<DialogueData::DialogueAnchor>("TOP", "BOTTOM");
}

// An empty term skips the lookup, and a term without a translation also gives "", so callers see
// one value for both cases.
std::string DialogueData::GetLocalizedName() const {
    return speakerName.empty() ? std::string()
                               : platform::Platform::Localization().Find(speakerName).value_or("");
}

std::string DialogueData::GetLocalizedDialogue() const {
    return term.empty() ? std::string() : platform::Platform::Localization().Find(term).value_or("");
}

void DialogueData::Register(engine::DataRegistry& registry) {
    registry.RegisterType<DialogueData>(
        kType, "tutorial/dialogues.json", "dialogues",
        [](engine::DataReader& r) {
            r.OnlyFields({"id", "portrait", "speaker", "term", "text", "anchor", "clickable", "hasTint",
                          "skippable", "next", "skip"});
            DialogueData d;
            d.id = r.RecordId();
            d.sprite = r.OptRef("portrait", "sprite").id;
            d.speakerName = r.OptString("speaker", "");
            d.term = r.String("term");
            d.dialogue = r.OptString("text", "");
            d.anchor = r.OptEnum("anchor", kAnchorNames, d.anchor);
            d.clickable = r.OptBool("clickable", true);
            d.hasTint = r.OptBool("hasTint", false);
            d.skippable = r.OptBool("skippable", false);
            if (r.Has("next")) d.next = r.Ref("next", kType).id;
            if (r.Has("skip")) d.skip = r.Ref("skip", kType).id;
            return d;
        },
        [](DialogueData& d, engine::DataLinkContext& ctx) {
            if (d.next == d.id) ctx.Error("next", "a dialogue cannot follow itself");
        });
}

void ActivatorDialogueEvent::Start() {
    // Fills the slot only when it is empty: a reference set beforehand, or an activator that
    // started earlier on the same object, is kept.
    if (Dialogue* dialogue = gameObject()->GetComponent<Dialogue>(); dialogue && !dialogue->dialogueEvent)
        dialogue->dialogueEvent = this;
}

void ActivatorDialogueEvent::ActivateEvent() {
    Tutorial::TryAll(events);
}

void Dialogue::CheckEvent(bool isStart) {
    if (isMultiEvent) {
        // Iterates over a copy, because the steps fired here may change multipleEvents while the
        // loop runs.
        const auto events = multipleEvents;
        for (const engine::Ref<DialogueEvent>& e : events)
            if (e && e->isStartDialogueEvent == isStart) e->ActivateEvent();
        return;
    }
    if (dialogueEvent && dialogueEvent->isStartDialogueEvent == isStart) dialogueEvent->ActivateEvent();
}

void Dialogue::StartThisDialogue() {
    // Set before Show, which fires the start steps at once: a start step that hides the dialogue
    // must find it as the manager's current one to end it.
    if (DialogueManager* manager = DialogueManager::instance.get()) manager->currentDialogue = this;
    DialogueBox::Show(this);
}

}  // namespace DialogueSystem

void ShowDialogueEvent::Activate() {
    // The gate is tested now, before the delay, and not again when ShowDialogue runs.
    if (CheckConditions()) Invoke("ShowDialogue", delay);
}

void ShowDialogueEvent::ShowDialogue() {
    if (dialogue) DialogueSystem::DialogueBox::Show(dialogue.get());
}

void HideDialogueEvent::Activate() {
    Invoke("HideDialogue", delay);
}

void HideDialogueEvent::HideDialogue() {
    using namespace DialogueSystem;
    DialogueBox* box = DialogueBox::instance.get();
    // Read before Hide, which clears the box's currentDialogue; afterwards the comparison below
    // could not match.
    Dialogue* shown = box ? box->currentDialogue.get() : nullptr;
    DialogueBox::Hide();
    // A dialogue the manager started ends when a step hides it: the stage waiting on it pays.
    DialogueManager* manager = DialogueManager::instance.get();
    if (manager && shown && manager->currentDialogue.get() == shown) manager->EndCurrent();
}
