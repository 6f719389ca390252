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

}  // namespace Scenes
