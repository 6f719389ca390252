#include <string>
#include <vector>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/RewardMenu.h"
#include "economy/RewardPreviewScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/LocalizedText.h"

namespace Scenes {

namespace {

const engine::Color kShade{0, 0, 0, 0.75f};
const engine::Color kPanelColor{0.1f, 0.12f, 0.2f, 1};
const engine::Color kLineColor{0.2f, 0.24f, 0.36f, 1};
const engine::Color kButtonColor{0.25f, 0.55f, 0.35f, 1};
const engine::Color kGold{1.0f, 0.85f, 0.3f, 1};
constexpr float kLineHeight = 110;
constexpr float kLineSpacing = 10;

// One reward line: the item's icon on the left, the amount beside it. Switched off: the screens
// copy it under their list.
RewardMenuItem* BuildLineTemplate(engine::Transform* parent) {
    engine::RectTransform* rect =
        SceneUi::MakeRect("Reward Line", parent, {0.5f, 1}, {0, 0}, {700, kLineHeight});
    SceneUi::AddImage(rect, kLineColor, false);
    auto* line = rect->gameObject()->AddComponent<RewardMenuItem>();
    engine::RectTransform* icon = SceneUi::MakeRect("Icon", rect, {0, 0.5f}, {90, 0}, {90, 90});
    line->iconImage = SceneUi::AddImage(icon, engine::Color::white(), false);
    line->amountText =
        SceneUi::AddLabel(SceneUi::MakeRect("Amount", rect, {0.5f, 0.5f}, {60, 0}, {400, 100}), "", 56);
    rect->gameObject()->SetActive(false);
    return line;
}

// A list of reward lines under `parent`, holding its line template: a view of `size` at the top of
// the parent that clips the lines and scrolls them up and down, so a long list keeps inside it.
RewardMenuItem* BuildLineList(engine::Transform* parent, const std::string& name, engine::Vector2 size) {
    engine::RectTransform* view = SceneUi::MakeRect(name + " View", parent, {0.5f, 1}, {0, -40}, size);
    view->SetPivot({0.5f, 1});
    // Clear, but it takes the drags that scroll the list.
    SceneUi::AddImage(view, {0, 0, 0, 0.01f}, true);
    engine::RectTransform* content = SceneUi::AddScrollingColumn(view, name, size.x, 0, kLineSpacing);
    return BuildLineTemplate(content);
}

// The height of a view showing `lines` whole lines.
constexpr float ListHeight(int lines) {
    return lines * kLineHeight + (lines - 1) * kLineSpacing;
}

// A button captioned with a localisation term that calls `method` on `target`.
engine::Button* BuildButton(engine::Transform* panel, const std::string& name, engine::Vector2 position,
                            const char* term, engine::Color color, engine::Component* target,
                            const char* method) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, panel, {0.5f, 0.5f}, position, {420, 140});
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, color, true);
    engine::RectTransform* caption = SceneUi::MakeStretched(name + " Label", rect);
    SceneUi::AddLabel(caption, "", 56);
    caption->gameObject()->AddComponent<LocalizedText>()->term = term;
    engine::PersistentCall call{target, method, {}, false};
    button->onClick.AddPersistentCall(call);
    return button;
}

// A shade that takes every touch, so nothing beneath reacts, and a box on it.
engine::RectTransform* BuildShadedBox(engine::Transform* root, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* panel = SceneUi::MakeStretched(name + " Panel", root);
    SceneUi::AddImage(panel, kShade, true);
    engine::RectTransform* box = SceneUi::MakeRect(name + " Box", panel, {0.5f, 0.5f}, position, size);
    SceneUi::AddImage(box, kPanelColor, false);
    return box;
}

// The quick-loot preview: what a confirm brings, with confirm and cancel buttons; switched off
// until it is shown.
engine::GameObject* BuildRewardPreview() {
    engine::Canvas* canvas = SceneUi::MakeCanvas(REWARD_PREVIEW_TEMPLATE, 400);
    auto* screen = canvas->gameObject()->AddComponent<RewardPreviewScreen>();
    engine::RectTransform* box = BuildShadedBox(canvas->transform(), "Reward Preview", {0, 100}, {820, 600});
    screen->rewardPreviewItem = BuildLineList(box, "Reward Preview Lines", {760, ListHeight(4)});
    engine::Transform* panel = box->parent();
    screen->confirmButton = BuildButton(panel, "Reward Preview Confirm Button", {-230, -340},
                                        LocalizationTermConstants::GET, kButtonColor, screen, "OnConfirm");
    BuildButton(panel, "Reward Preview Cancel Button", {230, -340}, "CLOSE", kLineColor, screen, "OnCancel");
    canvas->gameObject()->SetActive(false);
    return canvas->gameObject();
}

}  // namespace

void RegisterRewardPreview() {
    engine::Templates::Register(REWARD_PREVIEW_TEMPLATE, &BuildRewardPreview);
}

void BuildRewardScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Reward Screen", 500);
    auto* menu = canvas->gameObject()->AddComponent<RewardMenu>();
    engine::RectTransform* box = BuildShadedBox(canvas->transform(), "Reward", {0, 60}, {820, 1180});
    engine::Transform* panel = box->parent();
    menu->panel = panel->gameObject();
    // The view shows the lines that fit without scrolling; the more marker sits below it.
    RewardMenuItem* line = BuildLineList(box, "Reward Content", {760, ListHeight(menu->maxDisplayCount)});
    menu->contentParent = static_cast<engine::RectTransform*>(line->transform()->parent());
    menu->menuItemPrefab = line;

    engine::RectTransform* more = SceneUi::MakeRect("More Indicator", box, {0.5f, 0}, {0, 40}, {200, 70});
    SceneUi::AddLabel(more, "...", 44);
    more->gameObject()->SetActive(false);
    menu->moreIndicator = more->gameObject();

    BuildButton(panel, "Reward Confirm Button", {0, -640}, LocalizationTermConstants::GET, kButtonColor, menu,
                "Close");

    // The free daily draw's streak above the box: its text and one bar a day of the week's rewards.
    engine::RectTransform* streak =
        SceneUi::MakeRect("Streak Panel", panel, {0.5f, 0.5f}, {0, 790}, {820, 220});
    SceneUi::AddImage(streak, kPanelColor, false);
    auto* streakMenu = streak->gameObject()->AddComponent<StreakMenu>();
    streakMenu->panel = streak->gameObject();
    streakMenu->streakTxt = SceneUi::MakeLabel("Streak Text", streak, {0.5f, 1}, {0, -55}, {780, 80}, "", 44);
    constexpr int kBars = 7;
    for (int i = 0; i < kBars; ++i) {
        engine::RectTransform* bar =
            SceneUi::MakeRect("Streak Bar " + std::to_string(i + 1), streak, {0.5f, 0},
                              {(i - (kBars - 1) * 0.5f) * 105.0f, 60}, {90, 50});
        SceneUi::AddImage(bar, kGold, false);
        streakMenu->streakBars.emplace_back(bar->gameObject());
    }
    streak->gameObject()->SetActive(false);
    menu->streakMenu = streakMenu;
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
