#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// A puppet of the dispatch scene: it walks, punches, flinches, cheers and lies down through the
// parameters "movement speed", "attack", "flinch", "victory" and "down" of its animator (kept
// here too, for a puppet drawn without one).
class SimulationCharacter : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float ms = 10;  // walking speed, units a second
    engine::Vector3 targetPosition;
    engine::RoutineHandle movementCoroutine;
    bool down = false;
    int movementSpeed = 0;
    std::string lastTrigger;

    void StartCharacter(engine::Transform* startPoint);
    void Walk();
    void Idle();
    void Attack();
    void Flinch();
    // Cheers and stops walking.
    void Victory();
    // Lies down and stops walking.
    void EndCharacter();
    void MoveToTargetPosition(engine::Transform* targetPoint);

private:
    void SetSpeed(int speed);
    void Trigger(const char* name);
    void StopWalk();
    engine::Routine WalkRoutine();
};

// The small fight drawn behind a running mission: the klonder's puppet punches one enemy after
// another, four punches each; when the mission ends everyone cheers or falls where they stand.
// Decoration only. At most the last fallen enemy stays beside the fight.
class DispatchSimulationController : public engine::Component {
public:
    using Template = std::function<SimulationCharacter*(engine::Transform* parent)>;

    Template playerCharacter, enemyCharacter;
    engine::Ref<engine::Transform> playerStartPoint, enemyStartPoint, enemyTargetPoint, simulationParent;
    float movementDuration = 1.0f;
    std::vector<engine::Ref<SimulationCharacter>> simulationCharacters;
    engine::RoutineHandle mySimulation;
    bool _active = false;

    void OnEnable() override;
    void OnDisable() override;

    void StartSimulation();
    void OnSuccess();
    void OnFail();
    void HideSimulation();
    void SetCharacters(Template player, Template enemy);
    void DestroySimulationCharacters();

private:
    void StopLoop();
    SimulationCharacter* Make(const Template& maker);
    engine::Routine Loop();
};
