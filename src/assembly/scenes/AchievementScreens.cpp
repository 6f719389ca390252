/*
 * Builds the achievement list panel, hidden at first, and the button on the daily quest panel that
 * leads to it. One row is built as a switched-off template and handed to a recycling scroll view,
 * while the menu component on the panel holds that view, the panel and the notification dots. The
 * builder sets layout and wiring; the row texts and counts start empty for the components to fill.
 * Buttons reach their components through method names given as strings, so renaming such a method
 * means changing the string here too.
 */
#include "assembly/scenes/AchievementScreens.h"

#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/AchievementMenu.h"
#include "ui/widgets/RecyclingScrollView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;

const Color kPanelColor{0.08f, 0.1f, 0.14f, 0.96f};
const Color kRowColor{0.16f, 0.2f, 0.28f, 1};
const Color kBarBack{0.1f, 0.1f, 0.12f, 1};
const Color kBarFill{0.3f, 0.8f, 0.4f, 1};

// The row the list copies: description, progress bar and count, reward, claim or action button.
RectTransform* BuildRow(engine::Transform* parent) {
    RectTransform* rect = SceneUi::MakeRect("Achievement Row", parent, {0.5f, 1}, {0, 0}, {980, 220});
    // The pivot moves to the top edge to match the top anchor, so a row's position is that of its
    // top and the row hangs down from it: at y 0 it covers 0 to -220.
    rect->SetPivot({0.5f, 1});
    engine::Image* bg = SceneUi::AddImage(rect, kRowColor, true);
    auto* row = rect->gameObject()->AddComponent<AchievementEntryUI>();
    row->bgImage = bg;
    // The row is 980 wide and its parts are placed by their centres. The text spans 330 less and
    // plus 310, so 20 to 640; the reward, 260 in from the right, spans 645 to 795; the button area
    // spans 800 to 970. Widening one part means moving its neighbours.
    row->infoText =
        SceneUi::AddLabel(SceneUi::MakeRect("Achievement Info", rect, {0, 1}, {330, -55}, {620, 80}), "", 34);
    row->coloredTexts.push_back(row->infoText);
    RectTransform* barBack =
        SceneUi::MakeRect("Achievement Progress Bar", rect, {0, 0}, {330, 60}, {600, 36});
    SceneUi::AddImage(barBack, kBarBack, false);
    engine::Image* fill =
        SceneUi::AddImage(SceneUi::MakeStretched("Achievement Progress Fill", barBack), kBarFill, false);
    // A filled image shows a share of itself, so progress can be drawn by changing the fill amount
    // while the rectangle stays stretched over the bar's back.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    row->progressFillBar = fill;
    row->progressCount =
        SceneUi::AddLabel(SceneUi::MakeStretched("Achievement Progress Text", barBack), "", 28);
    RectTransform* reward = SceneUi::MakeRect("Achievement Reward", rect, {1, 0.5f}, {-260, 40}, {150, 120});
    row->rewardObject = reward->gameObject();
    row->rewardIcon =
        SceneUi::AddImage(SceneUi::MakeRect("Achievement Reward Icon", reward, {0.5f, 1}, {0, -35}, {70, 70}),
                          Color::white(), false);
    row->rewardCount = SceneUi::AddLabel(
        SceneUi::MakeRect("Achievement Reward Count", reward, {0.5f, 0}, {0, 20}, {150, 40}), "", 30);
    // The claim button, action button and done label all sit at the centre of this container with
    // the same size, so they cover one another if shown together.
    RectTransform* right = SceneUi::MakeRect("Achievement Right", rect, {1, 0.5f}, {-95, 0}, {170, 200});
    row->rightContainer = right->gameObject();
    engine::Button* claim =
        AddButton(right, "Achievement Claim Button", {0.5f, 0.5f}, {0, 0}, {160, 110}, "CLAIM", true);
    claim->onClick.AddPersistentCall(row, "ClaimButtonClick");
    row->claimButton = claim->gameObject();
    engine::Button* action =
        AddButton(right, "Achievement Action Button", {0.5f, 0.5f}, {0, 0}, {160, 110}, "ACTION", true);
    action->onClick.AddPersistentCall(row, "ActionButtonOnclick");
    row->actionButton = action->gameObject();
    RectTransform* done = SceneUi::MakeRect("Achievement Done", right, {0.5f, 0.5f}, {0, 0}, {160, 110});
    SceneUi::AddLabel(done, LocalizationTermConstants::GetLocalized("DONE"), 36, {0.6f, 0.9f, 0.6f, 1});
    row->completeTag = done->gameObject();
    row->particlesParent = rect;
    row->claimableTextColor = {1, 0.9f, 0.45f, 1};
    return rect;
}

}  // namespace

