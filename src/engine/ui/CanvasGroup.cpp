#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
    Canvas::MarkDirty();
}
void CanvasGroup::SetInteractable(bool on) {
    interactable_ = on;
    Canvas::MarkDirty();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    Canvas::MarkDirty();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
    ignoreParentGroups_ = on;
    Canvas::MarkDirty();
}
void CanvasGroup::OnEnable() {
    Canvas::MarkDirty();
}
void CanvasGroup::OnDisable() {
    Canvas::MarkDirty();
}

namespace {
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
            for (CanvasGroup* g : rt->uiParts().canvasGroups) visit(g);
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
