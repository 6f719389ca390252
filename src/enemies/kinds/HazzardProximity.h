#pragma once
#include <string>
#include <vector>

#include "combat/props/StageHazzard.h"
#include "engine/core/Templates.h"

// The proximity mine: a stage hazard its detonator sets off once; its "explode" clip makes the
// explosion (CreateExplosion) and hits those inside (HitTargets).
class HazzardProximity : public StageHazzard {
public:
    static constexpr const char* kTemplateName = "enemies/proximity_mine";

    bool isTriggered = false;
    engine::Template explosionObject;

    // On, and the first time only, the "explode" trigger.
    void Activate();
    void CreateExplosion();
    // The end of the "explode" clip: the spent mine is switched off.
    void DisableRootTransform();

    // A mine (hazard trigger, detonator area, placeholder sprite, its clips) as kTemplateName.
    static void RegisterTemplate();

    KLONDERS_METHODS(HazzardProximity, StageHazzard, {"CreateExplosion", &HazzardProximity::CreateExplosion},
                     {"DisableRootTransform", &HazzardProximity::DisableRootTransform})
};

// The trigger area around a mine: a fighter of a listed tag that enters it sets the mine off,
// unless it is in the air and the detonator ignores airborne fighters.
class HazzardProximityDetonator : public engine::Component {
public:
    engine::Ref<HazzardProximity> hazzardProximity;
    std::vector<std::string> hitTags;
    bool hitsAirborne = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
