/*
 * Initialises the advert SDK in Start and only then joins the device's pause event, so this
 * component forwards no pause ahead of Init.
 */
#include "services/IronSourceInitializer.h"

#include "platform/Platform.h"

void IronSourceInitializer::Start() {
    Init();
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool paused) {
            // A disabled component stays joined but forwards nothing.
            if (isActiveAndEnabled()) OnApplicationPause(paused);
        },
        this, LifeToken());
}

void IronSourceInitializer::Init() {
    platform::RewardedAds& ads = platform::Platform::Ads();
    ads.Init(appKey);
    ads.ValidateIntegration();
}

void IronSourceInitializer::OnApplicationPause(bool paused) {
    platform::Platform::Ads().OnApplicationPause(paused);
}
