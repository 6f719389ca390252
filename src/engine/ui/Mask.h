#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips its children to its rect, for drawing and for pointers (a point outside the rect reaches
// nothing inside). Its own graphic is drawn only with showMaskGraphic; it still catches pointers.
// Clipping is by the rect's screen-aligned bounds (no sprite-shaped masks).
class Mask : public Component {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on);
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
