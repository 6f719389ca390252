/*
 * Turns the enabled canvases into one flat draw list and answers raycasts from it. An update fits
 * root screen canvases, settles layout, then refreshes the list in place or rebuilds it. A rebuild
 * sorts the canvases that sort on their own, and CanvasBuilder walks each one's tree as a segment,
 * recording a node per drawn transform. Those nodes let later updates redo just the marked
 * subtrees. All of this lives in one shared CanvasState, and raycasts read the list backwards so
 * that what is drawn last is hit first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The first sort key of the draw list: world space is drawn first and overlay last, so overlay
// elements are also met first by raycasts.
int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}

// Returns whether the overlap has any area. When there is none, `out` collapses instead of
// inverting: x ranges 0..10 and 20..30 give 20..20.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return x1 > x0 && y1 > y0;
}

// What a transform hands down to its children: its world matrix, the accumulated group alpha,
// whether raycasts are allowed, and the clip. `clip` has meaning only while `clipped` is true.
struct VisitState {
    Matrix4x4 parent;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

bool Same(const Matrix4x4& a, const Matrix4x4& b) {
    // The comparison is exact, and written so that a NaN counts as a difference and causes a
    // redraw.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(a.m[i][j] == b.m[i][j])) return false;
    return true;
}

// The clip rects are compared only when clipping is on, as an unused one may hold anything.
bool Same(const VisitState& a, const VisitState& b) {
    return Same(a.parent, b.parent) && a.alpha == b.alpha && a.blocks == b.blocks && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
}

constexpr std::uint32_t kNoNode = static_cast<std::uint32_t>(-1);

// One drawn transform of the last full build, in hierarchy order: what its children inherit and
// where its graphics sit in the draw list, so that a change below it is redrawn in place.
struct CanvasNode {
    Transform* t = nullptr;
    std::uint32_t parent = kNoNode;  // node index; none for a segment's root
    // Nodes are stored parent first, so a whole subtree is one index range and can be skipped by
    // jumping here.
    std::uint32_t end = 0;           // one past the last node of its subtree
    // Covers this transform's own graphics only; the children's elements follow in their own
    // ranges.
    std::uint32_t elemBegin = 0, elemEnd = 0;
    VisitState out;
};

// The nodes of one sorting canvas and the state it inherits from the objects above it.
struct CanvasSegment {
    Canvas* canvas = nullptr;
    bool hitTestable = true;
    std::uint32_t nodeBegin = 0, nodeEnd = 0;
    VisitState in;
};

// A rect mask's paddings are plain fields: the update compares them with those it clipped with.
struct RectMaskSeen {
    std::uint32_t node;
    RectMask2D* mask;
    std::array<float, 4> padding;
};

std::array<float, 4> Paddings(const RectMask2D* m) {
    return {m->paddingLeft, m->paddingBottom, m->paddingRight, m->paddingTop};
}

struct CanvasState {
    std::vector<Canvas*> enabled;
    std::vector<CanvasElement> elements;
    // What the last full build drew, for updates in place (see CanvasBuilder).
    std::vector<CanvasNode> nodes;
    std::vector<CanvasSegment> segments;
    std::vector<RectMaskSeen> rectMasks;
    // The structure version seen by the last full build; once the current one differs, the nodes
    // cannot be refreshed in place.
    std::uint64_t uiStructureVersion = 0;
    std::uint64_t nextEnableOrder = 1;
    int lastFrame = -1;
    // Asks for a full build, not just a refresh.
    bool dirty = true;
    bool updating = false;
};
CanvasState& S() {
    static CanvasState s;
    return s;
}

// Stamped into each drawn graphic beside its depth, tying that depth to the build that assigned
// it. Updates in place leave it unchanged.
std::uint32_t g_buildId = 0;

}  // namespace

// Walks the sorting canvases' trees into the draw list (a friend of Graphic for its draw depth).
// A full build records every drawn transform as a node; a later update walks the nodes, skips the
// subtrees that are not marked, and redoes the marked ones in place. A change of which graphics
// are drawn, or in what order, needs a full build: the update then reports that it could not.
class CanvasBuilder {
public:
    CanvasBuilder(std::vector<CanvasElement>& elements, std::vector<CanvasNode>& nodes,
                  std::vector<RectMaskSeen>& rectMasks)
        : out_(elements), nodes_(nodes), rectMasks_(rectMasks) {}

    // Collects what the objects above a sorting canvas contribute, since the walk starts at the
    // canvas itself. The clip is not among it, so rect masks further up do not cut a canvas that
    // sorts on its own.
    static VisitState Inherited(Canvas* sorting) {
        VisitState st;
        if (Transform* p = sorting->transform()->parent()) {
            st.parent = p->localToWorldMatrix();
            st.alpha = CanvasGroup::EffectiveAlpha(p);
            st.blocks = CanvasGroup::AllowsRaycasts(p);
        }
        return st;
    }

    void Build(CanvasSegment& seg) {
        seg.in = Inherited(seg.canvas);
        seg.nodeBegin = static_cast<std::uint32_t>(nodes_.size());
        canvas_ = seg.canvas;
        hitTestable_ = seg.hitTestable;
        Visit(seg.canvas->transform(), seg.in, kNoNode);
        seg.nodeEnd = static_cast<std::uint32_t>(nodes_.size());
    }

    // Brings the segment's marked subtrees up to date; false when a full build is needed.
    bool Refresh(CanvasSegment& seg) {
        canvas_ = seg.canvas;
        hitTestable_ = seg.hitTestable;
        VisitState in = Inherited(seg.canvas);
        // Nodes with an index below this are redone even when unmarked, because the state they
        // inherit has changed.
        std::uint32_t forceUntil = 0;
        if (!Same(in, seg.in)) {
            seg.in = in;
            forceUntil = seg.nodeEnd;
        }
        for (std::uint32_t i = seg.nodeBegin; i < seg.nodeEnd;) {
            CanvasNode& node = nodes_[i];
            const std::uint8_t marks = node.t->uiMarks();
            if (marks & Transform::kUiStructure) return false;
            const bool forced = i < forceUntil;
            if (!forced && marks == 0) {
                // No mark here means nothing below has changed either, so the walk jumps over the
                // subtree.
                i = node.end;
                continue;
            }
            // A node can carry a mark without kUiSelf; it is then only passed through to reach the
            // marked nodes below it.
            if (forced || (marks & Transform::kUiSelf)) {
                const VisitState& from = node.parent == kNoNode ? seg.in : nodes_[node.parent].out;
                VisitState out;
                // Compose overwrites elements from here on. Stopping anywhere but at elemEnd means
                // the number of drawn graphics changed, which shifts later elements and needs a
                // full build.
                rewrite_ = node.elemBegin;
                if (!Compose(node.t, from, node.parent == kNoNode, out) || rewrite_ != node.elemEnd)
                    return false;
                // Children are redone only when what they inherit differs. A new colour on a
                // graphic stops at this node, while a moved transform forces its whole subtree.
                if (!Same(out, node.out)) {
                    node.out = out;
                    forceUntil = std::max(forceUntil, node.end);
                }
            }
            node.t->ClearUiMarks();
            ++i;
        }
        return true;
    }

private:
    // A group that ignores its parents replaces the inherited values; otherwise alphas multiply,
    // so 0.5 under 0.5 gives 0.25, and one blocking refusal above is enough to turn raycasts off.
    static void ApplyGroup(const CanvasGroup* g, VisitState& st) {
        if (!g->enabled()) return;
        if (g->ignoreParentGroups()) {
            st.alpha = g->alpha();
            st.blocks = g->blocksRaycasts();
        } else {
            st.alpha *= g->alpha();
            st.blocks = st.blocks && g->blocksRaycasts();
        }
    }

    // `in` may point into nodes_: it is read before the node is added.
    void Visit(Transform* t, const VisitState& in, std::uint32_t parent) {
        // Puts Compose in append mode. It is set on each visit, as a preceding Refresh may have
        // left a rewrite position behind.
        rewrite_ = kNoNode;
        const auto elemBegin = static_cast<std::uint32_t>(out_.size());
        VisitState out;
        // Returning before the loop over the children leaves out the whole subtree. A nested
        // canvas that overrides sorting gets its own segment instead.
        if (!Compose(t, in, parent == kNoNode, out)) return;
        t->ClearUiMarks();
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        CanvasNode& node = nodes_.emplace_back();
        node.t = t;
        node.parent = parent;
        node.elemBegin = elemBegin;
        node.elemEnd = static_cast<std::uint32_t>(out_.size());
        node.out = out;
        // Has to be read before the children are visited, because each Compose resets it.
        if (seenRectMask_) {
            rectMasks_.push_back({index, seenRectMask_, Paddings(seenRectMask_)});
        }
        for (Transform* child : t->children()) Visit(child, nodes_[index].out, index);
        // Goes through the index because visiting the children may have grown nodes_ and moved its
        // elements, leaving `node` dangling.
        nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
    }

public:
    // Marks the nodes whose rect mask paddings changed since they were clipped.
    static void CheckRectMasks(std::vector<RectMaskSeen>& masks, std::vector<CanvasNode>& nodes) {
        for (RectMaskSeen& r : masks) {
            const std::array<float, 4> now = Paddings(r.mask);
            if (now == r.padding) continue;
            r.padding = now;
            // The mark is what makes the following Refresh recompute this clip and pass it on to
            // the children.
            nodes[r.node].t->MarkUi(Transform::kUiSelf);
        }
    }

private:
    // One transform: its world matrix, groups, masks and graphics. Appends its elements in a full
    // build, rewrites them from rewrite_ on in an update. False when it and its subtree are not
    // drawn in this segment (inactive, or a sorting canvas of its own).
    bool Compose(Transform* t, const VisitState& in, bool segmentRoot, VisitState& st) {
        // Cleared first, so that an early return cannot leave the previous transform's mask to be
        // recorded for this one.
        seenRectMask_ = nullptr;
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return false;
        st = in;
        // Built from the parent's matrix in the walk, so no chain of ancestors has to be followed
        // for each transform.
        Matrix4x4 m = in.parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        auto* rt = RectTransform::From(t);
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        if (!rt) {
            // A plain Transform inside a canvas: only its groups and a sorting canvas matter.
            for (Component* c : go->components()) {
                if (auto* cv = dynamic_cast<Canvas*>(c);
                    cv && !segmentRoot && cv->enabled() && cv->overrideSorting())
                    return false;
                if (auto* g = dynamic_cast<CanvasGroup*>(c)) ApplyGroup(g, st);
            }
        } else {
            const UiParts& parts = rt->uiParts();
            // The segment's root is exempt, otherwise a canvas that overrides sorting would
            // exclude itself from its own segment.
            if (!segmentRoot)
                for (Canvas* cv : parts.canvases())
                    if (cv->enabled() && cv->overrideSorting()) return false;
            for (CanvasGroup* g : parts.canvasGroups()) ApplyGroup(g, st);
            if (Mask* m = parts.mask(); m && m->enabled()) mask = m;
            if (RectMask2D* m = parts.rectMask(); m && m->enabled()) rectMask = m;
        }
        if (rt) {
            bool haveInverse = false;
            Matrix4x4 inv;
            for (Graphic* g : rt->uiParts().graphics()) {
                if (!g->enabled()) continue;
                // The inverse is worked out only for transforms that draw something, and once for
                // all their graphics.
                if (!haveInverse) {
                    inv = m.InverseAffine();
                    haveInverse = true;
                }
                CanvasElement e;
                e.graphic = g;
                e.canvas = canvas_;
                rt->GetLocalCorners(e.worldCorners);
                for (auto& p : e.worldCorners) p = m.MultiplyPoint(p);
                e.localRect = rt->rect();
                // Keeps the terms that give local x and y from a point with z = 0; the z column
                // and z row are left out. RaycastHits applies them.
                e.inv[0] = inv.m[0][0];
                e.inv[1] = inv.m[0][1];
                e.inv[2] = inv.m[0][3];
                e.inv[3] = inv.m[1][0];
                e.inv[4] = inv.m[1][1];
                e.inv[5] = inv.m[1][3];
                e.color = g->color() * g->tintColor();
                // Group alpha is already multiplied into the colour here; groupAlpha carries the
                // same factor separately.
                e.color.a *= st.alpha;
                e.groupAlpha = st.alpha;
                // A hidden mask graphic still gets an element, so it keeps its place in the order
                // and can still be hit by raycasts.
                e.visible = !(mask && !mask->showMaskGraphic());
                // The graphic, the groups above it and the segment must all agree; world-space
                // segments are never hit-testable.
                e.raycastable = hitTestable_ && g->raycastTarget() && st.blocks;
                // This is the clip from above. The transform's own masks are added after this
                // loop, so they cut its children but not its own graphics.
                e.clipped = st.clipped;
                e.clipRect = st.clip;
                if (rewrite_ == kNoNode) {
                    // Depth is the index in the draw list, counted across all segments.
                    e.depth = static_cast<int>(out_.size());
                    g->depth_ = e.depth;
                    g->depthBuild_ = g_buildId;
                    out_.push_back(e);
                } else {
                    // The same graphics in the same order, or the update gives up.
                    if (rewrite_ >= out_.size() || out_[rewrite_].graphic != g) return false;
                    // The place in the list has not changed, so the depth stored in the graphic by
                    // the full build still holds.
                    e.depth = out_[rewrite_].depth;
                    out_[rewrite_++] = e;
                }
            }
            if (mask || rectMask) {
                std::array<Vector3, 4> corners;
                Rect local = rt->rect();
                // Paddings apply only when no Mask is enabled on the same transform. A rect
                // spanning x 0 to 100 with left 10 and right 20 clips to 10 to 80.
                if (rectMask && !mask)
                    local = Rect::MinMaxRect(
                        local.xMin() + rectMask->paddingLeft, local.yMin() + rectMask->paddingBottom,
                        local.xMax() - rectMask->paddingRight, local.yMax() - rectMask->paddingTop);
                corners[0] = {local.xMin(), local.yMin(), 0};
                corners[1] = {local.xMin(), local.yMax(), 0};
                corners[2] = {local.xMax(), local.yMax(), 0};
                corners[3] = {local.xMax(), local.yMin(), 0};
                for (auto& p : corners) p = m.MultiplyPoint(p);
                Rect r = RectTransformUtility::CornersRect(corners);
                // Nested masks can only narrow the clip. Intersect computes its edges before
                // writing the result, so st.clip may be both input and output.
                if (st.clipped)
                    Intersect(st.clip, r, st.clip);
                else
                    st.clip = r;
                st.clipped = true;
            }
            seenRectMask_ = rectMask;
        }
        st.parent = m;
        return true;
    }

    std::vector<CanvasElement>& out_;
    std::vector<CanvasNode>& nodes_;
    std::vector<RectMaskSeen>& rectMasks_;
    Canvas* canvas_ = nullptr;
    bool hitTestable_ = true;
    std::uint32_t rewrite_ = kNoNode;
    RectMask2D* seenRectMask_ = nullptr;
};

// --- Canvas ---------------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    // Nested canvases take the root's scale, so their own factor and scaler have no effect here.
    if (!isRootCanvas()) {
        Canvas* root = rootCanvas();
        return root && root != this ? root->scaleFactor() : scaleFactor_;
    }
    if (CanvasScaler* scaler = this->scaler(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    return scaleFactor_;
}

CanvasScaler* Canvas::scaler() const {
    const std::uint64_t stamp = gameObject()->componentsStamp();
    // The lookup is repeated only when the object's component stamp has changed; a missing scaler
    // is cached as null too.
    if (stamp != scalerStamp_) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerStamp_ = stamp;
    }
    return scaler_;
}

void Canvas::SetScaleFactor(float f) {
    // Written this way to refuse NaN along with zero and negatives: FitToScreen divides by the
    // scale.
    if (!(f > 0)) return;
    scaleFactor_ = f;
    MarkDirty();
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top, so the last canvas found, the highest one, wins. Disabled
    // canvases are not left out.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::From(transform());
}

Canvas* Canvas::sortingCanvas() const {
    // A canvas that neither overrides sorting nor is a root is drawn in the segment of the nearest
    // ancestor that does or is.
    if (overrideSorting_ || isRootCanvas()) return const_cast<Canvas*>(this);
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && (c->overrideSorting_ || c->isRootCanvas())) return c;
    return const_cast<Canvas*>(this);
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float sf = scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Under a parent the world place also follows the parents' poses: fitted every time.
    if (!rt->parent() && fitted_.rect == rt && fitted_.placement == rt->placementVersion() &&
        fitted_.pose == rt->version() && fitted_.width == w && fitted_.height == h && fitted_.scale == sf)
        return;
    // The size is divided by the scale that is then applied: a 1920 by 1080 screen at scale 2
    // gives a 960 by 540 rect, scaled back to full size and centred on (960, 540).
    RectPlacement p;
    p.anchorMin = p.anchorMax = {0, 0};
    p.pivot = {0.5f, 0.5f};
    p.sizeDelta = {w / sf, h / sf};
    p.anchoredPosition = {w / 2, h / 2};
    const Vector3 scale{sf, sf, 1};
    RectPlacement now = rt->placement();
    bool placed = now.anchorMin == p.anchorMin && now.anchorMax == p.anchorMax && now.pivot == p.pivot &&
                  now.sizeDelta == p.sizeDelta &&
                  (rt->parent() || now.anchoredPosition == p.anchoredPosition);
    // Each value is written only when it differs, so a canvas that already fits is not changed
    // again.
    if (!placed) rt->SetPlacement(p);
    // A root canvas under a plain object still covers the screen in world space.
    if (rt->parent() && rt->position().xy() != Vector2(w / 2, h / 2))
        rt->SetPosition({w / 2, h / 2, rt->position().z});
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
    // The versions are read after the writes above, so the next call compares with the state this
    // fit left, and a later outside change triggers a new fit.
    fitted_ = {rt, rt->placementVersion(), rt->version(), w, h, sf};
}

void Canvas::Awake() {
    UiSystem::Install();
    if (!rectTransform())
        Log::Warning("Canvas on '" + gameObject()->name() +
                     "' has no RectTransform: it is not fitted to the screen (create it with "
                     "CreateWith<RectTransform>)");
}

void Canvas::OnEnable() {
    // Taken anew on each enable, so among canvases of equal mode and order a re-enabled one moves
    // to the front.
    enableOrder_ = S().nextEnableOrder++;
    S().enabled.push_back(this);
    // Fitted at once, so that a screen built right after sees the real canvas size.
    if (renderMode_ != RenderMode::WorldSpace && isRootCanvas()) FitToScreen();
    MarkDirty();
}

void Canvas::OnDisable() {
    std::erase(S().enabled, this);
    MarkDirty();
}

void Canvas::MarkDirty() {
    S().dirty = true;
}

void Canvas::UpdateCanvasesIfNeeded() {
    auto& s = S();
    // The first call of a frame always updates; later calls in that frame do so only for a dirty
    // state or waiting layout.
    if (!s.dirty && s.lastFrame == Time::frameCount() && !LayoutRebuilder::HasPending()) return;
    ForceUpdateCanvases();
}

void Canvas::Rebuild(CanvasBuilder& builder) {
    auto& s = S();
    struct Sorting {
        Canvas* canvas;
        int mode;
    };
    std::vector<Sorting> sorting;
    // A canvas that sorts elsewhere is skipped, as its graphics are drawn within its sorting
    // canvas's segment. The mode comes from the root, so nested canvases rank with their root.
    for (Canvas* c : s.enabled)
        if (c->gameObject()->activeInHierarchy() && c->sortingCanvas() == c)
            sorting.push_back({c, ModeRank(c->rootCanvas()->renderMode_)});
    // Mode outweighs sorting order: an overlay canvas with order 0 is drawn after a camera canvas
    // with order 10. Enable order settles ties.
    std::stable_sort(sorting.begin(), sorting.end(), [](const Sorting& a, const Sorting& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.canvas->sortingOrder_ != b.canvas->sortingOrder_)
            return a.canvas->sortingOrder_ < b.canvas->sortingOrder_;
        return a.canvas->enableOrder_ < b.canvas->enableOrder_;
    });
    // Raised before the walk, because Compose stamps the new id into the graphics.
    ++g_buildId;
    s.elements.clear();
    s.nodes.clear();
    s.segments.clear();
    s.rectMasks.clear();
    s.uiStructureVersion = Transform::uiStructureVersion();
    for (const Sorting& c : sorting) {
        CanvasSegment& seg = s.segments.emplace_back();
        seg.canvas = c.canvas;
        seg.hitTestable = c.mode != ModeRank(RenderMode::WorldSpace);
        builder.Build(seg);
    }
}

void Canvas::ForceUpdateCanvases() {
    auto& s = S();
    // Fitting or layout below may ask for canvases again; the nested call returns and leaves the
    // update to the outer one.
    if (s.updating) return;
    s.updating = true;
    // A copy, so that a change to the enabled list during the loop cannot invalidate it.
    auto canvases = s.enabled;
    for (Canvas* c : canvases)
        if (c->renderMode_ != RenderMode::WorldSpace && c->isRootCanvas()) c->FitToScreen();
    // Layout follows fitting because it depends on the canvas sizes, and comes before the walk
    // because the elements copy the final rects.
    LayoutGroup::CheckAllForChanges();
    LayoutRebuilder::RebuildPending();
    CanvasBuilder builder(s.elements, s.nodes, s.rectMasks);
    // In place when only drawn state changed since the last build (poses, rects, colours, groups).
    bool current = !s.dirty && s.uiStructureVersion == Transform::uiStructureVersion();
    if (current) {
        CanvasBuilder::CheckRectMasks(s.rectMasks, s.nodes);
        for (CanvasSegment& seg : s.segments)
            if (!builder.Refresh(seg)) {
                // Segments may already be partly rewritten at this point; that does no harm, since
                // Rebuild clears everything and starts over.
                current = false;
                break;
            }
    }
    if (!current) Rebuild(builder);
    s.lastFrame = Time::frameCount();
    s.dirty = false;
    s.updating = false;
}

// Gives the list as last built, without bringing it up to date first.
const std::vector<CanvasElement>& Canvas::elements() {
    return S().elements;
}

namespace {

// A raycast target under p, inside its clip.
bool RaycastHits(const CanvasElement& e, Vector2 p) {
    if (!e.raycastable) return false;
    if (e.clipped && !e.clipRect.Contains(p)) return false;
    // Takes the point into the graphic's local space, so rotated and scaled graphics are tested
    // against their plain rect. For one moved to (100, 50) without scaling, point (110, 60)
    // becomes (10, 10).
    Vector2 local{e.inv[0] * p.x + e.inv[1] * p.y + e.inv[2], e.inv[3] * p.x + e.inv[4] * p.y + e.inv[5]};
    return e.localRect.Contains(local);
}

RaycastResult RaycastHit(const CanvasElement& e, Vector2 p) {
    RaycastResult r;
    r.gameObject = e.graphic->gameObject();
    r.graphic = e.graphic;
    r.canvas = e.canvas;
    r.depth = e.depth;
    r.screenPosition = p;
    return r;
}

}  // namespace

void Canvas::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    out.clear();
    UpdateCanvasesIfNeeded();
    const auto& els = S().elements;
    // Reverse draw order puts the topmost hit first in `out`.
    for (auto it = els.rbegin(); it != els.rend(); ++it) {
        if (RaycastHits(*it, p)) out.push_back(RaycastHit(*it, p));
    }
}

RaycastResult Canvas::RaycastTop(Vector2 p) {
    UpdateCanvasesIfNeeded();
    const auto& els = S().elements;
    for (auto it = els.rbegin(); it != els.rend(); ++it) {
        if (RaycastHits(*it, p)) return RaycastHit(*it, p);
    }
    // A miss gives a default-constructed result.
    return {};
}

std::uint32_t Canvas::buildId() {
    return g_buildId;
}

void Canvas::ResetForTests() {
    auto& s = S();
    s.elements.clear();
    s.nodes.clear();
    s.segments.clear();
    s.rectMasks.clear();
    // Canvases still alive are forgotten until they are enabled again. The enable order and build
    // id counters keep running, so numbers handed out earlier are not reused.
    s.enabled.clear();
    s.lastFrame = -1;
    s.dirty = true;
    s.updating = false;
}

}  // namespace engine
