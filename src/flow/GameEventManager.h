#pragma once
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class Character;

// A listener of fighter deaths: takes the dead fighter.
using CharacterDeathEvent = std::function<void(Character&)>;

// The death-event hub. Every fighter's death is announced here; the listeners are called in
// the order they joined. The list is static and outlives scenes, so a listener joined with an
// owner leaves by itself when that owner is destroyed, and the data wipe clears the list
// (engine::StaticState). The kept hub object joins once, when it starts, with its own listener
// (SetOwnListener), tied to itself: the enemies fill it at load, reporting regular enemies'
// deaths (exact type Enemy, not its subclasses) to analytics and achievements.
class GameEventManager : public engine::Component {
public:
    using ListenerId = engine::Event<Character&>::Id;

    static engine::FirstInstance<GameEventManager> instance;

    // Joins a listener that stays until unregistered (or the wipe).
    static ListenerId RegisterDeathEvent(CharacterDeathEvent e);
    // Joins a listener that leaves when `owner` is destroyed. Components should use this form.
    static ListenerId RegisterDeathEvent(CharacterDeathEvent e, const engine::Object* owner);
    // Removes that listener; nothing when it is not registered.
    static void UnregisterDeathEvent(ListenerId id);
    // Removes every listener joined with `owner`.
    static void UnregisterDeathEvent(const engine::Object* owner);
    // Calls every listener with the dead fighter; nothing when there are none.
    static void OnCharacterDeath(Character& character);

    // Listeners whose owners are still alive.
    static std::size_t ListenerCount();
    // Empties the list (part of the data wipe).
    static void ResetStatics();

    // The listener the kept hub joins when it starts; set once, at load, by the folder that
    // can tell an enemy (enemies/Enemy.cpp). None set: the hub joins nothing. The data wipe
    // keeps it.
    static void SetOwnListener(CharacterDeathEvent e);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool joined_ = false;
};
