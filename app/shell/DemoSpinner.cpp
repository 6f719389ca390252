/*
 * Start records the resting height and Update works out each bob from it, so the height cannot
 * drift, while the turn adds up by frame time.
 */
#include "shell/DemoSpinner.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void DemoSpinner::Start() {
    baseY_ = transform()->localPosition().y;
}

void DemoSpinner::Update() {
    transform()->Rotate(degreesPerSecond * engine::Time::deltaTime());
    if (bobHeight != 0) {
        engine::Vector3 p = transform()->localPosition();
        p.y = baseY_ + bobHeight * std::sin(engine::Time::time() * 3.0f);
        transform()->SetLocalPosition(p);
    }
}

}  // namespace app
