#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Copies another rect's width and/or height onto its own rect, late in every frame.
class ReferenceRectSizeController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> reference;
    bool copyX = true;
    bool copyY = true;
    engine::Ref<engine::RectTransform> myRect;

    void LateUpdate() override;
};
