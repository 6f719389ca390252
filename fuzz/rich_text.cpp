// The rich-text parser and tag stripper.
#include "FuzzTarget.h"
#include "engine/text/RichText.h"

// Only the glyphs of the first parse are checked, for staying inside the text; the second parse
// and the stripped text just have to finish.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const auto glyphs = engine::RichText::Parse(text, true, engine::TextStyle{});
    const auto plain = engine::RichText::Parse(text, false, engine::TextStyle{});
    const std::string stripped = engine::RichText::StripTags(text);
    // Every glyph points inside its source.
    for (const auto& g : glyphs)
        if (g.sourceIndex < 0 || static_cast<std::size_t>(g.sourceIndex + g.sourceLength) > text.size())
            __builtin_trap();
    (void)plain;
    (void)stripped;
    // The whole input is also tried as a colour, with the outcome ignored.
    engine::Color c;
    engine::RichText::ParseColor(text, c);
    return 0;
}
