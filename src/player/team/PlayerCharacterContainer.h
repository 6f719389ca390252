#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "player/UnlockablePlayerMoves.h"

class Character;
class CharacterSelectData;
class Player;
class PlayerPackage;

// The battle team of one stage: one package per klonder taken into the stage (a slot may be
// empty), one of them active.
class PlayerCharacterContainer : public engine::Component {
public:
    // One klonder to take into the stage; no package leaves its slot empty.
    struct TeamMember {
        TeamMember(const PlayerPackage* package = nullptr, int level = 1,
                   std::optional<UnlockablePlayerMoves> unlockableMoves = std::nullopt)
            : package(package), level(level), unlockableMoves(std::move(unlockableMoves)) {}

        const PlayerPackage* package = nullptr;  // the template to copy
        int level = 1;                           // the klonder's saved level
        // The roster's moves for the klonder; none keeps the template's.
        std::optional<UnlockablePlayerMoves> unlockableMoves;
        // The roster record the fighter stands for (its portraits and name); none outside the roster.
        CharacterSelectData* data = nullptr;
    };

    static inline engine::NewestInstance<PlayerCharacterContainer> instance;
    // Raised once for each klonder created.
    static inline engine::Event<Player*> OnPlayerInstantiated;
    // Raised once the whole team is built and its lead chosen, after every OnPlayerInstantiated.
    static inline engine::Event<PlayerCharacterContainer*> OnTeamInstantiated;

    engine::Ref<Player> currentPlayer;
    // The klonder in play, or none without a team.
    static Player* Current() { return instance ? instance->currentPlayer.get() : nullptr; }
    std::vector<engine::Ref<PlayerPackage>> playerPackageInstances;
    int packageUsedIndex = 0;
    float lerpTimer = 0;

    // The last one created wins.
    void Awake() override;
    void OnDestroy() override;

    // Builds the team from `team` (the stage's TeamBuilder makes it from the klonders chosen for
    // the stage), creating the container when there is none. The first slot
    // holding a klonder becomes active; with none an error is logged and no team is built.
    static void InstantiatePackages(const std::vector<TeamMember>& team);

    // Lowest slot, other than the active one, whose klonder is alive; -1 when none.
    int GetSwappablePackageIndex() const;
    // Lowest slot, other than the active one, whose klonder is dead; packageUsedIndex when none.
    int GetDeadPlayerIndex() const;
    void DisableDeadPlayer();
    void SetActivePackage(int index, bool isActive);
    void SetCurrentPlayer(int packageIndex);
    // None when the index is outside the team or the slot is empty.
    Player* GetPackagePlayer(int packageIndex) const;
    void SetCameraTarget(Character* c);
    void RemoveCameraTarget();

    // Clears the static team events (the data wipe).
    static void ResetStatics();
};