void BuildAchievementScreen(engine::Transform* root, engine::Transform* dailyQuestPanel) {
    RectTransform* panel = SceneUi::MakeRect("Achievement Panel", root, {0.5f, 0.5f}, {0, -60}, {1080, 1600});
    SceneUi::AddImage(panel, kPanelColor, true);
    panel->gameObject()->SetActive(false);
    panel->gameObject()->AddComponent<AchievementScreen>();

    // The list is 1300 tall with its centre 850 below the panel's top, so it runs from 200 to 1500
    // down a panel of 1600. The upper 200 hold the tab button and the dot.
    RectTransform* view = SceneUi::MakeRect("Achievement List", panel, {0.5f, 1}, {0, -850}, {1000, 1300});
    RectTransform* content = SceneUi::MakeVerticalScroll(view, "Achievement List Content");
    // The template hangs under the panel and not under the scroll content, which keeps it apart
    // from the rows of the list. It is switched off so that it does not show as a row itself.
    RectTransform* row = BuildRow(panel);
    row->gameObject()->SetActive(false);
    auto* recycling = view->gameObject()->AddComponent<RecyclingScrollView>();
    recycling->contentRect = content;
    recycling->viewPort = view;
    recycling->rowTemplate = row;
    recycling->itemSpacing = 30;
    recycling->botBorder = 30;

    auto* menu = panel->gameObject()->AddComponent<AchievementMenu>();
    menu->panel = panel->gameObject();
    menu->recyclingView = recycling;
    engine::Button* back =
        AddButton(panel, "Daily Tab Button", {0, 1}, {200, -80}, {340, 110}, "DAILY", true);
    back->onClick.AddPersistentCall(menu, "BackToDailyQuests");
    RectTransform* dot = SceneUi::MakeRect("Achievement Notif", panel, {1, 1}, {-190, -40}, {30, 30});
    SceneUi::AddImage(dot, {0.95f, 0.2f, 0.2f, 1}, false);
    menu->notifs.push_back(dot->gameObject());

    // The daily quest panel is optional. Without it the achievement panel is already complete, but
    // it gets no tab button and the menu keeps a single dot.
    if (!dailyQuestPanel) return;
    engine::Button* tab = AddButton(dailyQuestPanel, "Achievements Tab Button", {1, 1}, {-200, -80},
                                    {340, 110}, "ACHIEVEMENTS", true);
    tab->onClick.AddPersistentCall(menu, "ShowFromDailyQuests");
    // The dot's centre is 10 in from the button's top right corner and the dot is 30 wide, so it
    // sticks out 5 past both edges.
    RectTransform* tabDot =
        SceneUi::MakeRect("Achievements Tab Notif", tab->transform(), {1, 1}, {-10, -10}, {30, 30});
    SceneUi::AddImage(tabDot, {0.95f, 0.2f, 0.2f, 1}, false);
    // Both dots go into the same list: this one can be seen from the daily quest panel while the
    // achievement panel is hidden.
    menu->notifs.push_back(tabDot->gameObject());
}

}  // namespace Scenes
