/*
 * Runs a beam through two phases told apart by isGrowing. StartBeam resets length, timer and
 * facing, and Update then calls Grow until timeToLive runs out; EndBeam flips the flag and ends
 * the caster's special, after which Update calls Retract until the length is used up and the
 * object is switched off. The length is read back from beamSprite's width, so growth, retraction
 * and the damage area stay in step, and a beam without a sprite counts as length 0.
 */
#include "combat/devices/BloodBurst.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void BloodBurst::Awake() {
    collider2DNonAlloc.assign(HitBox::kBufferSize, nullptr);
}

float BloodBurst::Length() const {
    return beamSprite ? beamSprite->size().x : 0.0f;
}

void BloodBurst::SetLength(float length) {
    if (!beamSprite) return;
    beamSprite->SetSize({length, beamSprite->size().y});
}

void BloodBurst::StartBeam(engine::Vector3 startPosition, Direction2D direction) {
    beamDirection = direction == Direction2D::LEFT ? Direction2D::LEFT : Direction2D::RIGHT;
    isGrowing = true;
    transform()->SetPosition(startPosition);
    SetLength(0.0f);
    timeToLive = duration;
    // Mirroring the root turns its child sprite as well, so Grow can lengthen the body along
    // positive x for both directions.
    transform()->SetLocalScale({IsBeamFlipped() ? -1.0f : 1.0f, 1.0f, 1.0f});
    if (beamRing) beamRing->gameObject()->SetActive(true);
    gameObject()->SetActive(true);
}

void BloodBurst::EndBeam() {
    // Keeps a call made while the beam is already retracting from ending the caster's special a
    // second time.
    if (!isGrowing) return;
    isGrowing = false;
    if (beamRing) beamRing->gameObject()->SetActive(false);
    if (Character* caster = casterCharacter.get(); caster && caster->action) caster->action->EndSpecial();
}

void BloodBurst::Update() {
    const float dt = engine::Time::deltaTime();
    if (isGrowing)
        Grow(dt);
    else
        Retract(dt);
}

void BloodBurst::Grow(float dt) {
    if (beamHead && beamSprite) {
        // The head sits at the body's right end, start plus length, which relies on the sprite's
        // pivot being on its left edge. Its own depth is kept.
        const engine::Vector3 body = beamSprite->transform()->localPosition();
        const float depth = beamHead->localPosition().z;
        beamHead->SetLocalPosition({body.x + Length(), body.y, depth});
    }
    if (beamRing) beamRing->SetLocalPosition(ringInitialOffset);
    if (beamSprite) {
        // With the default limits of 20 and 5, the body may grow to 25; the first width beyond
        // that snaps back to 20.
        engine::Vector2 size = beamSprite->size() + beamGrowth * dt;
        // Pulses rather than reaching across the whole stage.
        if (size.x > maxXLenght + resetXLength) size.x = maxXLenght;
        beamSprite->SetSize(size);
    }
    timeToLive -= dt;
    if (timeToLive <= 0.0f) EndBeam();
}

void BloodBurst::Retract(float dt) {
    // The origin follows the head, so the body shrinks toward it.
    const float step = beamGrowth.x * dt * (IsBeamFlipped() ? -1.0f : 1.0f);
    transform()->SetPosition(transform()->position() + engine::Vector3{step, 0.0f, 0.0f});
    if (beamSprite) beamSprite->SetSize(beamSprite->size() - beamGrowth * dt);
    if (Length() <= 0.0f) {
        gameObject()->SetActive(false);
        if (destroyOnDisable) Destroy(gameObject());
    }
}

void BloodBurst::DetectCollision() {
    if (!gameObject()->activeInHierarchy()) return;
    Character* caster = casterCharacter.get();
    CharacterAction* action = caster ? caster->action.get() : nullptr;
    if (!action) return;
    const float length = Length();
    attackHitValues.attackHitSize = {length, attackHitValues.attackHitSize.y};
    // Half the length centres the damage area on the body: a beam 12 long gets a width of 12 and
    // an offset of 6.
    attackHitValues.rightFacingOffset = length * 0.5f;
    const engine::Vector3 origin = attackHitValues.GetWorldOrigin(transform()->position(), IsBeamFlipped());
    const HitBox::HitOption option(&attackHitValues, engine::Vector2::zero(), origin, caster, false, false);
    // The query below writes into the caster's buffers, so they have to exist before it runs.
    if (!action->HasNonAllocProperties()) action->InitializeNonAllocProperties();
    HitBox::GetHitBoxesNonAlloc(action->collider2DNonAlloc, action->hitBoxesNonAlloc, option);
    action->HitTargets(action->hitBoxesNonAlloc, &attackHitValues,
                       action->GetHitProperties(&attackHitValues));
}
