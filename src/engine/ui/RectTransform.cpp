/*
 * Computes a rect from its anchors, pivot, size and parent rect, and keeps it in step with the
 * Transform's local position. place_ holds the settings, rect_ the last computed rect, and
 * syncedLocal_ the local position that place_.anchoredPosition belongs to. A setter first takes in
 * any direct move with SyncAnchoredPosition, then changes place_ and calls Refresh, which moves
 * the transform and passes a changed rect on to children and components. Separately, uiParts keeps
 * the object's components sorted by the role they play in the UI.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
// NaN equals nothing here, not even itself; AdoptPose relies on that to force a conversion.
bool SameBits(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// One counter serves all rects, so no two placements share a number, not even those of different
// rects.
std::uint64_t NextPlacementVersion() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

RectTransform::RectTransform() : placementVersion_(NextPlacementVersion()) {}

// The cached parts are left out, as they point at the other object's components; uiParts fills
// them for the copy.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      place_(other.place_),
      rect_(other.rect_),
      syncedLocal_(other.syncedLocal_),
      placementVersion_(NextPlacementVersion()) {}

// The two exact type checks settle the common cases without a dynamic_cast, which is left for
// classes derived from either type.
RectTransform* RectTransform::From(Transform* t) {
    if (!t) return nullptr;
    const std::type_info& type = typeid(*t);
    if (detail::SameTypeInfo(type, typeid(RectTransform))) return static_cast<RectTransform*>(t);
    if (detail::SameTypeInfo(type, typeid(Transform))) return nullptr;
    return dynamic_cast<RectTransform*>(t);
}

RectTransform* RectTransform::parentRectTransform() const {
    return From(parent());
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect_;
    return Rect(0, 0, 0, 0);
}

// Code may move the transform directly through its local position. A difference from syncedLocal_
// shows such a move, and the anchored position is then worked out again from where the object now
// is.
void RectTransform::SyncAnchoredPosition() {
    Vector2 local = localPosition().xy();
    if (SameBits(local, syncedLocal_)) return;
    place_.anchoredPosition = RectTransformMath::AnchoredPositionFor(parentRect(), place_, local);
    syncedLocal_ = local;
}

// Gives what SyncAnchoredPosition would store, but stores nothing, so reading never changes the
// rect.
Vector2 RectTransform::anchoredPosition() const {
    Vector2 local = localPosition().xy();
    if (SameBits(local, syncedLocal_)) return place_.anchoredPosition;
    return RectTransformMath::AnchoredPositionFor(parentRect(), place_, local);
}

void RectTransform::Refresh() {
    placementVersion_ = NextPlacementVersion();
    const Rect parent = parentRect();
    // Must come before the wanted position is computed, or a direct move would be undone by the
    // old anchored position.
    SyncAnchoredPosition();
    Vector2 want = RectTransformMath::PivotInParent(parent, place_);
    Vector3 local = localPosition();
    // Keeps z, which the placement does not cover, and skips the write when the position is
    // already right.
    if (local.x != want.x || local.y != want.y) SetLocalPosition({want.x, want.y, local.z});
    syncedLocal_ = want;

    Rect next = RectTransformMath::LocalRect(parent, place_);
    // Children are laid out against this rect in local space, so a pure move ends here: they
    // travel with the transform and need no refresh.
    if (next == rect_) return;
    // Children moved behind our back read their anchored place against the rect they were moved in.
    for (Transform* c : children())
        if (auto* rt = From(c)) rt->SyncAnchoredPosition();
    // Children read rect_ through parentRect, so it has to change exactly here: the loop above
    // still needs the old rect, the loop below the new one.
    rect_ = next;
    MarkUi(kUiSelf);
    for (Transform* c : children())
        if (auto* rt = From(c)) rt->Refresh();
    // Sent after the children are refreshed, so a handler finds the whole subtree at its new size.
    // Rects further down have already sent theirs.
    NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* go = gameObject();
    if (!go) return;
    // By index: a handler may add components.
    const auto& comps = go->components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i] != this) comps[i]->OnEngineMessage(kRectTransformDimensionsChanged, nullptr);
}

namespace {
// The part of `c` that plays `role`, or null.
void* PartFor(int role, Component* c) {
    // The numbers are those of the role constants in UiParts; the static_assert in Refill stops
    // the build if they drift apart.
    switch (role) {
        case 0:
            return detail::ComponentAs<ILayoutElement>(c);
        case 1:
        case 2:
        case 3: {
            auto* k = detail::ComponentAs<ILayoutController>(c);
            if (!k) return nullptr;
            // Returns the ILayoutController pointer, not the ILayoutGroup one: the result passes
            // through void*, which cannot adjust it, and the group list is read as controllers.
            if (role == 3) return detail::ComponentAs<ILayoutGroup>(c) ? k : nullptr;
            const bool self = detail::ComponentAs<ILayoutSelfController>(c) != nullptr;
            // Role 1 takes the self controllers and role 2 the others, so no controller is in both
            // lists and run twice in one step.
            return self == (role == 1) ? k : nullptr;
        }
        case 4:
            return detail::ComponentAs<ILayoutIgnorer>(c);
        case 5:
            return detail::ComponentAs<Graphic>(c);
        case 6:
            return detail::ComponentAs<CanvasGroup>(c);
        case 7:
            return detail::ComponentAs<Canvas>(c);
        case 8:
            return detail::ComponentAs<Mask>(c);
        default:
            return detail::ComponentAs<RectMask2D>(c);
    }
}
}  // namespace

void UiParts::Refill(const GameObject::ComponentList& comps, const Component* self, std::uint64_t stamp) {
    static_assert(kElements == 0 && kSelfControllers == 1 && kControllers == 2 && kGroups == 3 &&
                  kIgnorers == 4 && kGraphics == 5 && kCanvasGroups == 6 && kCanvases == 7 && kMasks == 8 &&
                  kRectMasks == 9);
    // Each role's parts in component order, the roles one after another; a mask role holds the first.
    static auto* scratch = new std::vector<UiPart>();  // never destroyed: rects may outlive main
    std::vector<UiPart>& found = *scratch;
    found.clear();
    // Role r occupies the entries from begin[r] up to begin[r + 1]. An object with one plain
    // layout group fills roles 0, 2 and 3, so begin is 0, 1, 1, 2 and then 3 to the end; equal
    // neighbours mean an empty role.
    std::uint16_t begin[kRoles + 1];
    for (int r = 0; r < kRoles; ++r) {
        begin[r] = static_cast<std::uint16_t>(found.size());
        for (Component* c : comps) {
            // The cap keeps each offset within 16 bits.
            if (c == self || found.size() >= 0xFFFF) continue;
            void* part = PartFor(r, c);
            if (!part) continue;
            found.push_back({c, part});
            if (r == kMasks || r == kRectMasks) break;
        }
    }
    begin[kRoles] = static_cast<std::uint16_t>(found.size());
    // A capacity_ of 0 means the inline array is in use. Once a heap array exists it is kept, even
    // if a later list would fit inline, and is replaced only by a larger one.
    if (found.size() > kInline && found.size() > capacity_) {
        auto* bigger = new UiPart[found.size()];
        if (capacity_) delete[] store_.heap;
        store_.heap = bigger;
        capacity_ = static_cast<std::uint16_t>(found.size());
    }
    std::copy(found.begin(), found.end(), capacity_ ? store_.heap : store_.inline_);
    std::copy(std::begin(begin), std::end(begin), begin_);
    stamp_ = stamp;
}

// Refills only when the object's component stamp has moved. The reference is to the cache itself,
// so a later call may change what it shows. Disabled components are listed too; callers test them.
const UiParts& RectTransform::uiParts() const {
    GameObject* go = gameObject();
    if (go && go->componentsStamp() != parts_.stamp_)
        parts_.Refill(go->components(), this, go->componentsStamp());
    return parts_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // A direct move must be converted with the anchors it was made under. After the assignment
    // below, the same local position would give another anchored position. The other setters sync
    // first for the same reason.
    SyncAnchoredPosition();
    place_.anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncAnchoredPosition();
    place_.anchorMax = v;
    Refresh();
}

void RectTransform::SetPivot(Vector2 v) {
    SyncAnchoredPosition();
    place_.pivot = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // The converted value is overwritten at once, but the call also updates syncedLocal_. Without
    // it Refresh would take an earlier direct move as newer and replace v.
    SyncAnchoredPosition();
    place_.anchoredPosition = v;
    Refresh();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 local = localPosition();
    // Writes x and y back unchanged, so this does not count as a direct move; Refresh then keeps
    // the new z.
    SetLocalPosition({local.x, local.y, v.z});
    SetAnchoredPosition(v.xy());
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncAnchoredPosition();
    place_.sizeDelta = v;
    Refresh();
}

Vector2 RectTransform::offsetMin() const {
    return RectTransformMath::OffsetMin(placement());
}
Vector2 RectTransform::offsetMax() const {
    return RectTransformMath::OffsetMax(placement());
}

void RectTransform::SetOffsetMin(Vector2 v) {
    SyncAnchoredPosition();
    RectTransformMath::SetOffsetMin(place_, v);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    SyncAnchoredPosition();
    RectTransformMath::SetOffsetMax(place_, v);
    Refresh();
}

RectPlacement RectTransform::placement() const {
    // place_ may be behind after a direct move, so the copy gets the anchored position as it
    // stands now.
    RectPlacement p = place_;
    p.anchoredPosition = anchoredPosition();
    return p;
}

void RectTransform::SetPlacement(const RectPlacement& p) {
    place_ = p;
    syncedLocal_ = localPosition().xy();  // the given anchoredPosition wins over any direct move
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    SyncAnchoredPosition();
    RectTransformMath::SetSizeWithCurrentAnchors(place_, parentRect(), axis, size);
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    SyncAnchoredPosition();
    RectTransformMath::SetInsetAndSizeFromParentEdge(place_, edge, inset, size);
    Refresh();
}

// Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
void RectTransform::GetLocalCorners(std::array<Vector3, 4>& c) const {
    const Rect r = rect_;
    c[0] = {r.xMin(), r.yMin(), 0};
    c[1] = {r.xMin(), r.yMax(), 0};
    c[2] = {r.xMax(), r.yMax(), 0};
    c[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& c) const {
    GetLocalCorners(c);
    Matrix4x4 m = localToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint(p);
}

void RectTransform::ForceUpdateRectTransforms() {
    Refresh();
}

void RectTransform::OnParentChanged() {
    // The anchors now refer to another rect. If the local position was left alone, the anchored
    // position is kept and the object moves to match it under the new parent.
    Refresh();
}

void RectTransform::OnTransformChildrenChanged() {
    // Has no effect for a rect that has no controller and is not in a group.
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::AdoptPose(const Transform& old) {
    Transform::AdoptPose(old);
    if (auto* o = dynamic_cast<const RectTransform*>(&old)) {
        place_ = o->place_;
        rect_ = o->rect_;
        placementVersion_ = NextPlacementVersion();
        MarkUi(kUiSelf);
        // Taken over together with place_, so a direct move the old rect had not yet converted is
        // still noticed here.
        syncedLocal_ = o->syncedLocal_;
    } else {
        // A plain Transform's place becomes the anchored place: unknown until read against the parent.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // As NaN matches no position, the next read or sync converts the local position against
        // the parent of that moment.
        syncedLocal_ = Vector2(nan, nan);
    }
}

}  // namespace engine
