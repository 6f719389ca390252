#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransformMath.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class Mask;
class RectMask2D;

// Enabled and on an active object: Component::isActiveAndEnabled, inline for the UI's hot loops.
inline bool LiveAndEnabled(const Component* c) {
    return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy() && c->alive();
}

// A component and one of its UI parts (an interface may sit at an offset inside it).
struct UiPart {
    Component* component;
    void* part;
};

// The parts of one role: (component, part) pairs, or the parts alone (UiPartList<T, false>).
template <typename T, bool Pairs = true>
class UiPartList {
public:
    using value_type = std::conditional_t<Pairs, std::pair<Component*, T*>, T*>;
    class iterator {
    public:
        explicit iterator(const UiPart* p) : p_(p) {}
        value_type operator*() const { return Get(*p_); }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }

    private:
        const UiPart* p_;
    };
    UiPartList(const UiPart* begin, const UiPart* end) : begin_(begin), end_(end) {}
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool empty() const { return begin_ == end_; }
    value_type operator[](std::size_t i) const { return Get(begin_[i]); }
    iterator begin() const { return iterator(begin_); }
    iterator end() const { return iterator(end_); }

private:
    static value_type Get(const UiPart& p) {
        if constexpr (Pairs)
            return {p.component, static_cast<T*>(p.part)};
        else
            return static_cast<T*>(p.part);
    }
    const UiPart* begin_;
    const UiPart* end_;
};

// The UI roles of the components on one object, found once and kept until the object's components
// change (the UI reads them many times a frame; a cast on every read is too slow). Whether a
// component is enabled is checked when it is used, not here. Every rect has one and most hold a
// few parts, so they are kept in one list by role, inline up to kInline.
class UiParts {
public:
    UiParts() = default;
    UiParts(const UiParts&) = delete;
    UiParts& operator=(const UiParts&) = delete;
    ~UiParts() {
        if (capacity_) delete[] store_.heap;
    }

    UiPartList<ILayoutElement> elements() const { return List<ILayoutElement>(kElements); }
    UiPartList<ILayoutController> selfControllers() const {  // size fitters
        return List<ILayoutController>(kSelfControllers);
    }
    UiPartList<ILayoutController> controllers() const {  // the others (groups)
        return List<ILayoutController>(kControllers);
    }
    UiPartList<ILayoutController> groups() const {
        return List<ILayoutController>(kGroups);
    }  // layout groups only
    UiPartList<ILayoutIgnorer> ignorers() const { return List<ILayoutIgnorer>(kIgnorers); }
    UiPartList<Graphic, false> graphics() const { return List<Graphic, false>(kGraphics); }
    UiPartList<CanvasGroup, false> canvasGroups() const { return List<CanvasGroup, false>(kCanvasGroups); }
    UiPartList<Canvas, false> canvases() const { return List<Canvas, false>(kCanvases); }
    // The first of each, or null.
    Mask* mask() const { return First<Mask>(kMasks); }
    RectMask2D* rectMask() const { return First<RectMask2D>(kRectMasks); }

private:
    friend class RectTransform;
    enum Role : std::uint8_t {
        kElements,
        kSelfControllers,
        kControllers,
        kGroups,
        kIgnorers,
        kGraphics,
        kCanvasGroups,
        kCanvases,
        kMasks,
        kRectMasks,
        kRoles
    };
    static constexpr std::size_t kInline = 4;

    const UiPart* data() const { return capacity_ ? store_.heap : store_.inline_; }
    // Sorts the object's components into roles again (`self` is the rect, which has none).
    void Refill(const GameObject::ComponentList& comps, const Component* self, std::uint64_t stamp);
    template <typename T, bool Pairs = true>
    UiPartList<T, Pairs> List(Role r) const {
        return {data() + begin_[r], data() + begin_[r + 1]};
    }
    template <typename T>
    T* First(Role r) const {
        return begin_[r] == begin_[r + 1] ? nullptr : static_cast<T*>(data()[begin_[r]].part);
    }

    union Store {
        UiPart inline_[kInline];
        UiPart* heap;  // while capacity_ is not 0
    } store_{};
    std::uint64_t stamp_ = 0;  // the object's components stamp they were found at; 0: never
    std::uint16_t begin_[kRoles + 1] = {};
    std::uint16_t capacity_ = 0;
};

// Messages sent to every component of a RectTransform's object (Component::OnEngineMessage).
enum : EngineMessageKind {
    kRectTransformDimensionsChanged = 0x55490001,  // the rect's size or pivot changed; data null
};

// A Transform for UI: a rect placed in the parent's rect by anchors, pivot, anchoredPosition and
// sizeDelta (see RectTransformMath). The Transform's localPosition is the pivot's place in the
// parent's rect space and stays in step: when the parent's rect changes, children keep their
// anchoredPosition and move; when code moves the Transform directly (SetPosition, SetLocalPosition,
// SetParent keeping the world place), the anchoredPosition follows the new place. SetParent without
// keeping the world place keeps the anchoredPosition, so a template placed under a new parent lands
// where its anchors say.
//
// A RectTransform under a parent that is not one sees a zero-size parent rect at the origin.
// Create with GameObject::CreateWith<RectTransform>(name) or AddComponent<RectTransform>().
class RectTransform : public Transform {
public:
    RectTransform();
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return place_.anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return place_.anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return place_.pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return place_.sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Anchors, pivot, position and size at once.
    RectPlacement placement() const;
    void SetPlacement(const RectPlacement& p);

    // The rect in local space (origin at the pivot).
    Rect rect() const { return rect_; }
    // Stamped from one global counter whenever the placement is applied (any anchor, pivot, size or
    // anchored place set, or a new parent rect passed down), and when the rect is made or takes
    // another's pose: equal stamps mean the placement was not set since.
    std::uint64_t placementVersion() const { return placementVersion_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For screen-space
    // canvases world space is screen pixels.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    std::array<Vector3, 4> worldCorners() const {
        std::array<Vector3, 4> c;
        GetWorldCorners(c);
        return c;
    }

    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The parent's rect, or a zero rect when the parent is not a RectTransform.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
    // `t` as a RectTransform, or null (quick for the common exact type).
    static RectTransform* From(Transform* t);

    // Brings the rect up to date with the parent (after changes made behind its back).
    void ForceUpdateRectTransforms();

    // The UI roles of this object's components (see UiParts).
    const UiParts& uiParts() const;

protected:
    void OnParentChanged() override;
    void OnTransformChildrenChanged() override;
    void AdoptPose(const Transform& old) override;

private:
    // Re-derives anchoredPosition when the Transform was moved directly, applies the placement to the
    // Transform, and passes a changed rect on to the children.
    void Refresh();
    void SyncAnchoredPosition();
    void NotifyDimensionsChanged();

    RectPlacement place_;
    Rect rect_{-50, -50, 100, 100};
    Vector2 syncedLocal_;  // the localPosition (x, y) this rect last wrote
    std::uint64_t placementVersion_;
    mutable UiParts parts_;
};

}  // namespace engine
