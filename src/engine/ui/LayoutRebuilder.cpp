/*
 * Queues rects whose layout is out of date and rebuilds them together. MarkLayoutForRebuild queues
 * a rect once; RebuildPending takes the whole queue, finds the layout root of each rect and
 * rebuilds each root once. ForceRebuildLayoutImmediate goes straight to Rebuild, starts at the
 * given rect without climbing to its root, and leaves the queue alone. All calls share one static
 * state without a lock, so they must come from one thread.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct RebuilderState {
    std::vector<Ref<RectTransform>> pending;
    // The pending rects by their life blocks, which the Refs above keep from being reused.
    std::unordered_set<const detail::LifeBlock*> marked;
    // A depth and not a flag: a layout call may force another rebuild, and the end of the inner
    // one must not make the outer one look finished.
    int rebuilding = 0;
};
RebuilderState& S() {
    static RebuilderState s;
    return s;
}

bool AnyEnabled(UiPartList<ILayoutController> roles) {
    for (auto [c, k] : roles)
        if (LiveAndEnabled(c)) return true;
    return false;
}
bool HasGroup(RectTransform* rect) {
    return rect && AnyEnabled(rect->uiParts().groups());
}
bool HasController(RectTransform* rect) {
    if (!rect) return false;
    const UiParts& p = rect->uiParts();
    return AnyEnabled(p.selfControllers()) || AnyEnabled(p.controllers());
}

// Climbs while the direct parent has an enabled group. For a label in a row group in a panel group
// this gives the panel; a parent without a group ends the climb, even if there are groups above
// it.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p && HasGroup(p); p = p->parentRectTransform())
        root = p;
    return root;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}

// Lists parents before their children, so Rebuild goes forwards for parents first and backwards
// for children first. An inactive rect, or a child that is not a RectTransform, cuts off
// everything below it.
void CollectActive(RectTransform* rect, std::vector<RectTransform*>& out) {
    if (!rect->gameObject()->activeInHierarchy()) return;
    out.push_back(rect);
    for (Transform* c : rect->children())
        if (auto* rt = RectTransform::From(c)) CollectActive(rt, out);
}

// By index with the roles read again each time: a layout call that adds a component refreshes them.
template <typename Fn>
void ForEachElement(RectTransform* rect, Fn fn) {
    for (std::size_t i = 0; i < rect->uiParts().elements().size(); ++i) {
        // The entry is copied out before the call, because fn may add a component and so cause the
        // parts to be refilled.
        auto [c, e] = rect->uiParts().elements()[i];
        if (LiveAndEnabled(c)) fn(e);
    }
}

template <typename Fn>
void ForEachController(RectTransform* rect, Fn fn) {
    // Size fitters settle their own rect before groups place the children inside it.
    for (std::size_t i = 0; i < rect->uiParts().selfControllers().size(); ++i) {
        auto [c, k] = rect->uiParts().selfControllers()[i];
        if (LiveAndEnabled(c)) fn(k);
    }
    for (std::size_t i = 0; i < rect->uiParts().controllers().size(); ++i) {
        auto [c, k] = rect->uiParts().controllers()[i];
        if (LiveAndEnabled(c)) fn(k);
    }
}

void Rebuild(RectTransform* root) {
    if (!root || !root->gameObject() || !root->gameObject()->activeInHierarchy()) return;
    ++S().rebuilding;
    std::vector<RectTransform*> rects;
    CollectActive(root, rects);
    // Backwards, since a group's totals build on the sizes of its children, which must be computed
    // first.
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        ForEachElement(*it, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    // Forwards, so that a nested group divides the width its parent has just given it.
    for (RectTransform* r : rects)
        ForEachController(r, [](ILayoutController* k) { k->SetLayoutHorizontal(); });
    for (auto it = rects.rbegin(); it != rects.rend(); ++it)
        ForEachElement(*it, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    for (RectTransform* r : rects) ForEachController(r, [](ILayoutController* k) { k->SetLayoutVertical(); });
    --S().rebuilding;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    // A rebuild resizes rects, and their change messages lead back here. Without this check each
    // rebuild would queue the next one.
    if (!rect || S().rebuilding > 0) return;
    // Nothing lays out a rect that has no controller and is not in a group: no rebuild to wait for.
    if (!HasController(rect) && !HasGroup(rect->parentRectTransform())) return;
    auto& s = S();
    Ref<RectTransform> ref(rect);
    if (!s.marked.insert(ref.block()).second) return;
    s.pending.push_back(std::move(ref));
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    auto& s = S();
    if (s.pending.empty() || s.rebuilding > 0) return;
    std::vector<Ref<RectTransform>> marked;
    // The queue and the marked set are emptied together, before any layout runs. A block left in
    // the set would make later marks of that rect look like duplicates and be dropped.
    marked.swap(s.pending);
    s.marked.clear();
    std::vector<RectTransform*> roots;
    std::unordered_set<RectTransform*> seen;
    for (const auto& r : marked) {
        RectTransform* rect = r.get();
        // The rect may have been destroyed, or be about to be, since it was marked.
        if (!rect || rect->destroyRequested()) continue;
        RectTransform* root = LayoutRoot(rect);
        // The controller or group that justified the mark may have been disabled since then, which
        // leaves nothing to run.
        if (!HasController(root)) continue;
        // Ten marked rows of one list share a root, so they cost one rebuild.
        if (seen.insert(root).second) roots.push_back(root);
    }
    // Outer layouts first: an inner root inside an outer one is then rebuilt with its final size.
    std::stable_sort(roots.begin(), roots.end(),
                     [](RectTransform* a, RectTransform* b) { return Depth(a) < Depth(b); });
    for (RectTransform* root : roots) Rebuild(root);
}

bool LayoutRebuilder::HasPending() {
    return !S().pending.empty();
}

bool LayoutRebuilder::isRebuilding() {
    return S().rebuilding > 0;
}

void LayoutRebuilder::ResetForTests() {
    S() = RebuilderState{};
}

}  // namespace engine
