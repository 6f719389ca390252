/*
 * Collects rects whose layout changed and recomputes them in one batch. MarkLayoutForRebuild
 * queues a rect; RebuildPending climbs from each to its layout root, drops duplicates and rebuilds
 * the roots, while ForceRebuildLayoutImmediate skips both queue and climb. A rebuild finishes the
 * horizontal axis before the vertical, measuring children before parents and placing parents
 * before children. Marks made during a rebuild are ignored, so layout cannot keep requeuing
 * itself.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/LayoutInterfaces.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

struct RebuilderState {
    // A marked rect may be destroyed before its rebuild, so the queue holds refs and
    // RebuildPending skips those that come back null.
    std::vector<Ref<RectTransform>> pending;
    // A count and not a flag: a forced rebuild inside another must not clear the state of the
    // outer one when it ends.
    int rebuilding = 0;
};
RebuilderState& S() {
    static RebuilderState s;
    return s;
}

bool HasEnabled(RectTransform* rect, bool (*test)(Component*)) {
    if (!rect || !rect->gameObject()) return false;
    for (Component* c : rect->gameObject()->components())
        if (c->isActiveAndEnabled() && test(c)) return true;
    return false;
}
bool IsGroup(Component* c) { return dynamic_cast<ILayoutGroup*>(c) != nullptr; }
bool IsController(Component* c) { return dynamic_cast<ILayoutController*>(c) != nullptr; }

// Climbs only through an unbroken chain of enabled groups. With group A over plain B over group C
// over D, the root for D is C, because B ends the climb.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p && HasEnabled(p, IsGroup); p = p->parentRectTransform())
        root = p;
    return root;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// Lists parents before their children; Rebuild walks the list backwards when it needs children
// first. An inactive rect leaves out its whole subtree.
void CollectActive(RectTransform* rect, std::vector<RectTransform*>& out) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    out.push_back(rect);
    for (Transform* c : rect->children())
        if (auto* rt = dynamic_cast<RectTransform*>(c)) CollectActive(rt, out);
}

template <typename Fn>
void ForEachElement(RectTransform* rect, Fn fn) {
    auto comps = rect->gameObject()->components();
    for (Component* c : comps)
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->isActiveAndEnabled()) fn(e);
}

template <typename Fn>
void ForEachController(RectTransform* rect, Fn fn) {
    auto comps = rect->gameObject()->components();
    // Size fitters settle their own rect before groups place the children inside it.
    for (Component* c : comps)
        if (auto* k = dynamic_cast<ILayoutSelfController*>(c); k && c->isActiveAndEnabled()) fn(k);
    for (Component* c : comps)
        if (auto* k = dynamic_cast<ILayoutController*>(c);
            k && !dynamic_cast<ILayoutSelfController*>(c) && c->isActiveAndEnabled())
            fn(k);
}

void Rebuild(RectTransform* root) {
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    ++S().rebuilding;
    std::vector<RectTransform*> rects;
    CollectActive(root, rects);
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        ForEachElement(*it, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    for (RectTransform* r : rects) ForEachController(r, [](ILayoutController* k) { k->SetLayoutHorizontal(); });
    // Heights are measured only after widths are set, so an element whose height depends on its
    // width, such as wrapped text, sees the new one.
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        ForEachElement(*it, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    for (RectTransform* r : rects) ForEachController(r, [](ILayoutController* k) { k->SetLayoutVertical(); });
    --S().rebuilding;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // A mark made during a rebuild is dropped, not kept for later.
    if (!rect || S().rebuilding > 0) return;
    auto& p = S().pending;
    for (const auto& r : p)
        if (r.get() == rect) return;
    p.emplace_back(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    auto& s = S();
    if (s.pending.empty() || s.rebuilding > 0) return;
    std::vector<Ref<RectTransform>> marked;
    // The queue is emptied before the work starts, so this batch is not processed twice.
    marked.swap(s.pending);
    std::vector<RectTransform*> roots;
    for (const auto& r : marked) {
        RectTransform* rect = r.get();
        if (!rect || rect->destroyRequested()) continue;
        RectTransform* root = LayoutRoot(rect);
        // A root without an enabled controller has nothing to set sizes or positions, so it is
        // skipped.
        if (!HasEnabled(root, IsController)) continue;
        // Two marked children of one group share a root and cost one rebuild.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Outer layouts first: an inner root inside an outer one is then rebuilt with its final size.
    std::stable_sort(roots.begin(), roots.end(),
                     [](RectTransform* a, RectTransform* b) { return Depth(a) < Depth(b); });
    for (RectTransform* root : roots) Rebuild(root);
}

bool LayoutRebuilder::HasPending() { return !S().pending.empty(); }

bool LayoutRebuilder::isRebuilding() { return S().rebuilding > 0; }

void LayoutRebuilder::ResetForTests() { S() = RebuilderState{}; }

}  // namespace engine
