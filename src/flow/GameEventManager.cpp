/*
 * Passes each announced character death to a static list of listeners. Registration, removal and
 * announcement go through Handlers(), which on first use also hooks the list into the static
 * reset. The kept component adds one listener of its own in Start, read from OwnListener(), so
 * that one must be set before Start runs.
 */
#include "flow/GameEventManager.h"

#include <utility>

#include "engine/core/StaticState.h"

engine::FirstInstance<GameEventManager> GameEventManager::instance;

namespace {

engine::Event<Character&>& DeathEventHandler() {
    static engine::Event<Character&> handler;
    return handler;
}

engine::Event<Character&>& Handlers() {
    static const bool registered =
        engine::StaticState::Register("GameEventManager", [] { GameEventManager::ResetStatics(); });
    (void)registered;
    return DeathEventHandler();
}

CharacterDeathEvent& OwnListener() {
    static CharacterDeathEvent listener;
    return listener;
}

}  // namespace

GameEventManager::ListenerId GameEventManager::RegisterDeathEvent(CharacterDeathEvent e) {
    // An empty std::function would throw when invoked, so it is never added; 0 means nothing was
    // registered.
    if (!e) return 0;
    return Handlers().Add(std::move(e));
}

GameEventManager::ListenerId GameEventManager::RegisterDeathEvent(CharacterDeathEvent e,
                                                                  const engine::Object* owner) {
    if (!e) return 0;
    if (!owner) return Handlers().Add(std::move(e));
    // The owner doubles as the tag by which UnregisterDeathEvent(owner) finds the listener again.
    return Handlers().Add(std::move(e), owner, owner->LifeToken());
}

void GameEventManager::UnregisterDeathEvent(ListenerId id) {
    Handlers().Remove(id);
}

void GameEventManager::UnregisterDeathEvent(const engine::Object* owner) {
    Handlers().RemoveTag(owner);
}

void GameEventManager::OnCharacterDeath(Character& character) {
    Handlers().Invoke(character);
}

std::size_t GameEventManager::ListenerCount() {
    return Handlers().Count();
}

void GameEventManager::ResetStatics() {
    DeathEventHandler().Clear();
}

void GameEventManager::SetOwnListener(CharacterDeathEvent e) {
    OwnListener() = std::move(e);
}

void GameEventManager::Awake() {
    instance.Keep(this);
}

void GameEventManager::Start() {
    // A copy that is not the kept instance joins nothing, and joined_ stops a second Start from
    // adding the listener twice.
    if (instance.get() != this || joined_) return;
    joined_ = true;
    RegisterDeathEvent(OwnListener(), this);
}

void GameEventManager::OnDestroy() {
    UnregisterDeathEvent(this);
}
