/*
 * Plays the looping fight scene of a dispatch mission. StartSimulation marks the controller active
 * and starts Loop, which makes one player puppet and then enemy after enemy, timing the punches
 * and the falls, while each enemy walks in on its own WalkRoutine. The puppets are held in
 * simulationCharacters, where OnSuccess and OnFail find them to cheer or fall. Disabling the
 * object destroys the puppets as well as stopping Loop, so a later enable begins a fresh fight.
 */
#include "progression/DispatchSimulationController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Random.h"

// --- A puppet ---

void SimulationCharacter::StartCharacter(engine::Transform* startPoint) {
    // Without a start point the puppet stays where its maker put it.
    if (startPoint) transform()->SetPosition(startPoint->position());
    down = false;
    if (animator) animator->SetBool("down", false);
}

void SimulationCharacter::SetSpeed(int speed) {
    movementSpeed = speed;
    if (animator) animator->SetInteger("movement speed", speed);
}

void SimulationCharacter::Trigger(const char* name) {
    lastTrigger = name;
    if (animator) animator->SetTrigger(name);
}

void SimulationCharacter::Walk() {
    SetSpeed(2);
}

void SimulationCharacter::Idle() {
    SetSpeed(0);
}

void SimulationCharacter::Attack() {
    Trigger("attack");
}

void SimulationCharacter::Flinch() {
    Trigger("flinch");
}

void SimulationCharacter::StopWalk() {
    if (movementCoroutine) StopRoutine(movementCoroutine);
    movementCoroutine = {};
}

void SimulationCharacter::Victory() {
    Trigger("victory");
    StopWalk();
}

void SimulationCharacter::EndCharacter() {
    down = true;
    if (animator) animator->SetBool("down", true);
    StopWalk();
}

void SimulationCharacter::MoveToTargetPosition(engine::Transform* targetPoint) {
    if (!targetPoint) return;
    targetPosition = targetPoint->position();
    // A walk under way ends first, or two routines would both move the puppet in the same frame.
    StopWalk();
    movementCoroutine = StartRoutine(WalkRoutine());
}

engine::Routine SimulationCharacter::WalkRoutine() {
    Walk();
    for (;;) {
        engine::Vector3 p = transform()->position();
        // The exact comparison does end the walk, because the last step lands on the target's own
        // x. Only x is walked; y and z stay as they were.
        if (p.x == targetPosition.x) break;
        engine::Vector3 scale = transform()->localScale();
        // Taking the absolute value first keeps the puppet's size and stops it flipping back on
        // every second frame of a walk to the left.
        scale.x = std::abs(scale.x) * (targetPosition.x < p.x ? -1.0f : 1.0f);
        transform()->SetLocalScale(scale);
        const float step = ms * engine::Time::deltaTime();
        // At 10 units a second and a frame of 0.02 s the step is 0.2: with 0.15 left the puppet
        // lands on the target instead of passing it.
        p.x = std::abs(targetPosition.x - p.x) <= step ? targetPosition.x
                                                       : p.x + (targetPosition.x < p.x ? -step : step);
        transform()->SetPosition(p);
        co_await engine::NextFrame{};
    }
    Idle();
}

// --- The loop ---

void DispatchSimulationController::OnEnable() {
    if (_active) StartSimulation();
}

void DispatchSimulationController::OnDisable() {
    DestroySimulationCharacters();
    StopLoop();
}

void DispatchSimulationController::SetCharacters(Template player, Template enemy) {
    // A running Loop takes the new enemy maker at its next round, but makes its player only once,
    // so a new player appears when Loop next starts.
    playerCharacter = std::move(player);
    enemyCharacter = std::move(enemy);
}

void DispatchSimulationController::StartSimulation() {
    // Set before the hierarchy check, so that a start asked for while the object is hidden is made
    // up for by OnEnable.
    _active = true;
    if (!gameObject()->activeInHierarchy()) return;
    StopLoop();
    mySimulation = StartRoutine(Loop());
}

void DispatchSimulationController::StopLoop() {
    if (mySimulation) StopRoutine(mySimulation);
    mySimulation = {};
}

void DispatchSimulationController::HideSimulation() {
    StopLoop();
}

void DispatchSimulationController::OnSuccess() {
    // Loop stops first, or it would go on to punch and bring in enemies after the ending.
    StopLoop();
    for (auto& puppet : simulationCharacters)
        if (puppet) puppet->Victory();
}

void DispatchSimulationController::OnFail() {
    StopLoop();
    for (auto& puppet : simulationCharacters)
        if (puppet) puppet->EndCharacter();
}

void DispatchSimulationController::DestroySimulationCharacters() {
    for (auto& puppet : simulationCharacters)
        if (puppet) engine::Object::Destroy(puppet->gameObject());
    simulationCharacters.clear();
}

SimulationCharacter* DispatchSimulationController::Make(const Template& maker) {
    SimulationCharacter* puppet =
        maker ? maker(simulationParent ? simulationParent.get() : transform()) : nullptr;
    if (puppet) simulationCharacters.emplace_back(puppet);
    return puppet;
}

engine::Routine DispatchSimulationController::Loop() {
    DestroySimulationCharacters();
    SimulationCharacter* player = Make(playerCharacter);
    if (player) player->StartCharacter(playerStartPoint.get());
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 2.0f));
    for (;;) {
        // The enemy that fell before the last one goes: eight hours would pile up thousands.
        while (simulationCharacters.size() > 2) {
            if (simulationCharacters[1]) engine::Object::Destroy(simulationCharacters[1]->gameObject());
            // With the player, A and B in the list, A goes and B stays lying; the next enemy then
            // makes three again.
            simulationCharacters.erase(simulationCharacters.begin() + 1);
        }
        SimulationCharacter* enemy = Make(enemyCharacter);
        if (enemy) {
            enemy->StartCharacter(enemyStartPoint.get());
            enemy->MoveToTargetPosition(enemyTargetPoint.get());
        }
        co_await engine::WaitForSeconds(movementDuration);
        for (int i = 1; i <= 4; ++i) {
            if (player) player->Attack();
            if (enemy) enemy->Flinch();
            // The punches fall at 0, 0.5, 1.5 and 3 seconds; after the fourth only a frame passes
            // before the enemy falls.
            if (i < 4)
                co_await engine::WaitForSeconds(i * 0.5f);
            else
                co_await engine::NextFrame{};
        }
        if (enemy) enemy->EndCharacter();
        co_await engine::WaitForSeconds(engine::Random::Range(1.0f, 5.0f));
    }
}
