/*
 * Flies a sprite child up and then down while the object itself waits on the ground point, so its
 * trigger covers the landing area during the fall. Update raises the sprite past the top of the
 * view, calls Land to shift everything over the target spot, then lowers it. The trigger callbacks
 * gather hit boxes until canHit turns true, and after that an entering one is struck at once.
 * canHit and isLanded are only ever set to true here, so one component makes one flight.
 */
#include "combat/projectiles/VerticalProjectile.h"

#include <algorithm>

#include "combat/bounds/CameraAreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

// Only stores the points. Launch and Land read them when they run, so the launch point must be set
// before Launch, while the landing point may still change during the rise.
void VerticalProjectile::SetPositions(engine::Vector2 launchPos, engine::Vector2 landPos) {
    launchingPosition = launchPos;
    landingPosition = landPos;
}

void VerticalProjectile::RecordFiredDamage() {
    damage_.RecordFired(sourceCharacter.get(), attackHitValues);
}

HitBox::HitProperties VerticalProjectile::GetHitProperties() {
    return damage_.HitProperties(sourceCharacter.get(), attackHitValues, transform());
}

void VerticalProjectile::Start() {
    RecordFiredDamage();
    if (CameraAreaBounds* area = CameraAreaBounds::GetActiveAreaBounds(); area && area->bounds)
        maxY = area->bounds->bounds().max().y;
    if (launchOnStart)
        Launch();
    else
        Land();
}

void VerticalProjectile::Launch() {
    if (animator) animator->SetBool("is launching", true);
    isLaunching = true;
    transform()->SetPosition({launchingPosition.x, launchingPosition.y, transform()->position().z});
    if (bulletSpriteTransform) bulletSpriteTransform->SetLocalPosition({0.0f, yLaunchOffset, 0.0f});
    onShiftToLaunchingMode.Invoke();
}

void VerticalProjectile::Land() {
    transform()->SetPosition({landingPosition.x, landingPosition.y, transform()->position().z});
    if (bulletSpriteTransform) {
        // Centring the sprite on the object just moved gives it the spot's x; then only its world
        // height changes. With maxY 6 and maxYVanishingOffset 1 the fall starts at world y 7.
        bulletSpriteTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        engine::Vector3 p = bulletSpriteTransform->position();
        p.y = maxY + maxYVanishingOffset;  // above the view, over the spot
        bulletSpriteTransform->SetPosition(p);
    }
    onShiftToLandingMode.Invoke();
}

void VerticalProjectile::Update() {
    if (!bulletSpriteTransform || isLanded) return;
    const float step = speed * engine::Time::deltaTime();
    engine::Transform* sprite = bulletSpriteTransform.get();
    if (isLaunching) {
        sprite->SetLocalPosition(sprite->localPosition() + engine::Vector3(0.0f, step, 0.0f));
        // The rise is judged by world height, as maxY is a world value, while the fall below uses
        // the local height over the landing spot.
        if (sprite->position().y >= maxY + maxYVanishingOffset) {
            if (animator) animator->SetBool("is launching", false);
            isLaunching = false;
            Land();
        }
        return;
    }
    sprite->SetLocalPosition(sprite->localPosition() - engine::Vector3(0.0f, step, 0.0f));
    const float y = sprite->localPosition().y;
    // Tested before landing, so a long frame that passes both heights still strikes before the
    // object is destroyed. At speed 5, heights of 1 and 0 lie 0.2 seconds apart.
    if (!canHit && y <= canHitHeight) OnCanHitHeightReached();
    if (y <= landOffset) {
        isLanded = true;
        sprite->SetLocalPosition({0.0f, landOffset, 0.0f});
        onLandActions.Invoke();
        if (destroyOnLand) Destroy(gameObject());
    }
}

void VerticalProjectile::OnCanHitHeightReached() {
    // Set before any hit, so that Update can't call this again and later arrivals go straight to
    // TryHit.
    canHit = true;
    // Copied first: a hit may change the list (a target dying leaves the area).
    const std::vector<engine::Ref<HitBox>> inArea = collidedHitboxes;
    for (const auto& target : inArea)
        if (target) TryHit(target.get());
}

void VerticalProjectile::TryHit(HitBox* hitBox) {
    // A shell neither deals damage nor ends itself here, and its onHitActions stay silent.
    if (isShell || !hitBox) return;
    hitBox->ReceiveDamage(GetHitProperties());
    onHitActions.Invoke();
    // Destruction waits for the frame's end, so every target tried this frame is hit.
    if (destroyOnHit) Destroy(gameObject());
}

namespace {
HitBox* TaggedHitBox(engine::Collider2D* other, const std::vector<std::string>& tags) {
    HitBox* hitBox = other ? HitBox::OfCollider(other) : nullptr;
    if (!hitBox) return nullptr;
    // The tag compared is that of the hit box's object, not the collider's; an empty tag list
    // matches nothing.
    if (std::find(tags.begin(), tags.end(), hitBox->gameObject()->tag()) == tags.end()) return nullptr;
    return hitBox;
}
}  // namespace

void VerticalProjectile::OnTriggerEnter2D(engine::Collider2D* other) {
    HitBox* hitBox = TaggedHitBox(other, hitTags);
    if (!hitBox) return;
    if (canHit) {
        TryHit(hitBox);
        return;
    }
    // Several colliders can lead to the same hit box; listing it once keeps it from being struck
    // twice when the missile comes down.
    const bool known = std::any_of(collidedHitboxes.begin(), collidedHitboxes.end(),
                                   [hitBox](const engine::Ref<HitBox>& h) { return h.get() == hitBox; });
    if (!known) collidedHitboxes.emplace_back(hitBox);
}

void VerticalProjectile::OnTriggerExit2D(engine::Collider2D* other) {
    // The list has served its purpose once hits are open, so leaving no longer matters.
    if (canHit) return;
    HitBox* hitBox = TaggedHitBox(other, hitTags);
    if (!hitBox) return;
    std::erase_if(collidedHitboxes,
                  [hitBox](const engine::Ref<HitBox>& h) { return !h || h.get() == hitBox; });
}
