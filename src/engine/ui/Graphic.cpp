/*
 * Holds the drawn state of a UI element and passes its changes on to the canvas and layout. Colour
 * and tint changes mark only the element's own transform, while enabling, disabling or switching
 * the raycast target marks the canvas dirty. Enabling and disabling also ask for a layout rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The copy gets its own material string. Its depth and build stamp stay at their defaults, so
// depth() gives -1 until a build stamps it.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      tint_(other.tint_),
      materialId_(other.materialId_ ? std::make_unique<std::string>(*other.materialId_) : nullptr),
      raycastTarget_(other.raycastTarget_) {}

const std::string& Graphic::materialId() const {
    static const std::string kDefault;
    return materialId_ ? *materialId_ : kDefault;
}

void Graphic::SetMaterialId(std::string id) {
    if (id.empty())
        materialId_.reset();
    else if (materialId_)
        *materialId_ = std::move(id);
    else
        materialId_ = std::make_unique<std::string>(std::move(id));
}

void Graphic::MarkChanged() {
    if (Transform* t = transform()) t->MarkUi(Transform::kUiSelf);
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkChanged();
    OnColorChanged();
}

void Graphic::SetRaycastTarget(bool on) {
    if (raycastTarget_ == on) return;
    raycastTarget_ = on;
    Canvas::MarkDirty();
}

void Graphic::SetTintColor(Color c) {
    if (c == tint_) return;
    tint_ = c;
    MarkChanged();
}

// Without useAlpha the present tint alpha stays: at alpha 0.5, a fade to opaque red gives red at
// 0.5.
void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
    SetTintColor(useAlpha ? target : Color(target.r, target.g, target.b, tint_.a));
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    Color c = tint_;
    c.a = alpha;
    SetTintColor(c);
}

// A depth counts only with the current build's stamp, so one left from an earlier build reads as
// -1. Stamp 0 is the unset value and never matches.
int Graphic::depth() const {
    return depthBuild_ == Canvas::buildId() && depthBuild_ != 0 ? depth_ : -1;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::From(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::OnEnable() {
    Canvas::MarkDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    Canvas::MarkDirty();
    SetLayoutDirty();
}

}  // namespace engine
