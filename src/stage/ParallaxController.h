#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

// Moves decorative layers with the view: each layer sits at intensity x (view - controller)
// + offset, per axis (its y kept when keepY).
class ParallaxController : public engine::Component {
public:
    struct ParallaxObject {
        engine::Vector2 intensity;
        engine::Vector2 offset;
        engine::Ref<engine::Transform> transform;
        bool keepY = false;
        void Move(engine::Vector3 ref) const;
    };

    engine::Ref<engine::Transform> referenceView;
    std::vector<ParallaxObject> objects;
    bool isActive = true;

    void LateUpdate() override;
};
