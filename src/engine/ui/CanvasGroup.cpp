/*
 * Holds one group's alpha and flags, and works out what all the groups on and above a transform
 * add up to. Setters mark the canvas so that its next update picks up the change. No combined
 * value is stored: the three static queries climb the parents afresh through Walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// What a group changes is drawn state below it, not which graphics are drawn: the canvas updates
// that subtree in place.
void CanvasGroup::MarkChanged() {
    if (Transform* t = transform()) t->MarkUi(Transform::kUiSelf);
}

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
    MarkChanged();
}
void CanvasGroup::SetInteractable(bool on) {
    interactable_ = on;
    Canvas::MarkDirty();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    MarkChanged();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
    ignoreParentGroups_ = on;
    MarkChanged();
}
void CanvasGroup::OnEnable() {
    Canvas::MarkDirty();
}
void CanvasGroup::OnDisable() {
    Canvas::MarkDirty();
}

namespace {
// Calls fn for each enabled group from t towards the root, nearest first. The stop flag is read
// only after a whole object is visited, so a group that ignores its parents still counts, as do
// other groups on its object.
template <typename Fn>
void Walk(const Transform* t, Fn fn) {
    for (; t; t = t->parent()) {
        bool stop = false;
        auto visit = [&](CanvasGroup* g) {
            if (!g->enabled()) return;
            fn(*g);
            if (g->ignoreParentGroups()) stop = true;
        };
        if (auto* rt = RectTransform::From(const_cast<Transform*>(t))) {
            for (CanvasGroup* g : rt->uiParts().canvasGroups()) visit(g);
        } else {
            for (Component* c : t->gameObject()->components())
                if (auto* g = dynamic_cast<CanvasGroup*>(c)) visit(g);
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t) {
    float a = 1;
    // Alphas of 0.5 on t and 0.8 on its parent give 0.4; if the group on t ignores its parents,
    // the result is 0.5.
    Walk(t, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    Walk(t, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    Walk(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
    return ok;
}

}  // namespace engine
