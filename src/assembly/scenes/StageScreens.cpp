#include <string>

#include "assembly/scenes/Scenes.h"
#include "engine/ui/Button.h"
#include "stage/DeveloperStageLauncher.h"

namespace Scenes {

void AddDeveloperStageButton(engine::Transform* playPanel) {
    AddButton(playPanel, "Play Stage Button", {0.5f, 0.45f}, {0, 0}, {620, 150}, "PLAY NEXT STAGE", false)
        ->onClick.AddListener([] { DeveloperStageLauncher::PlayNextStoryStage(); });
}

}  // namespace Scenes
