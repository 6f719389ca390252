/*
 * Stores a local pose per transform and derives world poses by combining it with the parent chain;
 * the matrix math for this comes first. World setters convert into the parent's space, so the
 * local pose stays the one source of truth. World getters keep their results and reuse them while
 * the chain is unchanged since a recorded value of a shared version counter. Stamp advances that
 * counter and puts watched transforms in a shared change log, which TakeChanged empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/internal/World.h"
#include "engine/util/Log.h"

namespace engine {

// --- Matrix4x4 ---------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    float x = r.x, y = r.y, z = r.z, w = r.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y,
          wz = w * z;
    Matrix4x4 m;
    // Each column is a rotated axis times its scale, so a point is scaled, then rotated, then
    // moved. Expects a unit quaternion. For 90 degrees about z, z and w are both about 0.7071, so
    // at scale 1 m[0][1] is -1 and m[1][0] is 1: x turns into y.
    m.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    m.m[0][1] = (2 * (xy - wz)) * s.y;
    m.m[0][2] = (2 * (xz + wy)) * s.z;
    m.m[1][0] = (2 * (xy + wz)) * s.x;
    m.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    m.m[1][2] = (2 * (yz - wx)) * s.z;
    m.m[2][0] = (2 * (xz - wy)) * s.x;
    m.m[2][1] = (2 * (yz + wx)) * s.y;
    m.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    m.m[0][3] = t.x;
    m.m[1][3] = t.y;
    m.m[2][3] = t.z;
    return m;
}

// The product applies o first and this matrix second, which is why parent * local maps a child's
// space to the world.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, so a direction is turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Divides the cofactors of the upper 3x3 by its determinant, then gets the offset as minus that
// inverse times the old translation. A scale of 2 with x moved by 6 gives 0.5 and -3. The bottom
// row is not read, so the matrix must be affine.
Matrix4x4 Matrix4x4::InverseAffine() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // A zero scale on one axis makes the determinant 0 and the division meaningless, so the
    // default matrix is returned. A uniform scale of 1e-7 gives about 1e-21 and ends here too.
    if (std::fabs(det) < 1e-20f) return r;
    float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

// --- Transform ---------------------------------------------------------------------------------

namespace {
std::uint64_t g_version = 0;
std::uint64_t g_hierarchyVersion = 0;
std::uint64_t g_uiStructureVersion = 0;
bool g_changeLogPaused = false;
// Never destroyed: transforms may outlive main.
std::vector<Transform*>& Changed() {
    static auto* log = new std::vector<Transform*>();
    return *log;
}
}  // namespace

std::uint64_t Transform::globalVersion() {
    return g_version;
}
std::uint64_t Transform::hierarchyVersion() {
    return g_hierarchyVersion;
}
std::uint64_t Transform::uiStructureVersion() {
    return g_uiStructureVersion;
}
void Transform::Stamp() {
    version_ = ++g_version;
    // logIndex_ is the transform's place in the log, or -1 when it is not there, so repeated
    // changes between two TakeChanged calls add it once.
    if (watchers_ > 0 && logIndex_ < 0 && !g_changeLogPaused) {
        logIndex_ = static_cast<std::int32_t>(Changed().size());
        Changed().push_back(this);
    }
}

void Transform::Unwatch() {
    // The last watcher to leave also withdraws a pending entry.
    if (watchers_ > 0 && --watchers_ == 0) LeaveLog();
}

// Fills the gap with the last entry instead of shifting the rest, so the log has no fixed order:
// removing A from [A, B, C] leaves [C, B], with C's index now 0.
void Transform::LeaveLog() {
    if (logIndex_ < 0) return;
    std::vector<Transform*>& log = Changed();
    Transform* last = log.back();
    log[static_cast<std::size_t>(logIndex_)] = last;
    last->logIndex_ = logIndex_;
    log.pop_back();
    // Must come last: when this transform is itself the final entry, the line that updates
    // last->logIndex_ has just written to it.
    logIndex_ = -1;
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    // The log takes over the emptied storage of out. Clearing the indices then lets these
    // transforms be logged again, but one destroyed later is not removed from out, so the caller
    // must use the pointers before that can happen.
    out.swap(Changed());
    for (Transform* t : out) t->logIndex_ = -1;
}

// Changes made while paused still get a version but are not logged, then or on resuming.
void Transform::PauseChangeLog(bool paused) {
    g_changeLogPaused = paused;
}
void Transform::StampUiStructure() {
    ++g_uiStructureVersion;
}
void Transform::StampHierarchy() {
    ++g_hierarchyVersion;
}

Transform::Transform() {
    Stamp();
}

// Copies the local pose but no parent, children, watchers or kept world values.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    Stamp();
}

Transform::~Transform() {
    // Otherwise the log would keep a dangling pointer.
    LeaveLog();
}

void Transform::AdoptPose(const Transform& old) {
    localPosition_ = old.localPosition_;
    localRotation_ = old.localRotation_;
    localScale_ = old.localScale_;
    MarkChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    World::Get().SetParent(this, parent, worldPositionStays);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of " +
                   std::to_string(childCount()) + " on '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Cuts only this side of the link; the child's parent_ is left to the caller.
void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    MarkUi(kUiStructure);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Roots have no parent list, so their order is that of the scene's roots, which holds
    // GameObjects rather than transforms.
    SceneData* s = World::Get().FindScene(gameObject()->scene().handle());
    if (!s) return 0;
    auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
    return static_cast<int>(it - s->roots.begin());
}

template <typename V, typename T>
static void MoveInVector(V& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    int n = static_cast<int>(v.size());
    // Clamped after the erase, so index is the final position: moving A to 1 in [A, B, C] goes
    // through [B, C] to [B, A, C].
    index = std::clamp(index, 0, n);
    v.insert(v.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveInVector(parent_->children_, this, index);
        parent_->MarkUi(kUiStructure);
        parent_->OnTransformChildrenChanged();
    } else if (SceneData* s = World::Get().FindScene(gameObject()->scene().handle())) {
        MoveInVector(s->roots, gameObject(), index);
    }
    detail::StampObjectSearch();
    MarkChanged();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in MoveInVector, which turns any index past the end into the last place.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Empty parts are skipped, so "/a//b" means "a/b" from here. The first child with a matching name
// is taken without going back: if two children are called a and only the second has b, "a/b" is
// not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    // A path without names, such as "/", never leaves this transform and counts as not found.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // Loops over a copy because reparenting changes children_.
    for (Transform* c : std::vector<Transform*>(children_)) c->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return KeptMatrix();
}

const Matrix4x4& Transform::KeptMatrix() const {
    // The whole chain is checked because a change to an ancestor moves this transform too. On a
    // miss the parent's matrix comes from its own kept copy, so siblings share that work.
    if (world_ && world_->hasMatrix && ChainUnchangedSince(world_->at)) return world_->matrix;
    // The same products in the same order as without the cache, so the values are the same bits.
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Matrix4x4 world = parent_ ? parent_->KeptMatrix() * local : local;
    if (!world_) world_ = std::make_unique<KeptWorld>();
    world_->matrix = world;
    // Takes the shared counter rather than version_, so a later Stamp on this transform or an
    // ancestor is sure to have a greater number.
    world_->at = g_version;
    world_->hasMatrix = true;
    return world_->matrix;
}

Vector3 Transform::position() const {
    // The transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return parent_ ? parent_->KeptMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    // Has its own stamp and flag because the matrix and the rotation are worked out on separate
    // calls, possibly at different versions.
    if (world_ && world_->hasRotation && ChainUnchangedSince(world_->rotationAt)) return world_->rotation;
    const Quaternion world = parent_->rotation() * localRotation_;
    if (!world_) world_ = std::make_unique<KeptWorld>();
    world_->rotation = world;
    world_->rotationAt = g_version;
    world_->hasRotation = true;
    return world;
}

void Transform::SetRotation(Quaternion r) {
    // Solves parent * local = r for local: under a parent at 90 degrees about z, a wanted 120 is
    // stored as 30. Normalizing keeps rounding errors from building up over repeated calls.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r;
    MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Matrix4x4 m = localToWorldMatrix();
    Matrix4x4 rinv = Matrix4x4::TRS({}, Quaternion::Inverse(rotation()), {1, 1, 1});
    // Taking the world rotation out leaves the scale on the diagonal: a parent of 2 and a child of
    // 3 give 6. Rotation under uneven scale also leaves skew off the diagonal, which is dropped.
    Matrix4x4 s = rinv * m;
    return {s.m[0][0], s.m[1][1], s.m[2][2]};
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}
Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}

void Transform::SetRight(Vector3 v) {
    // A vector with no x or y has no angle in the plane, so the rotation is kept.
    if (v.x == 0.0f && v.y == 0.0f) return;
    SetRotation(Quaternion::ZRotation(std::atan2(v.y, v.x) * Mathf::Rad2Deg));
}

void Transform::SetUp(Vector3 v) {
    if (v.x == 0.0f && v.y == 0.0f) return;
    // Up already points at 90 degrees when unrotated, hence the subtraction: (0, 1) gives 0 and
    // (-1, 0) gives 90.
    SetRotation(Quaternion::ZRotation(std::atan2(v.y, v.x) * Mathf::Rad2Deg - 90.0f));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(float zDegrees, bool worldSpace) {
    // Multiplying on the left turns about the world's z axis, on the right about the transform's
    // own; they differ once it is tilted out of the plane.
    if (worldSpace)
        SetRotation(Quaternion::ZRotation(zDegrees) * rotation());
    else
        SetLocalRotation(localRotation_ * Quaternion::ZRotation(zDegrees));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return localToWorldMatrix().MultiplyPoint(p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint(p);
}

}  // namespace engine
