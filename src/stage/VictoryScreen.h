#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ClipVolumeData;
class ScreenPositionEffector;
class TextCountingEffect;

// The older victory component: it hides its panel when it starts and nothing shows it again.
// Its star sound and star dust are what the victory animations' events reach.
class VictoryScreen : public engine::Component {
public:
    static engine::NewestInstance<VictoryScreen> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardName, rewardAmount, goldReward, gemReward;
    engine::Ref<TextCountingEffect> countingEffect;
    std::vector<engine::Ref<engine::GameObject>> stars;
    const ClipVolumeData* starClipVolumeData = nullptr;
    engine::Ref<ScreenPositionEffector> starDustEffect;  // a ready effect, switched off
    int pickedUpCoins = 0;

    // The panel, the counting, the music faded out.
    void Initialize();
    void StartEffect();
    void SetStarts(int count);
    void SetRewardInfo() {}
    void BackToOverworld();
    // Both only for a star below the count whose own object is active.
    void PlayStarAudio(int starIndex);
    void ShowStarDust(int starIndex);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* ActiveStar(int starIndex) const;
};

// Forwards the victory animations' events to the current VictoryScreen.
class VictoryScreenAnimationController : public engine::Component {
public:
    void PlayStarAudio(int starIndex);
    void CreateDust(int starIndex);

    KLONDERS_METHODS(VictoryScreenAnimationController, engine::Component,
                     {"PlayStarAudio", &VictoryScreenAnimationController::PlayStarAudio},
                     {"CreateDust", &VictoryScreenAnimationController::CreateDust})
};
