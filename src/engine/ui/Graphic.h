#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the UI's visible elements (Image, Text). Its colour is multiplied by a tint that
// selectables set for their colour transitions, and by the alpha of the canvas groups above it.
// A raycast target catches pointers over its rect.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    // The material the renderer draws it with; empty for the default.
    const std::string& materialId() const;
    void SetMaterialId(std::string id);

    Color tintColor() const { return tint_; }
    void SetTintColor(Color c);
    // Set at once: there is no fade here (the duration is accepted and ignored).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Place in the last draw list, -1 when it was not drawn.
    int depth() const;

    // A change that affects the layout (size of text, sprite): marks the layout for rebuild.
    void SetLayoutDirty();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);
    virtual void OnColorChanged() {}

private:
    friend class CanvasBuilder;
    // Tells the canvas this graphic's drawn state changed.
    void MarkChanged();
    Color color_ = Color::white();
    Color tint_ = Color::white();
    std::unique_ptr<std::string> materialId_;  // null for the default: most graphics never set one
    int depth_ = -1;
    std::uint32_t depthBuild_ = 0;
    bool raycastTarget_ = true;
};

}  // namespace engine
