/*
 * Gives the developer scenes their common parts: a titled panel, buttons, a log text and the
 * objects a scene needs when opened alone. A builder calls MakeTesterPanel first, since the other
 * widgets are placed on the panel it returns. Shared objects are made just when none is there, so
 * the helpers also work after a normal boot.
 */
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/dev/DevScenes.h"
#include "core/items/Inventory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace DevScenes {

// Buttons get no input without an event system, so one is made if none is current.
engine::RectTransform* MakeTesterPanel(const std::string& canvasName, const std::string& title) {
    if (!engine::EventSystem::current())
        engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    engine::Canvas* canvas = SceneUi::MakeCanvas(canvasName, 0);
    engine::RectTransform* panel = SceneUi::MakeStretched("Panel", canvas->transform());
    SceneUi::AddImage(panel, {0.08f, 0.1f, 0.16f, 1}, false);
    SceneUi::AddLabel(SceneUi::MakeRect("Title", panel, {0.5f, 0.92f}, {0, 0}, {1000, 120}), title, 64);
    return panel;
}

// `name` serves as both the object's name and the caption. `anchorY` is a share of the panel's
// height, so 0.8 on a panel 2000 high is 1600 from the bottom.
engine::Button* AddTesterButton(engine::Transform* panel, const std::string& name, float anchorY,
                                engine::Component* target, const char* method, engine::MethodArg argument) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, panel, {0.5f, anchorY}, {0, 0}, {640, 140});
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, {0.25f, 0.32f, 0.5f, 1}, true);
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Label", rect), name, 52);
    button->onClick.AddPersistentCall(target, method, std::move(argument));
    return button;
}

void MakeStandaloneBasics() {
    if (!engine::EventSystem::current())
        engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    // An inventory that is already there keeps its items. The event system is checked before this
    // return, so it is made even when the inventory exists.
    if (Inventory::instance) return;
    const SceneData& data = SceneData::Main();
    auto* inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
    inventory->itemsList = data.items.ItemsList();
    inventory->energyItem = data.items.EnergyItem();
}

// The text starts empty, and the caller stores the returned pointer where its tester will write.
// Upper-left alignment makes lines fill from the top down.
engine::Text* AddTesterLog(engine::Transform* panel, float anchorY, float height) {
    engine::Text* log =
        SceneUi::AddLabel(SceneUi::MakeRect("Log", panel, {0.5f, anchorY}, {0, 0}, {960, height}), "", 44);
    log->SetAlignment(engine::TextAnchor::UpperLeft);
    return log;
}

}  // namespace DevScenes
