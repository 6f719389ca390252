#include "engine/ui/Canvas.h"

#include <algorithm>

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

struct CanvasState {
    std::vector<Canvas*> enabled;
    std::vector<CanvasElement> elements;
    std::uint64_t nextEnableOrder = 1;
    int lastFrame = -1;
    bool dirty = true;
    bool updating = false;
};
CanvasState& S() {
    static CanvasState s;
    return s;
}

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

bool Intersect(const Rect& a, const Rect& b, Rect& out) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    out = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return x1 > x0 && y1 > y0;
}

struct VisitState {
    Matrix4x4 parent;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

std::uint32_t g_buildId = 0;

}  // namespace

// Walks the sorting canvases' trees into the draw list (a friend of Graphic for its draw depth).
class CanvasBuilder {
public:
    explicit CanvasBuilder(std::vector<CanvasElement>& out) : out_(out) {}

    void Segment(Canvas* sorting, bool hitTestable) {
        Transform* t = sorting->transform();
        hitTestable_ = hitTestable;
        VisitState st;
        if (Transform* p = t->parent()) {
            st.parent = p->localToWorldMatrix();
            st.alpha = CanvasGroup::EffectiveAlpha(p);
            st.blocks = CanvasGroup::AllowsRaycasts(p);
        }
        canvas_ = sorting;
        Visit(t, st, true);
    }

private:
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

    void Visit(Transform* t, VisitState st, bool segmentRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        Matrix4x4 m = st.parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        auto* rt = RectTransform::From(t);
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        if (!rt) {
            // A plain Transform inside a canvas: only its groups and a sorting canvas matter.
            for (Component* c : go->components()) {
                if (auto* cv = dynamic_cast<Canvas*>(c);
                    cv && !segmentRoot && cv->enabled() && cv->overrideSorting())
                    return;
                if (auto* g = dynamic_cast<CanvasGroup*>(c)) ApplyGroup(g, st);
            }
        } else {
            const UiParts& parts = rt->uiParts();
            if (!segmentRoot)
                for (Canvas* cv : parts.canvases)
                    if (cv->enabled() && cv->overrideSorting()) return;
            for (CanvasGroup* g : parts.canvasGroups) ApplyGroup(g, st);
            if (parts.mask && parts.mask->enabled()) mask = parts.mask;
            if (parts.rectMask && parts.rectMask->enabled()) rectMask = parts.rectMask;
        }
        if (rt) {
            bool haveInverse = false;
            Matrix4x4 inv;
            for (Graphic* g : rt->uiParts().graphics) {
                if (!g->enabled()) continue;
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
                e.inv[0] = inv.m[0][0];
                e.inv[1] = inv.m[0][1];
                e.inv[2] = inv.m[0][3];
                e.inv[3] = inv.m[1][0];
                e.inv[4] = inv.m[1][1];
                e.inv[5] = inv.m[1][3];
                e.color = g->color() * g->tintColor();
                e.color.a *= st.alpha;
                e.groupAlpha = st.alpha;
                e.visible = !(mask && !mask->showMaskGraphic());
                e.raycastable = hitTestable_ && g->raycastTarget() && st.blocks;
                e.clipped = st.clipped;
                e.clipRect = st.clip;
                e.depth = static_cast<int>(out_.size());
                g->depth_ = e.depth;
                g->depthBuild_ = g_buildId;
                out_.push_back(e);
            }
            if (mask || rectMask) {
                std::array<Vector3, 4> corners;
                Rect local = rt->rect();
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
                if (st.clipped)
                    Intersect(st.clip, r, st.clip);
                else
                    st.clip = r;
                st.clipped = true;
            }
        }
        st.parent = m;
        for (Transform* child : t->children()) Visit(child, st, false);
    }

    std::vector<CanvasElement>& out_;
    Canvas* canvas_ = nullptr;
    bool hitTestable_ = true;
};

// --- Canvas ---------------------------------------------------------------------------------------

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        Canvas* root = rootCanvas();
        return root && root != this ? root->scaleFactor() : scaleFactor_;
    }
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ScaleFactorFor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float f) {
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
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::From(transform());
}

Canvas* Canvas::sortingCanvas() const {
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
    if (!placed) rt->SetPlacement(p);
    // A root canvas under a plain object still covers the screen in world space.
    if (rt->parent() && rt->position().xy() != Vector2(w / 2, h / 2))
        rt->SetPosition({w / 2, h / 2, rt->position().z});
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
}

void Canvas::Awake() {
    UiSystem::Install();
    if (!rectTransform())
        Log::Warning("Canvas on '" + gameObject()->name() +
                     "' has no RectTransform: it is not fitted to the screen (create it with "
                     "CreateWith<RectTransform>)");
}

void Canvas::OnEnable() {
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
    if (!s.dirty && s.lastFrame == Time::frameCount() && !LayoutRebuilder::HasPending()) return;
    ForceUpdateCanvases();
}

void Canvas::ForceUpdateCanvases() {
    auto& s = S();
    if (s.updating) return;
    s.updating = true;
    auto canvases = s.enabled;
    for (Canvas* c : canvases)
        if (c->renderMode_ != RenderMode::WorldSpace && c->isRootCanvas()) c->FitToScreen();
    LayoutGroup::CheckAllForChanges();
    LayoutRebuilder::RebuildPending();

    struct Sorting {
        Canvas* canvas;
        int mode;
    };
    std::vector<Sorting> sorting;
    for (Canvas* c : s.enabled)
        if (c->gameObject()->activeInHierarchy() && c->sortingCanvas() == c)
            sorting.push_back({c, ModeRank(c->rootCanvas()->renderMode_)});
    std::stable_sort(sorting.begin(), sorting.end(), [](const Sorting& a, const Sorting& b) {
        if (a.mode != b.mode) return a.mode < b.mode;
        if (a.canvas->sortingOrder_ != b.canvas->sortingOrder_)
            return a.canvas->sortingOrder_ < b.canvas->sortingOrder_;
        return a.canvas->enableOrder_ < b.canvas->enableOrder_;
    });
    ++g_buildId;
    s.elements.clear();
    RectTransform::UiPass pass;
    CanvasBuilder builder(s.elements);
    for (const Sorting& c : sorting) builder.Segment(c.canvas, c.mode != ModeRank(RenderMode::WorldSpace));
    s.lastFrame = Time::frameCount();
    s.dirty = false;
    s.updating = false;
}

const std::vector<CanvasElement>& Canvas::elements() {
    return S().elements;
}

namespace {

// A raycast target under p, inside its clip.
bool RaycastHits(const CanvasElement& e, Vector2 p) {
    if (!e.raycastable) return false;
    if (e.clipped && !e.clipRect.Contains(p)) return false;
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
    return {};
}

std::uint32_t Canvas::buildId() {
    return g_buildId;
}

void Canvas::ResetForTests() {
    auto& s = S();
    s.elements.clear();
    s.enabled.clear();
    s.lastFrame = -1;
    s.dirty = true;
    s.updating = false;
}

}  // namespace engine
