#pragma once

namespace app {

// The engine demo scene the app shows until the game's own first scene exists: a few placeholder
// sprites on several sorting layers (one animated, one flipped, a tiled ground, a spinning spark
// with particles, world text and a line) and a UI canvas with a title, a masked panel, a faded
// canvas group, a "Play Button" that counts its clicks, a bar and a radial fill.
class DemoScene {
public:
    static constexpr const char* kName = "Engine Demo";
    // Registers the scene (build index kBuildIndex) with the scene manager.
    static void Register();
    static constexpr int kBuildIndex = 900;
};

}  // namespace app
