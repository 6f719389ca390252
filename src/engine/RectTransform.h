#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/RectTransformMath.h"

namespace engine {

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

    // Brings the rect up to date with the parent (after changes made behind its back).
    void ForceUpdateRectTransforms();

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
};

}  // namespace engine
