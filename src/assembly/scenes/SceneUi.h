#pragma once
#include <string>

#include "engine/util/Math.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class PagedScrollView;

// Small builders for the placeholder UI of the scene builders: everything on screen-space
// canvases scaled from the 1080 x 1920 reference screen.
namespace SceneUi {

// How a rect's edge keeps off the unsafe parts of the screen (notch, cut-outs, gesture bar).
enum class SafeEdge { Top, Bottom, TopAndBottom };

// A root object with a screen-space canvas and its scaler; drawn above lower sorting orders.
engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
// A rect stretched over its whole parent.
engine::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent);
// A rect of `size` anchored at `anchor` of its parent (0..1 each way), offset by `position`.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size);
// A centred label filling `rect`'s object.
engine::Text* AddLabel(engine::RectTransform* rect, const std::string& text, int fontSize,
                       engine::Color color = engine::Color::white());
// A label on a new rect (MakeRect, then AddLabel).
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                        engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize,
                        engine::Color color = engine::Color::white());
engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, bool raycastTarget);
// Makes `view` clip a column of rows that scrolls up and down inside it: returns the column (named
// `name`, `width` wide, `top` below the view's top), which stacks its children at their own sizes
// `spacing` apart and grows with them. The view needs a graphic that takes drags.
engine::RectTransform* AddScrollingColumn(engine::RectTransform* view, const std::string& name, float width,
                                          float top, float spacing);
// A centred label showing a localisation term in the current language, following language changes
// (also when made during play, after its object has woken).
// Keeps a rect anchored to the canvas's top (bottom) edge under (above) the unsafe part of that
// edge: moved for a rect of fixed size, its edge pulled in for a stretched one.
void KeepInSafeArea(engine::RectTransform* rect, SafeEdge edge, bool stretched = false);
// The canvas scaled so the 1080 x 1920 reference fits whole on any screen (wider or taller
// screens get more room, never less), as the hub and battle layouts need.
void FitReference(engine::Canvas* canvas);
engine::Text* AddTermLabel(engine::RectTransform* rect, const std::string& term, int fontSize,
                           engine::Color color = engine::Color::white());
// Makes `view` a vertical scroll view that clips what lies outside it: drags anywhere on it
// scroll, and the returned content (named `contentName`) spans its width from its top.
engine::RectTransform* MakeVerticalScroll(engine::RectTransform* view, const std::string& contentName);
// A carousel of `page`-sized pages that clips to one page: the view `name` (with "<name> Content"
// under it) and its front, left and right page containers "<pages> Front Page" and so on, bound
// to the returned paged view. `catchDrags` puts a near-clear graphic on the view, so a drag
// anywhere on it turns the pages.
PagedScrollView* MakePagedCarousel(const std::string& name, const std::string& pages,
                                   engine::Transform* parent, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 page, bool catchDrags);

}  // namespace SceneUi
