#pragma once
#include "combat/fighter/Character.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "player/PlayerAction.h"
#include "player/PlayerAnimationController.h"
#include "player/heroes/Crizy.h"
#include "player/heroes/Jesterbee.h"
#include "player/heroes/Mayor.h"
#include "player/heroes/TaongG.h"
#include "player/heroes/Tavrin.h"

// The hero kits' part of a klonder's build: which action and animation facade its character
// plays, and the devices its kit carries.
namespace hero_assembly {

// `assemble` is called with the hero's action and facade classes as its template arguments; a
// klonder without a kit of its own gets the common ones.
template <class Assemble>
FighterParts AssembleHero(Character::CharacterName name, Assemble&& assemble) {
    using Name = Character::CharacterName;
    switch (name) {
        case Name::TAVRIN:
            return assemble.template operator()<TavrinAction, TavrinAnimationController>();
        case Name::MAYOR:
            return assemble.template operator()<MayorAction, MayorAnimationController>();
        case Name::CHOWKAT:
            return assemble.template operator()<JesterbeeAction, JesterbeeAnimationController>();
        case Name::CRIZY:
            return assemble.template operator()<CrizyAction, CrizyAnimationController>();
        case Name::TAONG_G:
            return assemble.template operator()<TaongGAction, TaongGAnimationController>();
        default:
            return assemble.template operator()<PlayerAction, PlayerAnimationController>();
    }
}

// After the records are applied: the kit's clips, devices and effects (its "heroKit" record);
// nothing for a klonder without one.
void FitHeroKit(const FighterParts& parts, const FighterData& data);

}  // namespace hero_assembly
