#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The charger's aiming arrow: a tail stretched toward the target and a head at its end. The
// tail is the asked length less the head, never shorter than tailBaseLength.
class ChargeDirectionArrow : public engine::Component {
public:
    static constexpr const char* kTemplateName = "enemies/charge_arrow";

    engine::Ref<engine::SpriteRenderer> tailBodyRenderer;  // drawn sliced, so its width can be set
    engine::Ref<engine::Transform> headTransform;
    float tailBaseLength = 0.1f;
    float headLenght = 0.5f;
    float length = 0.0f;

    void SetArrow(engine::Vector2 direction, float setLength);
    // Rotation about z = the direction's angle.
    void SetArrowDirection(engine::Vector2 direction);
    void SetArrowLength(float setLength);

    // The built-in arrow (a tail and a head of placeholder sprites) as kTemplateName.
    static void RegisterTemplate();
    static engine::GameObject* Build();
};
