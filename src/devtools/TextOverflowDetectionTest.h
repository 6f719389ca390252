#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

// Pages a long text two lines at a time: a hidden sampler lays the words out, and each press of
// the test button shows the next lines, scrolling the shown text up by a line once it is full.
class TextOverflowDetectionTest : public engine::Component {
public:
    engine::Ref<engine::Text> textComponent;
    engine::Ref<engine::Text> textComponentSampler;
    float animSpeed = 1;
    int maxLines = 2;
    std::string words;
    int currentLineIndex = 0;

    void ResetTester();
    // The source text the sampler puts on line `i`; empty outside its lines.
    std::string GetLine(int i) const;
    void DisplayCurrentLine();

    bool DetectLastLine() const;
    bool DetectMoreThanMaxLine() const { return currentLineIndex >= maxLines; }
    bool DetectMaxlineReach() const {
        return currentLineIndex > 0 && maxLines > 0 && currentLineIndex % maxLines == 0;
    }
    void DetectOverflow() const;

    bool IsScrolling() const { return scrolling_; }

    KLONDERS_METHODS(TextOverflowDetectionTest, engine::Component,
                     {"DisplayCurrentLine", &TextOverflowDetectionTest::DisplayCurrentLine},
                     {"ResetTester", &TextOverflowDetectionTest::ResetTester})

private:
    int SamplerLineCount() const;
    void ShowLines();
    engine::Routine Scroll();
    bool scrolling_ = false;
};
