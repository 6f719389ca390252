#pragma once
#include "engine/core/Component.h"

namespace app {

// Turns its object about z, and bobs it, so the demo shows motion frame to frame.
class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.0f;  // world units
    void Start() override;
    void Update() override;

private:
    float baseY_ = 0;
};

}  // namespace app
