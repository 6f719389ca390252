/*
 * Counts a text up to the number it already holds. StartCountEffect parses that number, overwrites
 * the text with startCount and leaves the rest to a routine that waits, then interpolates by
 * elapsed time once a frame. The caller must write the final number before each start, since the
 * text is the only source of the target.
 */
#include "ui/widgets/TextCountingEffect.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/audio/StaticAudioSource.h"

void TextCountingEffect::Awake() {
    text = GetComponent<engine::Text>();
}

void TextCountingEffect::StartCountEffect() {
    engine::Log::Info("COUNTING");
    if (!text) {
        engine::Log::Warning("TextCountingEffect on \"" + name() + "\": no text to count in");
        return;
    }
    const std::string& shown = text->text();
    int parsed = 0;
    const char* first = shown.data();
    const char* last = first + shown.size();
    auto [end, error] = std::from_chars(first, last, parsed);
    // Requiring the parse to reach the last character refuses text such as "12 coins", which would
    // otherwise count to 12.
    if (shown.empty() || error != std::errc() || end != last) {
        engine::Log::Warning("TextCountingEffect on \"" + name() + "\": \"" + shown +
                             "\" is not a whole number; not counting");
        return;
    }
    targetCount = parsed;
    Show(startCount);
    StartRoutine(Counting());
}

void TextCountingEffect::Show(int count) {
    if (text) text->SetText(std::to_string(count));
}

engine::Routine TextCountingEffect::Counting() {
    co_await engine::WaitForSeconds(startDelay);
    int count = startCount;
    float elapsed = 0;
    float tickTimer = 0;
    const engine::AudioClip* tick = clipVolumeData ? clipVolumeData->GetAudio() : nullptr;
    // A target equal to startCount ends the routine here, with no tick played.
    while (count != targetCount) {
        const float dt = engine::Time::deltaTime();
        if (clipVolumeData && tickTimer <= 0) {
            StaticAudioSource::Play(clipVolumeData);
            tickTimer = tick ? tick->length : 0;
        }
        tickTimer -= dt;
        // No counting time: straight to the target rather than dividing by it.
        const float t = countingTime > 0 ? engine::Mathf::Clamp01(elapsed / countingTime) : 1.0f;
        // At the end the target itself: a large number need not survive the interpolation exactly.
        const double from = startCount;
        // Truncation holds the target back until the time is up: from 0 to 10, t = 0.25 shows 2
        // and t = 0.99 shows 9. Working in double also keeps the difference from overflowing an
        // int.
        count = t >= 1 ? targetCount : static_cast<int>(std::trunc(from + (targetCount - from) * t));
        elapsed += dt;
        Show(count);
        co_await engine::WaitForEndOfFrame();
    }
}
