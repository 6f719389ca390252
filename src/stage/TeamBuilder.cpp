/*
 * Turns the selected roster records into team members and hands them to PlayerCharacterContainer,
 * which sets up the team from them. Fighter templates are built on demand and shared through a
 * list that lives for one call. They are destroyed after the hand-over, so the container must be
 * done with them when its call returns.
 */
#include "stage/TeamBuilder.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "stage/FighterBuilder.h"

namespace {

// Searches by fighter pointer, so two records with the same fighter share a template. A null build
// result is stored too, which keeps a fighter that failed from being built again.
const PlayerPackage* TemplateOf(const FighterData* fighter,
                                std::vector<std::pair<const FighterData*, PlayerPackage*>>& templates) {
    if (!fighter) return nullptr;
    for (const auto& [known, package] : templates)
        if (known == fighter) return package;
    PlayerPackage* package = FighterBuilder::BuildKlonderTemplate(*fighter);
    templates.emplace_back(fighter, package);
    return package;
}

}  // namespace

void TeamBuilder::InstantiatePackages() {
    using TeamMember = PlayerCharacterContainer::TeamMember;
    std::vector<TeamMember> team;
    // One template per fighter, dropped once the team has its copies.
    std::vector<std::pair<const FighterData*, PlayerPackage*>> templates;
    GameManager* manager = GameManager::instance.get();
    if (manager) {
        for (CharacterSelectData* selected : manager->selectedCharactersData) {
            TeamMember member;
            if (selected) {
                member.package = TemplateOf(selected->package, templates);
                member.level = selected->data.currentLevel;
                member.data = selected;
                // A roster record listing no moves leaves the template's.
                if (!selected->unlockableMoves.movesData.empty())
                    member.unlockableMoves = selected->unlockableMoves;
                if (!member.package)
                    engine::Log::Error("Player Character Container: no package for " +
                                       selected->data.characterName);
            }
            // Pushed even when the record or its package is null, so a member's position in the
            // team matches its position in the selection.
            team.push_back(member);
        }
    }
    PlayerCharacterContainer::InstantiatePackages(team);
    for (const auto& [fighter, package] : templates)
        if (package) engine::Object::Destroy(package->gameObject());
}
