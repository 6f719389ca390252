#pragma once

class AreaMenuAd;
namespace engine {
class Transform;
}

namespace Scenes {

// The hub's advert chain on the mode menu `parent`, from hub.json's "advertChain": the watch button
// with its countdown, the confirmation panel with the first reward, and the continue panel with
// the next one. Nothing without the design record.
AreaMenuAd* BuildAdvertChain(engine::Transform* parent);
// The banner carousel on the mode menu `parent`: one banner an available event chapter (its
// name and end over its background; a tap opens the event list), then the featured premium
// offers that have a banner. Nothing shows while there is no banner.
void BuildBannerCarousel(engine::Transform* parent);

}  // namespace Scenes
