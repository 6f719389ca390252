#pragma once
#include <vector>

#include "combat/feedback/DamageTextType.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "ui/effects/PooledObject.h"

namespace engine {
class TextMesh;
}

// One floating damage number, pooled. Its animation ends by calling DestroyObject.
class DamageText : public PooledObject {
public:
    std::vector<engine::Color> colors;  // by DamageTextType
    engine::Ref<engine::TextMesh> textMesh;
    engine::Vector2 positionRandom{0.3f, 0.2f};

    // A number from the manager at position plus a random offset; logged and skipped when none
    // can be had.
    static void ShowDamage(int damage, engine::Vector3 position, DamageTextType type);
    // The text takes the colour listed for the type (unchanged when none is listed).
    void SetColorByType(DamageTextType type);

    void Release() override;
    void DestroyObject();

    KLONDERS_METHODS(DamageText, PooledObject, {"DestroyObject", &DamageText::DestroyObject})
};
