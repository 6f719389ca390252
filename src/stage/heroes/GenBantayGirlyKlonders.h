#pragma once
#include "combat/fighter/FighterParts.h"

struct FighterData;

// What the dog general's and the girl's klonder templates add once their parts are assembled
// (of their own classes, GenBantay* and Girly*): his rage body beside the normal one, and her cat
// skills, from their kit records (data/combat/player_fighters.json). A missing kit record is
// logged; the klonder then fights without its special's pieces.
namespace GenBantayGirlyKlonders {

void CompleteGenBantay(const FighterParts& f, const FighterData& data);
void CompleteGirly(const FighterParts& f, const FighterData& data);

}  // namespace GenBantayGirlyKlonders
