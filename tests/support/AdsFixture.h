#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/FakeRewardedAds.h"
#include "platform/Platform.h"
#include "services/AdMobManager.h"
#include "services/IronSourceInitializer.h"
#include "support/FoundFixture.h"
#include "ui/overlays/LoadingScreen.h"

// The advert service as the game's scenes have it: the loading overlay, the manager and its
// initializer, with the first video loaded.
class AdsFixture : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        ads = &dynamic_cast<platform::FakeRewardedAds&>(platform::Platform::Ads());
        auto* loading = engine::GameObject::Create("Loading Screen")->AddComponent<LoadingScreen>();
        loading->panel = engine::GameObject::Create("Panel");
        loading->panel->transform()->SetParent(loading->transform(), false);
        loading->panel->SetActive(false);

        auto* object = engine::GameObject::Create("Ads Manager");
        manager = object->AddComponent<AdMobManager>();
        initializer = object->AddComponent<IronSourceInitializer>();
        initializer->appKey = "0a1b2c3d";
    }
    // The SDK starts and its first video loads.
    void LoadFirstVideo() {
        Step(2);
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    }

    platform::FakeRewardedAds* ads = nullptr;
    AdMobManager* manager = nullptr;
    IronSourceInitializer* initializer = nullptr;
};
