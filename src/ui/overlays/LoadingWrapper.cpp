/*
 * Forwards to the static LoadingScreen calls and adds the opacity it was built with. It keeps no
 * other state, so two wrappers act on the same overlay.
 */
#include "ui/overlays/LoadingWrapper.h"

#include <algorithm>

#include "ui/overlays/LoadingScreen.h"

void LoadingWrapper::Show() const {
    LoadingScreen::Show(overlayOpacity_);
}

void LoadingWrapper::SetProgress(float progress, const std::string& message) const {
    LoadingScreen::LoadingInfo info;
    // A progress of 1.2 becomes 1, and -0.1 becomes 0.
    info.progress = std::clamp(progress, 0.0f, 1.0f);
    info.loadingMessage = message;
    LoadingScreen::Show(overlayOpacity_, info);
}

void LoadingWrapper::Close() const {
    LoadingScreen::Close();
}

bool LoadingWrapper::IsVisible() const {
    return LoadingScreen::IsVisible();
}
