/*
 * Keeps a label's layout and preferred width as caches that are filled when read. Setters ignore
 * an equal value, otherwise they store the new one and call Changed, which marks both caches
 * stale. layout() gathers the settings, then lays the text out again if the cache is stale or the
 * rect's size or the font differs.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Changed() {
    // Only the flag is cleared, so the allocated slot is reused by the next layout. The -1 below
    // marks the width as not measured.
    if (laid_.laid) laid_.laid->valid = false;
    preferredWidth_ = -1;
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

#define KLONDERS_TEXT_SETTER(Name, field, Type) \
    void Text::Set##Name(Type v) {              \
        if (field == v) return;                 \
        field = v;                              \
        Changed();                              \
    }
KLONDERS_TEXT_SETTER(FontStyle, fontStyle_, FontStyle)
KLONDERS_TEXT_SETTER(Alignment, alignment_, TextAnchor)
KLONDERS_TEXT_SETTER(HorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
KLONDERS_TEXT_SETTER(VerticalOverflow, verticalOverflow_, VerticalWrapMode)
KLONDERS_TEXT_SETTER(LineSpacing, lineSpacing_, float)
KLONDERS_TEXT_SETTER(SupportRichText, richText_, bool)
KLONDERS_TEXT_SETTER(Font, font_, const FontMetrics*)
#undef KLONDERS_TEXT_SETTER

void Text::SetFontSize(int size) {
    // Raised to 1 before the comparison, so asking for 0 when the size is already 1 does not dirty
    // the layout.
    if (size < 1) size = 1;
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

const FontMetrics& Text::metrics() const {
    return font_ ? *font_ : FontMetrics::Default();
}

TextSettings Text::settings() const {
    TextSettings s;
    s.style.color = color();
    s.style.size = static_cast<float>(fontSize_);
    s.style.fontStyle = fontStyle_;
    s.richText = richText_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    // Without a rect transform, width and height stay as TextSettings initialises them.
    if (RectTransform* rt = rectTransform()) {
        s.width = rt->rect().width;
        s.height = rt->rect().height;
    }
    return s;
}

const TextLayoutResult& Text::layout() const {
    TextSettings s = settings();
    Vector2 size{s.width, s.height};
    const FontMetrics& m = metrics();
    // The base colour only tints glyphs at draw time, so it does not invalidate the layout.
    if (!laid_.laid) laid_.laid = std::make_unique<Laid>();
    Laid& l = *laid_.laid;
    // The size and font are compared here because a resize does not go through Changed. Fonts are
    // compared by address, with null already replaced by the default.
    if (!l.valid || size.x != l.size.x || size.y != l.size.y || l.font != &m) {
        l.layout = TextLayout::Layout(text_, s, m);
        l.valid = true;
        l.size = size;
        l.font = &m;
        static std::uint64_t lastStamp = 0;
        // The counter is shared by all texts and raised before use, so the first layout gets 1 and
        // 0 means none made yet.
        l.stamp = ++lastStamp;
    }
    return l.layout;
}

void Text::CalculateLayoutInputHorizontal() {}
void Text::CalculateLayoutInputVertical() {}

float Text::preferredWidth() const {
    const FontMetrics& m = metrics();
    if (preferredWidth_ < 0 || preferredFont_ != &m) {
        preferredWidth_ = TextLayout::PreferredWidth(text_, settings(), m);
        preferredFont_ = &m;
    }
    return preferredWidth_;
}

// Makes the next layout() build a new result with a new stamp. The measured width is kept.
void Text::OnColorChanged() {
    if (laid_.laid) laid_.laid->valid = false;
}

// Measured anew on each call, using the rect's current width.
float Text::preferredHeight() const {
    return TextLayout::PreferredHeight(text_, settings(), metrics());
}

}  // namespace engine
