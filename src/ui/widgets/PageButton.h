#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One page dot of a paged carousel: two looks, selected and not.
class PageButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::GameObject> deselectedObject;

    void SelectButton();
    void DeselectButton();
};
