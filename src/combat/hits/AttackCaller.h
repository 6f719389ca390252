#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AttackHitValues;
class CharacterAction;

// Runs an attack's hit query from its own object (a weapon, a projectile anchor) when an
// animation calls it; the hits are reported to the owning fighter's action.
class AttackCaller : public engine::Component {
public:
    const AttackHitValues* hitValues = nullptr;
    engine::Ref<CharacterAction> characterAction;
    std::vector<std::string> hitTags;  // an empty list hits nothing
    bool hitsSelf = false;

    void CallAttack();
    void ShakeCamera();

    KLONDERS_METHODS(AttackCaller, engine::Component, {"CallAttack", &AttackCaller::CallAttack},
                     {"ShakeCamera", &AttackCaller::ShakeCamera})
};
