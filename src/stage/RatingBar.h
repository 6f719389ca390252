#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ClipPlayer;
class Image;
}  // namespace engine

// One star's bar on the victory screen: the gem reward while the star is not won, the won look
// once it is. Enabling `animator` plays the star-won clip, whose event turns the won look on.
class RatingBar : public engine::Component {
public:
    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::GameObject> gemDisplay;
    engine::Ref<engine::Image> completeDisplay;

    // The still look: the animator off, then the won look or the gem look.
    void SetDisplay(bool completed);
    // The won look's sprite (HARD art).
    void SetAsset(const std::string& sprite);
    // The won look, the gem look hidden (the star-won clip's event).
    void ShowComplete();

    KLONDERS_METHODS(RatingBar, engine::Component, {"ShowComplete", &RatingBar::ShowComplete})
};
