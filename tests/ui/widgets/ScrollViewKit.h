#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/engine/UiTestFixture.h"

// Rects and scroll views as the list and carousel scenes lay them out.
namespace scroll_kit {

inline engine::RectTransform* AnchoredRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 size, engine::Vector2 anchorMin,
                                           engine::Vector2 anchorMax, engine::Vector2 pivot) {
    engine::RectTransform* r = UiFixture::MakeRect(name, parent, {0, 0}, size);
    r->SetAnchorMin(anchorMin);
    r->SetAnchorMax(anchorMax);
    r->SetPivot(pivot);
    r->SetAnchoredPosition({0, 0});
    return r;
}

// Anchored to the parent's top edge, pivot at its own top: y 0 is the parent's top.
inline engine::RectTransform* TopRect(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 size) {
    return AnchoredRect(name, parent, size, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
}

struct ScrollView {
    engine::RectTransform* view;
    engine::RectTransform* content;
    engine::ScrollRect* scroll;
};

// A scroll view on `view` (a raycast target) along one axis, its content anchored to the view's
// top (vertical) or left edge (horizontal) and as wide or high as the view across. The view is left
// inactive, so components added next are set up before they wake.
inline ScrollView AddScrollView(engine::RectTransform* view, bool vertical) {
    if (!view->gameObject()->GetComponent<engine::Image>()) view->gameObject()->AddComponent<engine::Image>();
    ScrollView v{view, nullptr, nullptr};
    v.content = vertical ? AnchoredRect("Content", view, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1})
                         : AnchoredRect("Content", view, {0, 0}, {0, 0}, {0, 1}, {0, 0.5f});
    view->gameObject()->SetActive(false);
    v.scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    v.scroll->content = v.content;
    v.scroll->horizontal = !vertical;
    v.scroll->vertical = vertical;
    return v;
}

}  // namespace scroll_kit
