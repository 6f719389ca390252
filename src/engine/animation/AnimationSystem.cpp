/*
 * Keeps a list of registered clients and steps them in order when the Animation phase arrives. A
 * client's slot_ is its index in the list, or -1 when unregistered. Removal during a pass leaves a
 * null entry, and Compact closes the gaps and renumbers the slots once the pass ends.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    static bool registered = false;
    if (!registered) {
        // Set before the call, so a nested Get() would not register the system twice.
        registered = true;
        Engine::RegisterSystem(&system, {FramePhase::Animation});
    }
    return system;
}

void AnimationSystem::Add(Client* client) {
    if (!client || client->slot_ >= 0) return;
    client->slot_ = static_cast<int>(clients_.size());
    clients_.push_back(client);
}

void AnimationSystem::Remove(Client* client) {
    if (!client || client->slot_ < 0) return;
    std::size_t slot = static_cast<std::size_t>(client->slot_);
    // Nulling the entry instead of erasing it keeps the indices of a running StepAll valid.
    if (slot < clients_.size() && clients_[slot] == client) clients_[slot] = nullptr;
    client->slot_ = -1;
    dirty_ = true;
    if (!iterating_) Compact();
}

int AnimationSystem::clientCount() const {
    return static_cast<int>(
        std::count_if(clients_.begin(), clients_.end(), [](Client* c) { return c != nullptr; }));
}

void AnimationSystem::Compact() {
    if (!dirty_) return;
    std::erase(clients_, nullptr);
    for (std::size_t i = 0; i < clients_.size(); ++i) clients_[i]->slot_ = static_cast<int>(i);
    dirty_ = false;
}

void AnimationSystem::StepAll(float scaledDeltaTime, float unscaledDeltaTime) {
    if (iterating_) return;
    iterating_ = true;
    // The count is fixed up front, so clients added during the pass wait for the next one.
    // Indexing matters too, as Add may reallocate the vector.
    const std::size_t n = clients_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Client* c = clients_[i]) c->AnimationStep(scaledDeltaTime, unscaledDeltaTime);
    iterating_ = false;
    Compact();
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Animation) StepAll(Time::deltaTime(), Time::unscaledDeltaTime());
}

void AnimationSystem::OnReset() {
    // Marking the clients unregistered lets Add accept them again later.
    for (Client* c : clients_)
        if (c) c->slot_ = -1;
    clients_.clear();
    dirty_ = false;
}

}  // namespace engine
