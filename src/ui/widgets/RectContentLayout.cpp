/*
 * Builds the stack by filling objects up to the asked count, showing kept copies and instantiating
 * where a slot is empty, then hiding the rest. Arrange places the shown ones and SetRectSize fits
 * the parent rect; both take the height from the template, so a copy of another height isn't
 * allowed for.
 */
#include "ui/widgets/RectContentLayout.h"

#include <algorithm>

#include "engine/core/Object.h"

void RectContentLayout::Awake() {
    if (!rectT) rectT = engine::RectTransform::From(transform());
}

float RectContentLayout::ElementHeight() const {
    return elementTemplate ? elementTemplate->rect().height : 0.0f;
}

engine::RectTransform* RectContentLayout::CreateInstance() {
    if (!elementTemplate || !rectT) return nullptr;
    engine::GameObject* go = Instantiate(elementTemplate->gameObject(), rectT.get(), false);
    return engine::RectTransform::From(go->transform());
}

void RectContentLayout::CreateRectObjects(int count) {
    count = std::max(0, count);
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(objects.size()) && objects[static_cast<std::size_t>(i)]) {
            objects[static_cast<std::size_t>(i)]->gameObject()->SetActive(true);
            continue;
        }
        engine::RectTransform* copy = CreateInstance();
        // Without a template or rectT no copy can be made, so the stack stays shorter than asked
        // and Arrange limits itself to what exists.
        if (!copy) break;
        copy->gameObject()->SetActive(true);
        if (i < static_cast<int>(objects.size()))
            objects[static_cast<std::size_t>(i)] = copy;  // a copy destroyed from outside
        else
            objects.emplace_back(copy);
    }
    for (std::size_t i = static_cast<std::size_t>(count); i < objects.size(); ++i)
        if (objects[i]) objects[i]->gameObject()->SetActive(false);
    Arrange(count);
    SetRectSize(count);
}

void RectContentLayout::Arrange(int count) {
    const float h = ElementHeight();
    const int n = std::min(count, static_cast<int>(objects.size()));
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* o = objects[static_cast<std::size_t>(i)].get();
        if (!o) continue;
        const float fi = static_cast<float>(i);
        // Lower elements have more negative y: with offset 5, height 100 and spacing 10, element 2
        // sits at -(5 + 200 + 20) = -225.
        o->SetAnchoredPosition({0, -(topOffset + h * fi + objectSpacing * fi)});
    }
}

// An empty stack has no gaps: its height is the two offsets.
void RectContentLayout::SetRectSize(int count) {
    if (!rectT) return;
    count = std::max(0, count);
    // Three elements have two gaps: with both offsets 5, height 100 and spacing 10 the total is 10
    // + 300 + 20 = 330.
    const float gaps = static_cast<float>(std::max(0, count - 1));
    rectT->SetSizeWithCurrentAnchors(
        engine::RectAxis::Vertical,
        botOffset + topOffset + ElementHeight() * static_cast<float>(count) + objectSpacing * gaps);
}
