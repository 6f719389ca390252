/*
 * Drives one shared loading overlay through static calls, which return early while no instance is
 * held. The scene references are tested before use, so an overlay without a bar or a text still
 * works. Both Show versions set the opacity before switching the panel on, so it does not come up
 * with the previous alpha.
 */
#include "ui/overlays/LoadingScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

engine::FirstInstance<LoadingScreen> LoadingScreen::instance;

void LoadingScreen::Awake() {
    instance.Keep(this);
}

void LoadingScreen::SetOpacity(float overlayOpacity) {
    if (!loadingOverlay) return;
    engine::Color c = loadingOverlay->color();
    c.a = overlayOpacity;
    loadingOverlay->SetColor(c);
}

void LoadingScreen::Show(float overlayOpacity) {
    if (!instance) return;
    instance->SetOpacity(overlayOpacity);
    if (instance->panel) instance->panel->SetActive(true);
    if (instance->loadingBar) instance->loadingBar->SetActive(false);
}

void LoadingScreen::Show(float overlayOpacity, const LoadingInfo& loadingInfo) {
    if (!instance) return;
    instance->SetOpacity(overlayOpacity);
    if (instance->panel) instance->panel->SetActive(true);
    if (instance->loadingBar) instance->loadingBar->SetActive(true);
    // The progress is passed on as given; LoadingWrapper::SetProgress clamps it before calling.
    if (instance->loadingProgress) instance->loadingProgress->SetFillAmount(loadingInfo.progress);
    if (instance->loadingText) instance->loadingText->SetText(loadingInfo.loadingMessage);
}

// Show calls are not counted: one Close hides the panel after two Shows.
void LoadingScreen::Close() {
    if (!instance) return;
    engine::Log::Info("CLOSED");
    if (instance->panel) instance->panel->SetActive(false);
}

bool LoadingScreen::IsVisible() {
    if (!instance || !instance->panel) return false;
    return instance->panel->activeSelf();
}
