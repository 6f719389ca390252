/*
 * Wires up to three sounds once, in Start: press and release as event trigger entries, click as a
 * button listener.
 */
#include "ui/widgets/ButtonClickEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/util/Log.h"
#include "ui/audio/StaticAudioSource.h"

namespace {

void AddTriggerSound(engine::EventTrigger& trigger, engine::EventTriggerType type,
                     const ClipVolumeData* sound) {
    engine::EventTrigger::Entry entry;
    entry.eventID = type;
    // Captures the pointer itself, so the clip data must outlive the trigger, and a later change
    // to the component's field has no effect.
    entry.callback.AddListener([sound](engine::PointerEventData&) { StaticAudioSource::Play(sound); });
    trigger.triggers.push_back(std::move(entry));
}

}  // namespace

void ButtonClickEffect::Start() {
    button = GetComponent<engine::Button>();
    engine::EventTrigger* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    if (pointerDownSfx) AddTriggerSound(*trigger, engine::EventTriggerType::PointerDown, pointerDownSfx);
    if (pointerUpSfx) AddTriggerSound(*trigger, engine::EventTriggerType::PointerUp, pointerUpSfx);
    // Checked after the trigger entries are added, so an object without a button still gets its
    // press and release sounds.
    if (!button) {
        engine::Log::Warning("ButtonClickEffect on \"" + name() + "\": no button; no click sound");
        return;
    }
    if (pointerClickSfx) {
        const ClipVolumeData* sound = pointerClickSfx;
        button->onClick.AddListener([sound] { StaticAudioSource::Play(sound); });
    }
}
