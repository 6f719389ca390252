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

// Small builders for the placeholder UI of the scene builders: everything on screen-space
// canvases scaled from the 1080 x 1920 reference screen.
namespace SceneUi {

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
// A centred label showing a localisation term in the current language, following language changes
// (also when made during play, after its object has woken).
engine::Text* AddTermLabel(engine::RectTransform* rect, const std::string& term, int fontSize,
                           engine::Color color = engine::Color::white());

}  // namespace SceneUi
