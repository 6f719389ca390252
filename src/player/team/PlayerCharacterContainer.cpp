/*
 * Builds the stage's team and tracks which klonder is in play. InstantiatePackages copies each
 * template, fills in the klonder's saved values, switches the copy off and announces it; then the
 * lead is switched on and the whole team announced. Slot numbers match the team list because empty
 * slots are kept as null entries. Being active and being current are separate: SetActivePackage
 * toggles the scene object, SetCurrentPlayer moves packageUsedIndex and currentPlayer, and a
 * change of klonder needs both.
 */
#include "player/team/PlayerCharacterContainer.h"

#include "combat/fighter/KlonderInPlay.h"

#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/Character.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerPackage.h"

namespace {

// Exists for its side effect: registering during static initialisation, with the reset itself left
// to run when the registry calls it.
const bool kResetRegistered = engine::StaticState::Register("PlayerCharacterContainer",
                                                            [] { PlayerCharacterContainer::ResetStatics(); });

// For a team of 3 this accepts 0 to 2, and it refuses the -1 that GetSwappablePackageIndex returns
// for none. An empty team accepts nothing.
bool InRange(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

void PlayerCharacterContainer::Awake() {
    instance.Claim(this);
    // The lambda asks for the current klonder on each call, so the lookup follows swaps. It
    // captures nothing and therefore does not depend on this container staying alive.
    KlonderInPlay::SetLookup([]() -> Character* { return Current(); });
}

void PlayerCharacterContainer::OnDestroy() {
    instance.Release(this);
}

void PlayerCharacterContainer::InstantiatePackages(const std::vector<TeamMember>& team) {
    int first = -1;
    // The lead is found before anything is created, so a team without klonders leaves an existing
    // container as it was. A team of empty, A, B gives 1.
    for (std::size_t i = 0; i < team.size() && first < 0; ++i)
        if (team[i].package) first = static_cast<int>(i);
    if (first < 0) {
        engine::Log::Error("Player Character Container: no klonder chosen for the stage; no team is built");
        return;
    }
    PlayerCharacterContainer* container = instance.get();
    if (!container) {
        container = engine::GameObject::Create("Player Character Container")
                        ->AddComponent<PlayerCharacterContainer>();
        // Inside a scene builder the new container wakes only when the whole scene is built.
        instance = container;
    }
    // Sized to the whole team up front, so skipped slots stay null and index i still means
    // team[i].
    container->playerPackageInstances.assign(team.size(), nullptr);
    for (std::size_t i = 0; i < team.size(); ++i) {
        if (!team[i].package) continue;
        PlayerPackage* copy = Instantiate(team[i].package);
        if (!copy) continue;
        container->playerPackageInstances[i] = copy;
        if (copy->player) {
            // Level, record and moves are filled in before OnPlayerInstantiated, so its listeners
            // can already read them.
            copy->player->level = team[i].level;
            copy->player->data = team[i].data;
        }
        PlayerAction* action = copy->player ? copy->player->playerAction() : nullptr;
        if (action && team[i].unlockableMoves) action->unlockableMoves = *team[i].unlockableMoves;
        // Each copy starts switched off, and listeners receive it in that state; only the lead is
        // switched on after the loop.
        copy->gameObject()->SetActive(false);
        if (copy->player) OnPlayerInstantiated.Invoke(copy->player.get());
    }
    // The first chosen klonder leads, even when an earlier slot was left empty.
    container->SetActivePackage(first, true);
    container->SetCurrentPlayer(first);
    OnTeamInstantiated.Invoke(container);
}

int PlayerCharacterContainer::GetSwappablePackageIndex() const {
    for (std::size_t i = 0; i < playerPackageInstances.size(); ++i) {
        const PlayerPackage* package = playerPackageInstances[i].get();
        // With slot 0 active, slot 1 dead and slot 2 alive, this returns 2.
        if (package && static_cast<int>(i) != packageUsedIndex && package->IsPlayerAlive())
            return static_cast<int>(i);
    }
    return -1;
}

int PlayerCharacterContainer::GetDeadPlayerIndex() const {
    for (std::size_t i = 0; i < playerPackageInstances.size(); ++i) {
        const PlayerPackage* package = playerPackageInstances[i].get();
        if (package && static_cast<int>(i) != packageUsedIndex && !package->IsPlayerAlive())
            return static_cast<int>(i);
    }
    // The active slot stands for "none" here, not -1; DisableDeadPlayer relies on that to leave
    // the klonder in play switched on.
    return packageUsedIndex;
}

void PlayerCharacterContainer::DisableDeadPlayer() {
    const int dead = GetDeadPlayerIndex();
    if (dead != packageUsedIndex) SetActivePackage(dead, false);
}

// An index outside the team or an empty slot is ignored without a message.
void PlayerCharacterContainer::SetActivePackage(int index, bool isActive) {
    if (!InRange(index, playerPackageInstances.size()) ||
        !playerPackageInstances[static_cast<std::size_t>(index)])
        return;
    playerPackageInstances[static_cast<std::size_t>(index)]->gameObject()->SetActive(isActive);
}

void PlayerCharacterContainer::SetCurrentPlayer(int packageIndex) {
    if (!InRange(packageIndex, playerPackageInstances.size())) {
        engine::Log::Warning("Player Character Container: no package " + std::to_string(packageIndex));
        return;
    }
    // A bad index has already returned with the old klonder kept. An empty slot inside the team is
    // accepted, and leaves currentPlayer null.
    packageUsedIndex = packageIndex;
    PlayerPackage* package = playerPackageInstances[static_cast<std::size_t>(packageIndex)].get();
    currentPlayer = package ? package->player.get() : nullptr;
}

Player* PlayerCharacterContainer::GetPackagePlayer(int packageIndex) const {
    if (!InRange(packageIndex, playerPackageInstances.size())) return nullptr;
    const PlayerPackage* package = playerPackageInstances[static_cast<std::size_t>(packageIndex)].get();
    return package ? package->player.get() : nullptr;
}

void PlayerCharacterContainer::SetCameraTarget(Character* c) {
    // A null character is passed on as a null target, which is how RemoveCameraTarget lets go of
    // the camera.
    if (CameraBoundsController::instance)
        CameraBoundsController::instance->SetNewTarget(c ? c->transform() : nullptr);
}

void PlayerCharacterContainer::RemoveCameraTarget() {
    SetCameraTarget(nullptr);
}

void PlayerCharacterContainer::ResetStatics() {
    // Only the listeners are dropped; the instance is not touched here.
    OnPlayerInstantiated.Clear();
    OnTeamInstantiated.Clear();
}
