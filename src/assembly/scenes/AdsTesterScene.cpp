/*
 * Builds a single-canvas screen for trying adverts by hand: two buttons call an AdsTester on the
 * canvas by method name, and a log label is handed to it for its text. The event system and the
 * advert manager are made first, each only when none exists yet. The tester has to be added before
 * the buttons, since each button stores it as its target.
 */
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "devtools/AdsTester.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdMobManager.h"

namespace Scenes {

namespace {

// `method` travels as a string the compiler can't check, so renaming a method on AdsTester means
// changing the calls below too.
engine::Button* AddTesterButton(engine::Transform* parent, const std::string& name, float anchorY,
                                AdsTester* tester, const char* method) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, anchorY}, {0, 0}, {640, 140});
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, {0.25f, 0.32f, 0.5f, 1}, true);
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Label", rect), name, 52);
    button->onClick.AddPersistentCall(tester, method);
    return button;
}

}  // namespace

// Opened on its own (--scene), so it brings what the boot would have made for it.
void BuildAdsTester(engine::Scene) {
    if (!engine::EventSystem::current())
        engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    if (!AdMobManager::instance) BuildAdverts();

    engine::Canvas* canvas = SceneUi::MakeCanvas("Ads Tester", 0);
    auto* tester = canvas->gameObject()->AddComponent<AdsTester>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Panel", canvas->transform());
    SceneUi::AddImage(panel, {0.08f, 0.1f, 0.16f, 1}, false);
    SceneUi::AddLabel(SceneUi::MakeRect("Title", panel, {0.5f, 0.92f}, {0, 0}, {1000, 120}), "ADVERT TESTER",
                      64);
    // The anchors lie 0.09 of the panel's height apart, so the 140-unit buttons stay apart on
    // panels taller than about 1556 units.
    AddTesterButton(panel, "Show Test Ad", 0.8f, tester, "ShowTestAd");
    AddTesterButton(panel, "Clear", 0.71f, tester, "Clear");

    engine::Text* log =
        SceneUi::AddLabel(SceneUi::MakeRect("Log", panel, {0.5f, 0.35f}, {0, 0}, {960, 900}), "", 44);
    log->SetAlignment(engine::TextAnchor::UpperLeft);
    tester->logText = log;
}

}  // namespace Scenes
