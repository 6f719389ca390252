#pragma once
#include <string>
#include <vector>

#include "combat/hits/HitBox.h"
#include "combat/projectiles/ProjectileDamage.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class AttackHitValues;
class Character;

// A missile that rises off the top of the view and falls onto a marked spot. The object's
// trigger marks the landing area; whatever stands in it when the missile reaches canHitHeight
// is hit (all of it in that frame, even with destroyOnHit: destruction waits for the frame's end).
class VerticalProjectile : public engine::Component {
public:
    engine::Ref<Character> sourceCharacter;
    bool destroyOnHit = true;
    bool destroyOnLand = true;
    engine::Event<> onShiftToLandingMode;
    engine::Event<> onShiftToLaunchingMode;
    engine::Event<> onHitActions;
    engine::Event<> onLandActions;
    float speed = 5.0f;
    float yLaunchOffset = 0.6f;
    const AttackHitValues* attackHitValues = nullptr;
    std::vector<std::string> hitTags;
    bool isShell = false;
    const AttackHitValues* shellAttackHitValues = nullptr;  // not read
    engine::Ref<engine::Transform> bulletSpriteTransform;   // the visible missile, a child
    engine::Ref<engine::Animator> animator;
    float maxYVanishingOffset = 1.0f;
    float canHitHeight = 1.0f;
    float landOffset = 0.0f;
    bool launchOnStart = true;
    float maxY = 0.0f;  // top of the view
    engine::Vector2 launchingPosition;
    engine::Vector2 landingPosition;
    bool isLaunching = true;
    bool isLanded = false;
    bool canHit = false;
    std::vector<engine::Ref<HitBox>> collidedHitboxes;  // inside the landing area

    void SetPositions(engine::Vector2 launchPos, engine::Vector2 landPos);
    void OnCanHitHeightReached();
    void Launch();
    void Land();
    void TryHit(HitBox* hitBox);

    // The hit for a target now: the source's damage at this moment, or the damage taken when the
    // shot was fired when the source has been destroyed since.
    HitBox::HitProperties GetHitProperties();
    // Called at start; a firer that sets the source later may call it again.
    void RecordFiredDamage();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(VerticalProjectile, engine::Component,
                     {"OnCanHitHeightReached", &VerticalProjectile::OnCanHitHeightReached})

private:
    ProjectileDamage damage_;
};
