#include "core/helpers/CharacterZSorter.h"

#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"

void CharacterZSorter::Start() {
    // A static sprite sorts once, a frame later, when whatever placed it has finished.
    if (isStatic) Invoke("SetZSorting", engine::Time::deltaTime());
}

void CharacterZSorter::LateUpdate() {
    if (!isStatic) SetZSorting();
}

void CharacterZSorter::SetZSorting() {
    if (!baseTransform) return;
    engine::Vector3 local = transform()->localPosition();
    local.z = baseTransform->position().y * GlobalSettings::sortingScale() + zSortingOffset;
    transform()->SetLocalPosition(local);
}
