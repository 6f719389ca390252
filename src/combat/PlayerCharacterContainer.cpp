/*
 * Remembers by index which player package is in use, and stores itself in instance on Awake.
 * SetCurrentPlayer writes the index without a range check.
 */
#include "combat/PlayerCharacterContainer.h"

#include "combat/PlayerPackage.h"

void PlayerCharacterContainer::Awake() { instance = this; }
void PlayerCharacterContainer::OnDestroy() {}
void PlayerCharacterContainer::InstantiatePackages() {}
void PlayerCharacterContainer::InstantiatePackages(const std::vector<TeamMember>&) {}
int PlayerCharacterContainer::GetSwappablePackageIndex() const { return -1; }
// The dead player is taken to be the one in use, so read this before SetCurrentPlayer moves on to
// another package.
int PlayerCharacterContainer::GetDeadPlayerIndex() const { return packageUsedIndex; }
void PlayerCharacterContainer::DisableDeadPlayer() {}
void PlayerCharacterContainer::SetActivePackage(int, bool) {}
void PlayerCharacterContainer::SetCurrentPlayer(int packageIndex) { packageUsedIndex = packageIndex; }
Player* PlayerCharacterContainer::GetPackagePlayer(int) const { return nullptr; }
void PlayerCharacterContainer::SetCameraTarget(Character*) {}
void PlayerCharacterContainer::RemoveCameraTarget() {}
void PlayerCharacterContainer::ResetStatics() { OnPlayerInstantiated.Clear(); }
