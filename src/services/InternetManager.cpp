/*
 * Keeps the first awakened manager as the shared instance and registers a reset that empties both
 * static slots, so their handlers do not outlast a state reset.
 */
#include "services/InternetManager.h"

#include "engine/core/StaticState.h"

engine::FirstInstance<InternetManager> InternetManager::instance;
std::function<void()> InternetManager::onDisconnect;
std::function<void()> InternetManager::onConnect;

namespace {
const bool kResetRegistered = engine::StaticState::Register("InternetManager", [] {
    InternetManager::onDisconnect = nullptr;
    InternetManager::onConnect = nullptr;
});
}  // namespace

void InternetManager::Awake() {
    instance.Keep(this);
}
