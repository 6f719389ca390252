/*
 * Runs an arm's throw as a cycle driven by Update. Expand resets the length and switches the arm
 * on; each frame then changes length by speed times the frame time, stretches the chain, places
 * the fist and calls CheckHit. The ends of the travel call OnMaxLength, which here goes straight
 * to Contract, and OnMinLength, which switches the object off. Subclasses override these hooks to
 * strike, catch or wait.
 */
#include "combat/arms/Grapple.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

void Grapple::Update() {
    if (!isActive) return;
    const float step = speed * engine::Time::deltaTime();
    if (isExpanding) {
        // Reached when an override of OnMaxLength puts off the Contract: the arm stands at full
        // reach, still checks for hits each frame, and does not call OnMaxLength again.
        if (length >= maxLength) {
            CheckHit();
            return;
        }
        // With length 4.9, a step of 0.2 and maxLength 5, the clamp gives exactly 5, so the end is
        // met in this same frame.
        length = std::clamp(length + step, minLength, maxLength);
        if (length >= maxLength) OnMaxLength();
    } else {
        if (length <= minLength) {
            CheckHit();
            return;
        }
        length = std::clamp(length - step, minLength, maxLength);
        if (length <= minLength) OnMinLength();
    }
    // Comes before CheckHit, so that a query or a drag uses the fist's position of this frame.
    SetArrowLength();
    // An arm back at its shortest is done: its checks would take hold of what it just let go.
    if (isActive) CheckHit();
}

void Grapple::SetArrowLength() {
    if (engine::SpriteRenderer* c = chain.get()) {
        engine::Vector3 scale = c->transform()->localScale();
        // Length 2 on a base of 0.5 gives scale 4.
        scale.x = chainBaseLength != 0.0f ? length / chainBaseLength : 0.0f;
        c->transform()->SetLocalScale(scale);
    }
    if (engine::Transform* fist = hookTransform.get()) fist->SetLocalPosition({length, 0.0f, 0.0f});
}

void Grapple::SetArrowDirection(engine::Vector2 point) {
    transform()->SetEulerAngles({0.0f, 0.0f, std::atan2(point.y, point.x) * engine::Mathf::Rad2Deg});
}

void Grapple::Expand(float angle, float expandSpeed) {
    const float rad = angle * engine::Mathf::Deg2Rad;
    const engine::Vector2 direction{std::cos(rad), std::sin(rad)};
    engine::Log::Info("angle " + std::to_string(angle) + " : " + std::to_string(direction.x) + "," +
                      std::to_string(direction.y));
    // A virtual call: a subclass's override of the direction form runs for angles too.
    Expand(direction, expandSpeed);
}

void Grapple::Expand(engine::Vector2 direction, float expandSpeed) {
    isExpanding = true;
    isActive = true;
    targetPoint = direction;
    length = minLength;
    speed = expandSpeed;
    SetArrowDirection(direction);
    gameObject()->SetActive(true);
}

void Grapple::Expand(float expandSpeed) {
    isExpanding = true;
    isActive = true;
    length = minLength;
    speed = expandSpeed;
    gameObject()->SetActive(true);
}

void Grapple::Contract(float contractSpeed) {
    speed = contractSpeed;
    isExpanding = false;
    isActive = true;
}

void Grapple::OnMaxLength() {
    Contract(speed);
}

void Grapple::OnMinLength() {
    isActive = false;
    gameObject()->SetActive(false);
}

bool Grapple::OwnerFacesLeft() const {
    const Character* owner = GetComponentInParent<Character>();
    return owner && owner->isFlipped;
}

std::span<HitBox*> Grapple::QueryFist(CharacterAction* owner, const AttackHitValues* values,
                                      const std::vector<std::string>& tags,
                                      std::vector<engine::Collider2D*>& colliders,
                                      std::vector<HitBox*>& slots) {
    if (colliders.size() != HitBox::kBufferSize) colliders.assign(HitBox::kBufferSize, nullptr);
    if (slots.size() != HitBox::kBufferSize) slots.assign(HitBox::kBufferSize, nullptr);
    if (!values || !hookTransform) return {};
    Character* self = owner ? owner->character() : nullptr;
    const HitBox::HitOption option(values, engine::Vector2::zero(),
                                   values->GetWorldOrigin(hookTransform->position(), OwnerFacesLeft()), self,
                                   true, false);
    HitBox::GetHitBoxesNonAlloc(colliders, slots, option, tags);
    // This is the whole buffer, not just the hits, so callers must skip null slots. The span views
    // the caller's vector and is valid until that is resized.
    return slots;
}
