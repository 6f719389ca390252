#pragma once
#include <array>
#include <cstdint>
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

// The UI roles of the components on one object, found once and kept until the object's components
// change (the UI reads them many times a frame; dynamic_cast on every read is too slow). Whether a
// component is enabled is checked when it is used, not here.
// Enabled and on an active object: Component::isActiveAndEnabled, inline for the UI's hot loops.
inline bool LiveAndEnabled(const Component* c) {
    return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy() && c->alive();
}

struct UiParts {
    std::vector<std::pair<Component*, ILayoutElement*>> elements;
    std::vector<std::pair<Component*, ILayoutController*>> selfControllers;  // size fitters
    std::vector<std::pair<Component*, ILayoutController*>> controllers;      // the others (groups)
    std::vector<std::pair<Component*, ILayoutController*>> groups;           // layout groups only
    std::vector<std::pair<Component*, ILayoutIgnorer*>> ignorers;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> canvasGroups;
    std::vector<Canvas*> canvases;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;

    std::size_t count = static_cast<std::size_t>(-1);
    std::uintptr_t key = 0;
    std::uint64_t pass = 0;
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
    // Inside a UI pass (a layout rebuild, a canvas update) the roles found once are trusted for the
    // rest of the pass instead of checking the component list on every read.
    class UiPass {
    public:
        UiPass();
        ~UiPass();
        UiPass(const UiPass&) = delete;
        UiPass& operator=(const UiPass&) = delete;
    };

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
    mutable Transform* seenParent_ = nullptr;
    mutable RectTransform* seenParentRect_ = nullptr;
};

}  // namespace engine
