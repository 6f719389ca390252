/*
 * Runs the back steps joined to a button's OnClick, and apart from that keeps a static list shared
 * by all instances. Resetting the static list leaves OnClick as it is.
 */
#include "ui/screens/Back.h"

#include "engine/core/StaticState.h"

engine::NewestInstance<Back> Back::instance;

namespace {

engine::Event<>& StaticEvents() {
    static engine::Event<> events;
    return events;
}

const bool kResetRegistered = engine::StaticState::Register("Back", [] { Back::ResetStatics(); });

}  // namespace

void Back::Awake() {
    instance.Claim(this);
}

void Back::InvokeTop() {
    if (OnClick.Empty()) return;
    OnClick.Invoke();
}

void Back::AddEvent(Action action, const void* tag) {
    // An empty action is ignored, so it does not raise EventCount.
    if (action) StaticEvents().Add(std::move(action), tag);
}

void Back::RemoveEvent(const void* tag) {
    StaticEvents().RemoveTag(tag);
}

std::size_t Back::EventCount() {
    return StaticEvents().Count();
}

void Back::ResetStatics() {
    StaticEvents().Clear();
}
