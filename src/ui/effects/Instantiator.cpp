/*
 * Copies a given object under the original's parent and switches the copy on, so an inactive
 * original can serve as the source; the second method also places the copy at this component.
 */
#include "ui/effects/Instantiator.h"

engine::GameObject* Instantiator::InstantiateTarget(engine::GameObject* object) {
    if (!object) return nullptr;
    engine::GameObject* copy = Instantiate(object, object->transform()->parent(), false);
    if (copy) copy->SetActive(true);
    return copy;
}

engine::GameObject* Instantiator::InstantiateTargetParented(engine::GameObject* object) {
    if (!object) return nullptr;
    engine::GameObject* copy = Instantiate(object, transform()->position(), engine::Quaternion::identity(),
                                           object->transform()->parent());
    if (copy) copy->SetActive(true);
    return copy;
}
