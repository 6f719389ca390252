#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "ui/audio/FadeOptionData.h"
#include "ui/audio/TaggedAudioSource.h"

// Fades a whole volume category out or in over time (screen changes, victory, game over,
// animation events). One per scene: StartFade makes it when the scene has none.
class AudioFadeOther : public engine::Component {
public:
    static engine::FirstInstance<AudioFadeOther> instance;

    TaggedAudioSource::AudioType audioType = TaggedAudioSource::AudioType::BGM;
    // The category's players present when the fade started; later ones are not faded.
    std::vector<engine::Ref<TaggedAudioSource>> audioSourcesVol;
    float fadeDuration = 1.0f;
    bool isFading = false;
    bool isFadeOut = true;
    float volumeRate = 0.0f;  // progress, 0..1

    // Starts (or restarts from 0) a fade of the category relative to its stored volume. A
    // duration of 0 or less completes in the first frame. After a fade out the players stay
    // silent until a fade in, a volume change of their category or their own restart.
    static void StartFade(bool fadeOut, float duration, TaggedAudioSource::AudioType affectedType);
    static void StartFade(bool fadeOut, const FadeOptionData& option) {
        StartFade(fadeOut, option.duration, option.audioType);
    }
    // A new object "Audio Fade Object" with this component, in the active scene.
    static AudioFadeOther* CreateInstance();
    void GetAllTaggedAudioSources();

    void Awake() override;
    void Update() override;

    // One frame of the fade: `deltaTime` seconds of progress.
    void Step(float deltaTime);
};
