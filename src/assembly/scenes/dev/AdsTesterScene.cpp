#include "assembly/scenes/Scenes.h"
#include "assembly/scenes/dev/DevScenes.h"
#include "devtools/AdsTester.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdMobManager.h"

namespace DevScenes {

// Opened on its own (--scene), so it brings what the boot would have made for it.
void BuildAdsTester(engine::Scene) {
    engine::RectTransform* panel = MakeTesterPanel("Ads Tester", "ADVERT TESTER");
    if (!AdMobManager::instance) Scenes::BuildAdverts();
    auto* tester = panel->gameObject()->AddComponent<AdsTester>();
    AddTesterButton(panel, "Show Test Ad", 0.8f, tester, "ShowTestAd");
    AddTesterButton(panel, "Clear", 0.71f, tester, "Clear");
    tester->logText = AddTesterLog(panel, 0.35f, 900);
}

}  // namespace DevScenes
