/*
 * Deactivates or destroys the object that carries the component.
 */
#include "ui/widgets/Disabler.h"

#include "engine/core/GameObject.h"

void Disabler::Disable() {
    gameObject()->SetActive(false);
}

void Disabler::DestroySelf() {
    engine::Object::Destroy(gameObject());
}
