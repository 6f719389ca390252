/*
 * Hands out the camera area in force: an area claims the shared slot when enabled, and a lookup
 * searches the scene again when the slot's holder is gone or inactive.
 */
#include "combat/bounds/CameraAreaBounds.h"

#include "engine/physics/BoxCollider2D.h"

engine::NewestInstance<CameraAreaBounds> CameraAreaBounds::activeAreaBounds;

void CameraAreaBounds::Awake() {
    if (!bounds) bounds = GetComponent<engine::BoxCollider2D>();
}

void CameraAreaBounds::OnEnable() {
    activeAreaBounds.Claim(this);
}

CameraAreaBounds* CameraAreaBounds::GetActiveAreaBounds() {
    CameraAreaBounds* active = activeAreaBounds.get();
    if (!active || !active->gameObject()->activeInHierarchy()) {
        active = FindObjectOfType<CameraAreaBounds>();
        activeAreaBounds = active;
    }
    return active;
}
