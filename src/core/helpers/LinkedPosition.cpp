/*
 * Copies the linked object's world position in either Update or FixedUpdate, as one flag selects,
 * never in both.
 */
#include "core/helpers/LinkedPosition.h"

void LinkedPosition::Follow() {
    if (!linkedObject) return;
    engine::Vector3 target = linkedObject->position();
    if (keepZ) target.z = transform()->position().z;
    transform()->SetPosition(target);
}

void LinkedPosition::Update() {
    if (!followInFixedUpdate) Follow();
}

void LinkedPosition::FixedUpdate() {
    if (followInFixedUpdate) Follow();
}
