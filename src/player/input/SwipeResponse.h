#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
struct TouchRecord;

// A flick's arrow from where the finger came down to where it lifted, never shorter than
// minSwipeLength (a flick with no length points right); its shaft is the length less
// lengthDeduction, its head at the far end.
class SwipeResponse : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> body;  // drawn sliced, so that its width can be set
    engine::Ref<engine::Transform> head;
    engine::Vector2 offset;  // added to both ends
    float minSwipeLength = 1.0f;
    float lengthDeduction = 0.4f;

    // Nothing without a main camera.
    void Show(const TouchRecord& record);
    void SetRotation(float zRotation);
    // The shaft's width: max(length − lengthDeduction, 0); its height stays.
    void ScaleBody(float length);
};
