#pragma once
#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/TextAnchor.h"

namespace engine {

// Text drawn in the world (floating numbers, labels above fighters), sorted with the sprites.
// Its size on screen: a line is characterSize x fontSize / 10 world units high (fontSize 0 means
// 13), characters about 0.55 of that wide; lines are split at '\n'.
class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;

    float lineHeight() const;
    int lineCount() const;
    // The text's box in local space, placed by the anchor.
    Rect localRect() const;
    Bounds bounds() const override;
};

}  // namespace engine
