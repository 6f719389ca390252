#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite (or a plain colour when it has none) filling its rect. Filled images show the share
// fillAmount (held in 0..1) of the rect: horizontally from the left (origin 0) or right (1),
// vertically from the bottom (0) or top (1), or as a radial wedge the renderer cuts.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s);
    // Shown in place of the sprite while set (a button's sprite swap).
    const Sprite* overrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(const Sprite* s) { overrideSprite_ = s; }
    const Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1 (NaN reads as 0)
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The part of the local rect a horizontal or vertical fill shows (the whole rect otherwise).
    Rect FilledLocalRect() const;
    // sizeDelta = the sprite's size in UI units.
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    Vector2 SpriteUiSize() const;
    const Sprite* sprite_ = nullptr;
    const Sprite* overrideSprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
