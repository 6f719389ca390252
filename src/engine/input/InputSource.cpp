/*
 * Collects input events in one queue until Input::BeginFrame takes them. The Push helpers fill in
 * the fields their kind of event uses and append through Push; TakeFrame first polls the
 * registered providers, then hands over the whole queue in arrival order.
 */
#include "engine/input/InputSource.h"

#include <algorithm>

namespace engine {

namespace {
// The provider is not owned and must be removed before it is destroyed; frame is the number its
// next Poll receives.
struct ProviderEntry {
    InputProvider* provider;
    int frame;
};
struct SourceState {
    std::vector<InputEvent> queue;
    std::vector<ProviderEntry> providers;
};
SourceState& State() {
    static SourceState s;
    return s;
}
}  // namespace

void InputSource::Push(const InputEvent& event) {
    State().queue.push_back(event);
}

void InputSource::PushTouch(int fingerId, Vector2 position, TouchPhase phase) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = fingerId;
    e.position = position;
    e.phase = phase;
    Push(e);
}

void InputSource::PushKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.id = static_cast<int>(key);
    e.down = down;
    Push(e);
}

void InputSource::PushMouseButton(int button, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    Push(e);
}

void InputSource::PushMousePosition(Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Push(e);
}

void InputSource::PushScroll(Vector2 delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.position = delta;
    Push(e);
}

// Adding a provider twice keeps its frame count; removing and adding it again restarts at 0.
void InputSource::AddProvider(InputProvider* provider) {
    if (!provider) return;
    auto& p = State().providers;
    if (std::any_of(p.begin(), p.end(), [&](const ProviderEntry& e) { return e.provider == provider; }))
        return;
    p.push_back({provider, 0});
}

void InputSource::RemoveProvider(InputProvider* provider) {
    std::erase_if(State().providers, [&](const ProviderEntry& e) { return e.provider == provider; });
}

std::size_t InputSource::PendingCount() {
    return State().queue.size();
}

void InputSource::Clear() {
    State().queue.clear();
    State().providers.clear();
}

std::vector<InputEvent> InputSource::TakeFrame() {
    // A provider may remove itself while polling: iterate a copy.
    auto providers = State().providers;
    for (auto& entry : providers) {
        auto& live = State().providers;
        auto it = std::find_if(live.begin(), live.end(),
                               [&](const ProviderEntry& e) { return e.provider == entry.provider; });
        // An earlier provider's Poll may have removed this one. The lookup is repeated for each
        // entry because Poll can change the live vector.
        if (it == live.end()) continue;
        // Counted before Poll, since the entry may be gone afterwards.
        int frame = it->frame++;
        entry.provider->Poll(frame);
    }
    std::vector<InputEvent> out;
    // Taken after polling, so events pushed during Poll belong to this frame.
    out.swap(State().queue);
    return out;
}

}  // namespace engine
