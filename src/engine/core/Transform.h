#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/util/Math.h"

namespace engine {

// A 2D-affine 4x4 matrix (column vectors): enough for the engine's z rotations, signed scales and
// translations, and general enough for any TRS chain.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // m[row][col]

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix; identity when singular (a zero scale).
    Matrix4x4 InverseAffine() const;
};

// Position, rotation and scale in a parent-child hierarchy. Every GameObject has exactly one.
// The world matrix is kept from its last computation while no transform on the chain of parents
// was stamped since (see version()), so a read costs a walk up the chain, not a product per level.
//
// Subclass it for special layouts (a UI RectTransform): GameObject::CreateWith<RectTransform>(name),
// or AddComponent<RectTransform>() to replace an object's Transform. A subclass that keeps extra
// state should override OnParentChanged / OnTransformChildrenChanged (and AdoptPose) as needed.
// Transforms receive no lifecycle calls (no Awake/Update); they are never disabled.
class Transform : public Component {
public:
    // Set by every change of this transform's local pose or parent; cleared by whoever reads it.
    // (Declared first with the marks: the two bytes fit in the tail of the Component part.)
    bool hasChanged = true;

private:
    std::uint8_t uiMarks_ = kUiSelf | kUiBelow | kUiStructure;

public:
    Transform();
    Transform(const Transform& other);  // pose only; the hierarchy is rebuilt by the cloner
    ~Transform() override;

    // --- Hierarchy ---------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform* root() const;
    // worldPositionStays keeps world position, rotation and (as far as it can) scale; otherwise
    // the local values are kept. A parent in another scene moves the object to that scene.
    // Parenting under itself or a descendant is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A direct child by name, or a path of names ("Panel/Button"); null when absent.
    Transform* Find(std::string_view nameOrPath) const;
    void DetachChildren();

    // --- Local pose ----------------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion r);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    // Signed: a negative x mirrors.
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // --- World pose ----------------------------------------------------------------------------
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion r);
    // World scale with signs, from the world matrix with the world rotation taken out.
    Vector3 lossyScale() const;

    Vector3 right() const;  // world rotation applied to +x (scale ignored)
    Vector3 up() const;
    Vector3 forward() const;
    // Turns about z so that right() (up()) points along v.
    void SetRight(Vector3 v);
    void SetUp(Vector3 v);

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(float zDegrees, bool worldSpace = false);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // Stamps for caches of world poses (physics): every change of this transform's local pose or
    // parent, and of its object's layer, stamps it with the next value of one global counter.
    // Never cleared, so any number of readers can compare them against what they last saw; a
    // world pose is unchanged while no stamp on its chain of parents is newer.
    std::uint64_t version() const { return version_; }
    static std::uint64_t globalVersion();
    // Whether the world pose is still what it was at global version `at` (no stamp from this
    // transform up to the root is newer).
    bool ChainUnchangedSince(std::uint64_t at) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->version_ > at) return false;
        return true;
    }
    // Counts parent changes only (cheap test for "has any hierarchy changed").
    static std::uint64_t hierarchyVersion();

    // A change log for caches that follow many transforms of which few move (physics): a watched
    // transform is logged, once, at its first stamp after the log was last taken. It logs only
    // its own stamps, not its parents', so a watcher still checks the chains of the transforms
    // that have a parent. Watches are counted (one Unwatch per Watch), move with the object when
    // its Transform is replaced, and a destroyed transform leaves the log.
    void Watch() { ++watchers_; }
    void Unwatch();
    // Moves the log into `out` (cleared first) and starts a new one.
    static void TakeChanged(std::vector<Transform*>& out);
    // While paused, stamps are not logged (a watcher writing poses it already knows).
    static void PauseChangeLog(bool paused);

    // Marks for the canvas's cached draw list: this transform's own pose or UI state changed
    // (kUiSelf), something below it did (kUiBelow), or its children or their order changed
    // (kUiStructure). Marking sets kUiBelow up the chain of parents until one has it already, so
    // a clean transform has a clean subtree; only the canvas update clears them, so transforms no
    // canvas draws stay marked and each new mark there costs one test.
    enum UiMark : std::uint8_t { kUiSelf = 1, kUiBelow = 2, kUiStructure = 4 };
    void MarkUi(std::uint8_t marks) {
        uiMarks_ |= marks;
        for (Transform* p = parent_; p && !(p->uiMarks_ & kUiBelow); p = p->parent_) p->uiMarks_ |= kUiBelow;
    }
    std::uint8_t uiMarks() const { return uiMarks_; }
    void ClearUiMarks() { uiMarks_ = 0; }
    // Counts changes a canvas cannot follow by marks (a Transform replaced on its object).
    static std::uint64_t uiStructureVersion();

protected:
    virtual void OnParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Called when this transform replaces `old` on its object: takes its pose.
    virtual void AdoptPose(const Transform& old);

private:
    friend class World;
    friend class GameObject;
    void RemoveChild(Transform* child);
    void MarkChanged() {
        hasChanged = true;
        Stamp();
        MarkUi(kUiSelf);
    }
    void Stamp();
    static void StampHierarchy();
    static void StampUiStructure();

    void LeaveLog();

    // The world matrix and rotation as last computed and the global versions they were
    // computed at. Kept apart and made at the first read: many transforms (a list's rows) are
    // never read in world space.
    struct KeptWorld {
        Matrix4x4 matrix;
        Quaternion rotation;
        std::uint64_t at = 0, rotationAt = 0;
        bool hasMatrix = false, hasRotation = false;

        // From the object pools: a scene's teardown gives one back per transform.
        static void* operator new(std::size_t size) { return detail::PoolTake(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::PoolGive(p, size); }
    };
    const Matrix4x4& KeptMatrix() const;

    std::uint64_t version_ = 0;
    std::uint32_t watchers_ = 0;
    std::int32_t logIndex_ = -1;  // its place in the change log, or -1
    mutable std::unique_ptr<KeptWorld> world_;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
