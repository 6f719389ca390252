/*
 * Shows a long text a few lines at a time, using a second text component to find where the lines
 * break. ResetTester loads the sampler, DisplayCurrentLine then either shows the next line at once
 * or starts the Scroll routine, and both paths go through ShowLines, which advances
 * currentLineIndex. That index is the line to be added next, and scrolling_ blocks further presses
 * while the routine runs.
 */
#include "devtools/TextOverflowDetectionTest.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

void TextOverflowDetectionTest::ResetTester() {
    currentLineIndex = 0;
    if (textComponent) textComponent->SetText("");
    if (textComponentSampler) {
        textComponentSampler->SetText(words);
        if (textComponent) {
            // The sampler's breaks fit the shown text only if both lay it out alike; font and size
            // are copied here, the width is not.
            textComponentSampler->SetFont(textComponent->font());
            textComponentSampler->SetFontSize(textComponent->fontSize());
        }
    }
}

int TextOverflowDetectionTest::SamplerLineCount() const {
    return textComponentSampler ? textComponentSampler->lineCount() : 0;
}

std::string TextOverflowDetectionTest::GetLine(int i) const {
    if (!textComponentSampler || i < 0 || i >= SamplerLineCount()) return "";
    const auto& lines = textComponentSampler->lines();
    const std::string& text = textComponentSampler->text();
    // Clamped because substr throws when its start lies past the end of the text.
    const auto start = static_cast<std::size_t>(
        std::clamp(lines[static_cast<std::size_t>(i)].startCharIdx, 0, static_cast<int>(text.size())));
    if (i + 1 >= static_cast<int>(lines.size())) return text.substr(start);
    const auto end =
        static_cast<std::size_t>(std::clamp(lines[static_cast<std::size_t>(i + 1)].startCharIdx,
                                            static_cast<int>(start), static_cast<int>(text.size())));
    return text.substr(start, end - start);
}

bool TextOverflowDetectionTest::DetectLastLine() const {
    return currentLineIndex >= SamplerLineCount();
}

void TextOverflowDetectionTest::DetectOverflow() const {
    if (!textComponent) return;
    const std::string& text = textComponent->text();
    const auto& lines = textComponent->lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t start = static_cast<std::size_t>(lines[i].startCharIdx);
        const std::size_t end =
            i + 1 < lines.size() ? static_cast<std::size_t>(lines[i + 1].startCharIdx) : text.size();
        engine::Log::Info(text.substr(std::min(start, text.size()), end > start ? end - start : 0));
    }
}

void TextOverflowDetectionTest::ShowLines() {
    if (textComponent) textComponent->SetText(GetLine(currentLineIndex - 1) + GetLine(currentLineIndex));
    ++currentLineIndex;
}

void TextOverflowDetectionTest::DisplayCurrentLine() {
    if (scrolling_) return;
    if (currentLineIndex >= SamplerLineCount()) ResetTester();
    if (currentLineIndex < maxLines)
        ShowLines();
    else
        StartRoutine(Scroll());
}

engine::Routine TextOverflowDetectionTest::Scroll() {
    scrolling_ = true;
    auto* rect = textComponent ? dynamic_cast<engine::RectTransform*>(textComponent->transform()) : nullptr;
    if (rect) {
        const engine::Vector2 start = rect->anchoredPosition();
        const float lineHeight = textComponent->lines().empty() ? 0 : textComponent->lines().front().height;
        const engine::Vector2 target{start.x, start.y + lineHeight};
        // A speed of 0 or less would never arrive.
        const float speed = animSpeed > 0 ? animSpeed : 1;
        for (float t = 0; t < 1;) {
            const float step = speed * engine::Time::deltaTime();
            engine::Log::Info("Lerp " + std::to_string(step));
            // A step of 0, as on a paused frame, counts as a whole one so the loop ends. Steps of
            // 0.25 take four frames.
            t = std::min(1.0f, t + (step > 0 ? step : 1.0f));
            rect->SetAnchoredPosition(engine::Vector2::Lerp(start, target, t));
            co_await engine::NextFrame();
        }
        rect->SetAnchoredPosition(target);
        co_await engine::WaitForSeconds(0.3f);
        ShowLines();
        // The text now begins one line further on, so moving the rect back keeps the remaining
        // line where the scroll left it. No wait may come between the two calls, or a frame would
        // show the new text at the scrolled position.
        rect->SetAnchoredPosition(start);
    } else {
        ShowLines();
    }
    scrolling_ = false;
}
