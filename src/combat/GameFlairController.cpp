/*
 * Awake stores this controller in instance, replacing any earlier one; FlairRoutine finishes
 * without waiting.
 */
#include "combat/GameFlairController.h"

void GameFlairController::SetFlair(const GameFlairValuesContainer*, engine::Transform*) {}
void GameFlairController::AddFlair(const GameFlairValuesContainer*, engine::Transform*) {}
void GameFlairController::ResetCameraAndTime() {}
void GameFlairController::ApplyFlair(const GameFlairValues&, float, engine::Transform*) {}
void GameFlairController::Awake() { instance = this; }
void GameFlairController::OnDestroy() {}
// The transform comes as a Ref, not a plain pointer, because a coroutine keeps its parameters in
// its frame after the call returns.
engine::Routine GameFlairController::FlairRoutine(const GameFlairValuesContainer*, engine::Ref<engine::Transform>) {
    co_return;
}
void GameFlairController::DropFinished() {}
