#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class CanvasBuilder;
class CanvasScaler;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// One graphic as the last canvas update left it: in draw order, with its final colour and clip.
struct CanvasElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;               // the sorting canvas
    std::array<Vector3, 4> worldCorners{};  // bottom-left, top-left, top-right, bottom-right
    Rect localRect;
    float inv[6] = {1, 0, 0, 0, 1, 0};  // world (x, y) to local: x' = a x + b y + c, y' = d x + e y + f
    Color color;                        // the graphic's colour x its tint, alpha x the canvas groups' alpha
    float groupAlpha = 1;
    bool visible = true;       // false for a mask graphic that is not shown
    bool raycastable = false;  // a raycast target with no canvas group blocking raycasts above it
    bool clipped = false;      // clipRect applies (masks above it)
    Rect clipRect;             // world space
    int depth = 0;
};

// The root of a UI tree. A root canvas in a screen space fills the screen: its rect is the screen size
// divided by the scale factor (from a CanvasScaler on the same object, else scaleFactor), its world
// space is screen pixels from the bottom-left. Camera canvases are laid out and hit the same way but
// are drawn below every overlay canvas. World-space canvases keep their own rect and take no pointer
// raycasts (there is no camera projection here).
//
// Draw order: sorting canvases (root canvases, and nested canvases with overrideSorting) by render
// mode (world, camera, overlay), then sortingOrder, then the order they were enabled; inside one,
// hierarchy order (a later sibling is drawn over an earlier one).
class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) {
        renderMode_ = m;
        MarkDirty();
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        MarkDirty();
    }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) {
        overrideSorting_ = on;
        MarkDirty();
    }
    // Root canvases without a CanvasScaler use this; with one, it reports the scaler's value.
    float scaleFactor() const;
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float v) { planeDistance_ = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // The canvas that sorts this one's graphics: itself when root or overriding, else its parent's.
    Canvas* sortingCanvas() const;

    // Brings every canvas up to date now: screen-fitting rects, pending layouts, draw and raycast lists.
    // The draw list is kept between updates: only the subtrees whose transforms, rects or drawn state
    // were marked since are redone (see Transform::MarkUi); a change of which graphics are drawn or
    // in what order (MarkDirty) builds it again.
    static void ForceUpdateCanvases();
    // Done by the UI once a frame before pointer events and before drawing; does nothing when already
    // done in this frame and nothing was marked since.
    static void UpdateCanvasesIfNeeded();
    static void MarkDirty();

    // Every graphic of every enabled canvas, in draw order (valid after an update).
    static const std::vector<CanvasElement>& elements();
    // Raycast targets under a screen point, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    static RaycastResult RaycastTop(Vector2 screenPoint);
    // Counts draw-list builds (a graphic's depth is valid for the build that set it).
    static std::uint32_t buildId();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void ResetForTests();

private:
    void FitToScreen();
    static void Rebuild(CanvasBuilder& builder);
    CanvasScaler* scaler() const;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    float planeDistance_ = 100;
    std::uint64_t enableOrder_ = 0;
    mutable CanvasScaler* scaler_ = nullptr;  // found again when the object's components change
    mutable std::uint64_t scalerStamp_ = ~std::uint64_t{0};
    // What the last fit saw; the next one is skipped while all of it stays.
    struct Fitted {
        const RectTransform* rect = nullptr;
        std::uint64_t placement = 0, pose = 0;
        float width = -1, height = -1, scale = 0;
    } fitted_;
};

}  // namespace engine
