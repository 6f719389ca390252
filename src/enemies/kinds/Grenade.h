#pragma once
#include <string>
#include <vector>

#include "combat/props/Item.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Ref.h"

// The grenadier's grenade: held, thrown (as a thrown object) or dropped, then armed. Its fuse clip
// calls ActivateAttack at the blast: every fighter in its trigger area of the listed tags takes
// the thrower's damage of that attack and is knocked up. Without an animator it is never armed.
class Grenade : public Item {
public:
    static constexpr const char* kTemplateName = "enemies/grenade";

    engine::Ref<Character> throwerCharacter;
    std::vector<engine::Ref<Character>> collidedCharacterList;
    BezeirCurve knockUpCurve;
    std::vector<std::string> hitTags;
    bool autoActive = false;

    // The fuse: the animator's "activate" trigger.
    void Activate();
    void ActivateAttack(const AttackHitValues* hitvalues);
    // The fuse clip's event: the attack named by its id.
    void ActivateAttackEvent(const std::string& hitValuesId);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(Grenade, Item, {"ActivateAttack", &Grenade::ActivateAttackEvent},
                     {"Activate", &Grenade::Activate})
};
