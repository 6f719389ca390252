#pragma once

namespace engine {

// What a UI element asks of the layout: sizes per axis. A value below 0 means "no opinion".
// Components on one object are combined by priority: the highest priority with an opinion wins,
// and among equal priorities the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes are read: horizontal, then (after the widths are set)
    // vertical, so heights may depend on widths (wrapped text).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions of rects: its children's (a layout group) or its own (a size fitter).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rect: runs before the other controllers on the same object.
class ILayoutSelfController : public ILayoutController {};

// A controller of its children's rects.
class ILayoutGroup : public ILayoutController {};

// An element its parent's layout group leaves alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
