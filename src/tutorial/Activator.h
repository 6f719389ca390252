#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "tutorial/TutorialEvent.h"

class PlayerAction;

namespace Tutorial {

// The steps a trigger area fires for the objects of the listed tags.
struct EventTrigger {
    std::vector<std::string> triggerTags;
    Steps events;
};

// Tries its steps at engine moments: every enable (the first one before the start), then once at
// the start; and on a listed tag entering or leaving its trigger area. On a scene load the enable
// list therefore runs before the start list.
class Activator : public engine::Component {
public:
    Steps onStartEvents;
    Steps onEnableEvents;
    EventTrigger onTriggerEnter2DEvent;
    EventTrigger onTriggerExit2DEvent;

    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
};

// Tries its click steps on every frame in which a touch ends.
class ClickEventActivator : public Activator {
public:
    Steps clickEvents;
    void Update() override;
};

// Fires its steps on the first attack of one kind by the klonder active at its start, then
// leaves that klonder's list: one firing only.
class OnAttackEventActivator : public Activator {
public:
    enum class AttackType { BASIC = 0, JUMP = 1, DASH = 2, CHARGE = 3 };
    Steps onEvent;
    AttackType type = AttackType::BASIC;

    void Start() override;
    void RegisterHandler();
    void OnAction();

private:
    engine::Event<>* Source(PlayerAction* action) const;
    engine::Ref<PlayerAction> watched_;
    engine::Event<>::Id handler_ = 0;
};

// Tries its steps when the running stage completes; subscribed for the scene's life.
class StageCompleteActivator : public Activator {
public:
    Steps events;
    void Start() override;
};

}  // namespace Tutorial
