#pragma once
#include <string>

// The loading overlay as the player-data service's upload and download operations take it: they
// raise it while they work, report progress on its bar, and close it when done.
class LoadingWrapper {
public:
    explicit LoadingWrapper(float overlayOpacity = 0.5f) : overlayOpacity_(overlayOpacity) {}

    // The overlay up with its bar hidden.
    void Show() const;
    // The overlay up with its bar at `progress` (held within 0..1) and the message.
    void SetProgress(float progress, const std::string& message) const;
    void Close() const;
    bool IsVisible() const;

private:
    float overlayOpacity_;
};
