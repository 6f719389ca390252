#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The blocking loading overlay: a full-screen image over everything, with an optional progress
// bar and message. Shown and closed through the static operations, which do nothing while no
// overlay exists. A persistent manager: the first one created is kept across scenes.
class LoadingScreen : public engine::Component {
public:
    struct LoadingInfo {
        float progress = 0.0f;  // 0..1
        std::string loadingMessage;
    };

    static engine::FirstInstance<LoadingScreen> instance;

    engine::Ref<engine::GameObject> panel;      // shown = the overlay is up and blocks input below
    engine::Ref<engine::Image> loadingOverlay;  // its colour's alpha is the overlay opacity
    engine::Ref<engine::GameObject> loadingBar;
    engine::Ref<engine::Image> loadingProgress;  // filled 0..1
    engine::Ref<engine::Text> loadingText;

    void Awake() override;

    // The overlay's alpha becomes `overlayOpacity` (its colour stays); the bar is hidden.
    static void Show(float overlayOpacity);
    // The same with the bar shown, filled to `progress`, and the message.
    static void Show(float overlayOpacity, const LoadingInfo& loadingInfo);
    // Hides the overlay, whoever showed it.
    static void Close();
    static bool IsVisible();

private:
    void SetOpacity(float overlayOpacity);
};
