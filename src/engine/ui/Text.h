#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A label laid out in its rect with our own line layout (see TextLayout). The layout is redone on
// demand when the text, a setting or the rect's size changed, so the lines can be read right after
// setting the text. Line starts are byte indexes into text() with tags counted, so the source of line
// i is text().substr(lines()[i].startCharIdx, next start - this start).
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);  // below 1 is held at 1
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    // The glyph metrics; null means FontMetrics::Default().
    const FontMetrics* font() const { return font_; }
    void SetFont(const FontMetrics* metrics);

    // The layout for the current rect.
    const TextLayoutResult& layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    const std::vector<TextLine>& lines() const { return layout().lines; }
    // Names the current layout: a stamp no text has had before, new each time the layout is redone,
    // so a drawer may keep what it drew from a layout while the stamp stays.
    std::uint64_t layoutStamp() const {
        layout();
        return laid_.laid->stamp;
    }
    TextSettings settings() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    void OnColorChanged() override;

private:
    void Changed();
    const FontMetrics& metrics() const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    mutable float preferredWidth_ = -1;
    const FontMetrics* font_ = nullptr;

    // The last layout and what it was made for. Kept apart and made at the first layout: many
    // texts (a long list's rows) are never laid out. A copy starts without one.
    struct Laid {
        TextLayoutResult layout;
        bool valid = false;
        std::uint64_t stamp = 0;
        Vector2 size;
        const FontMetrics* font = nullptr;
    };
    struct LaidSlot {
        std::unique_ptr<Laid> laid;
        LaidSlot() = default;
        LaidSlot(const LaidSlot&) {}
        LaidSlot& operator=(const LaidSlot&) {
            laid.reset();
            return *this;
        }
    };
    mutable LaidSlot laid_;
    mutable const FontMetrics* preferredFont_ = nullptr;
};

}  // namespace engine
