/*
 * Plays a shape's behaviours as a chain of routines: Start launches the first, and each timed one
 * launches its successor when its time is up, until the index passes the end and the object is
 * destroyed. The list must therefore be filled before Start. Behaviours speak of wanted sizes,
 * which the virtual SetSize turns into scales, so the arrow can lay out its parts differently
 * under the same routine.
 */
#include "enemies/boss/Indicator.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void Indicator::Start() {
    currentIndex = 0;
    RunCurrentBehaviour();
}

Indicator::Behaviour Indicator::GetCurrentBehaviour() const {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(behaviours.size()))
        return behaviours[static_cast<std::size_t>(currentIndex)];
    return {};
}

void Indicator::RunCurrentBehaviour() {
    // An empty list ends here too: the shape is destroyed as soon as it starts.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(behaviours.size())) {
        engine::Object::Destroy(gameObject());
        return;
    }
    running_ = StartRoutine(IERunBehaviour(behaviours[static_cast<std::size_t>(currentIndex)]));
}

void Indicator::NextBehaviour() {
    ++currentIndex;
    RunCurrentBehaviour();
}

// The behaviour is taken by value because the routine outlives the call; a reference into the list
// could dangle once the routine has been suspended.
engine::Routine Indicator::IERunBehaviour(Behaviour behaviour) {
    float remaining = behaviour.timed ? behaviour.duration : 0.0f;
    float elapsed = 0.0f;
    SetSize(behaviour.startSize);
    if (behaviour.setsRotation) SetRotation(behaviour, behaviour.startRotation);
    if (behaviour.type == Behaviour::Type::MOVING)
        transform()->SetPosition(behaviour.moveBehaviour.startPoint.GetPosition(
            referenceTransform.get(), transform()->position(), caster.get()));
    // Size, rotation and start position are set before the wait, so the shape stands in its
    // opening pose during the delay. The delay does not count towards the duration.
    co_await engine::WaitForSeconds(behaviour.delay);
    while (true) {
        co_await engine::NextFrame();
        // Tested before the step, so a duration of 0 ends on the first frame after the delay
        // without a step. The successor runs in its own routine, hence the return.
        if (behaviour.timed && remaining <= 0.0f) {
            NextBehaviour();
            co_return;
        }
        // The other types have no step and hold their opening pose until their time is up.
        if (behaviour.type == Behaviour::Type::SIZED)
            RunSizedBehaviour(behaviour, elapsed);
        else if (behaviour.type == Behaviour::Type::MOVING)
            RunMovingBehaviour(behaviour, elapsed);
        remaining -= engine::Time::deltaTime();
        elapsed += engine::Time::deltaTime();
    }
}

void Indicator::RunSizedBehaviour(const Behaviour& behaviour, float duration) {
    // Growing from 1 to 3 over 2 s, at 0.5 s t is 0.25 and the size 1.5. Without a sizing duration
    // t is 1 and the end size applies at once.
    const float t =
        behaviour.sizingDuration > 0.0f ? std::clamp(duration / behaviour.sizingDuration, 0.0f, 1.0f) : 1.0f;
    SetSize(behaviour.startSize + (behaviour.endSize - behaviour.startSize) * t);
}

void Indicator::RunMovingBehaviour(const Behaviour& behaviour, float /*duration*/) {
    const engine::Vector3 here = transform()->position();
    // Resolved anew each frame, so a moving target is followed. A point that cannot be resolved
    // gives back the current position and the shape stays put.
    const engine::Vector3 end =
        behaviour.moveBehaviour.endPoint.GetPosition(referenceTransform.get(), here, caster.get());
    const engine::Vector3 d = end - here;
    const float step = behaviour.moveBehaviour.moveSpeed * engine::Time::deltaTime();
    const float distance = d.magnitude();
    // Landing on the end when it is within one step prevents overshooting, and the zero test keeps
    // the division defined. At speed 4 and 0.1 s the step is 0.4, a fifth of a distance of 2.
    transform()->SetPosition(distance <= step || distance == 0.0f ? end : here + d * (step / distance));
}

void Indicator::SetSize(engine::Vector2 newSize) {
    // A wanted width of 3 on a shape 1.5 wide gives scale 2; an unscaled size of 0 gives scale 0
    // instead of a division by zero.
    const float x = unscaledSize.x != 0.0f ? newSize.x / unscaledSize.x : 0.0f;
    const float y = unscaledSize.y != 0.0f ? newSize.y / unscaledSize.y : 0.0f;
    transform()->SetLocalScale({x, y, 1.0f});
}

void Indicator::SetRotation(const Behaviour& /*behaviour*/, engine::Vector3 v3Rotation) {
    transform()->SetEulerAngles(v3Rotation);
}

// --- Arrow ----------------------------------------------------------------------------------------

void ArrowIndicator::SetSize(engine::Vector2 newSize) {
    // The head is scaled evenly to the wanted height and the tail gets the length left over. For 2
    // by 0.6 with a 0.3 by 0.3 head, s is 2, the head 0.6 wide and the tail 1.4 long. The inner
    // max keeps the upper bound from falling below minTailRatio, which std::clamp requires.
    const float s = unscaledHeadSize.y != 0.0f ? newSize.y / unscaledHeadSize.y : 0.0f;
    const float w = unscaledHeadSize.x * s;
    length = std::clamp(newSize.x, minTailRatio, std::max(newSize.x - w, minTailRatio));
    if (engine::Transform* head = headTransform.get()) {
        head->SetLocalScale({s, s, s});
        head->SetLocalPosition({length, 0.0f, 0.0f});
    }
    if (engine::SpriteRenderer* tail = tailBodyRenderer.get()) tail->SetSize({length, newSize.y});
}

void ArrowIndicator::SetRotation(const Behaviour& behaviour, engine::Vector3 v3Rotation) {
    // Mirrors the angle left to right: 30 degrees becomes 150.
    if (behaviour.isRotationFacingRelevant && caster && caster->isFlipped)
        v3Rotation.z = 180.0f - v3Rotation.z;
    Indicator::SetRotation(behaviour, v3Rotation);
}

void ArrowIndicator::SetDirection(engine::Vector3 direction) {
    // Converts radians to degrees, so direction (0, 1) gives 90.
    SetDirection(std::atan2(direction.y, direction.x) * 57.295776f);
}

void ArrowIndicator::SetDirection(float zRotation) {
    transform()->SetEulerAngles({0.0f, 0.0f, zRotation});
}
