/*
 * Builds the daily quest panel and wires it to a DailyQuestMenu purely by filling that component's
 * fields. The menu receives the list, a marker for the first row, the spinner, the reset timer and
 * a callable that makes rows on demand. Control comes back through calls bound by name: the list's
 * scroller calls Initialize on the menu when its slide ends, and a row's claim button calls
 * ClaimButtonClick on that row's QuestUI. Labels whose text depends on quest state start empty.
 */
#include "assembly/scenes/QuestScreens.h"

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/DailyQuestMenu.h"
#include "ui/widgets/Scroller.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::Vector2;

const Color kPanelColor{0.08f, 0.1f, 0.14f, 0.96f};
const Color kRowColor{0.16f, 0.2f, 0.28f, 1};
const Color kBarBack{0.1f, 0.1f, 0.12f, 1};
const Color kBarFill{0.3f, 0.8f, 0.4f, 1};
// Must stay above the row height of 220 set in MakeRow: 250 leaves a gap of 30 between
// neighbouring rows.
constexpr float kRowSpacing = 250;
constexpr float kRowSlideSpeed = 1600;

// One quest row: description, progress bar and count, reward, and the claim button or done tag.
QuestUI* MakeRow(engine::Transform* parent, int index) {
    // The index counts from zero but the names count from one, so index 0 gives "Quest Row 1" and
    // "Claim Button 1".
    engine::RectTransform* rect =
        SceneUi::MakeRect("Quest Row " + std::to_string(index + 1), parent, {0.5f, 1}, {0, 0}, {980, 220});
    engine::Image* bg = SceneUi::AddImage(rect, kRowColor, true);
    auto* row = rect->gameObject()->AddComponent<QuestUI>();
    row->rectTransform = rect;
    row->bgImage = bg;
    auto* scroller = rect->gameObject()->AddComponent<EasyUI::Scroller>();
    scroller->speed = kRowSlideSpeed;
    row->scroller = scroller;
    row->infoText =
        SceneUi::AddLabel(SceneUi::MakeRect("Quest Info", rect, {0, 1}, {330, -55}, {620, 80}), "", 36);
    // Only the description joins the texts that can change colour; the progress and reward counts
    // stay out of the list.
    row->coloredTexts.push_back(row->infoText);

    engine::RectTransform* barBack =
        SceneUi::MakeRect("Quest Progress Bar", rect, {0, 0}, {330, 60}, {600, 36});
    SceneUi::AddImage(barBack, kBarBack, false);
    engine::Image* fill =
        SceneUi::AddImage(SceneUi::MakeStretched("Quest Progress Fill", barBack), kBarFill, false);
    // A filled image can show progress as a share of its width, so the stretched rect never needs
    // resizing.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    row->progressFillBar = fill;
    row->progressCount = SceneUi::AddLabel(SceneUi::MakeStretched("Quest Progress Text", barBack), "", 28);

    // The row is 980 wide and split into columns that must not overlap: the description covers 20
    // to 640 from the left, the reward 645 to 795 and the right container 800 to 970.
    engine::RectTransform* reward =
        SceneUi::MakeRect("Quest Reward", rect, {1, 0.5f}, {-260, 40}, {150, 120});
    row->rewardObject = reward->gameObject();
    engine::RectTransform* icon =
        SceneUi::MakeRect("Quest Reward Icon", reward, {0.5f, 1}, {0, -35}, {70, 70});
    row->rewardIcon = SceneUi::AddImage(icon, Color::white(), false);
    row->rewardCount = SceneUi::AddLabel(
        SceneUi::MakeRect("Quest Reward Count", reward, {0.5f, 0}, {0, 20}, {150, 40}), "", 30);

    engine::RectTransform* right = SceneUi::MakeRect("Quest Right", rect, {1, 0.5f}, {-95, 0}, {170, 200});
    row->rightContainer = right->gameObject();
    engine::Button* claim = AddButton(right, "Claim Button " + std::to_string(index + 1), {0.5f, 0.5f},
                                      {0, 0}, {160, 110}, "CLAIM", true);
    // The handler is given as text, so the compiler does not notice if the method on QuestUI is
    // renamed; change both together.
    claim->onClick.AddPersistentCall(row, "ClaimButtonClick");
    row->claimButton = claim->gameObject();
    engine::RectTransform* done = SceneUi::MakeRect("Quest Done", right, {0.5f, 0.5f}, {0, 0}, {160, 110});
    // The text is looked up once, as the row is made; no LocalizedText component is added here to
    // refresh it.
    SceneUi::AddLabel(done, LocalizationTermConstants::GetLocalized("DONE"), 36, {0.6f, 0.9f, 0.6f, 1});
    row->completeTag = done->gameObject();
    // Shares its place and size with the claim button and the done tag, so showing more than one
    // of the three would stack them. It starts switched off and has no content of its own.
    engine::RectTransform* action =
        SceneUi::MakeRect("Quest Action", right, {0.5f, 0.5f}, {0, 0}, {160, 110});
    row->actionButton = action->gameObject();
    action->gameObject()->SetActive(false);
    row->particlesParent = rect;
    row->claimableTextColor = {1, 0.9f, 0.45f, 1};
    return row;
}

}  // namespace

// With its centre at -90 and a height of 1740, the panel reaches from 780 above the centre of the
// root to 960 below it.
void BuildDailyQuestScreen(engine::Transform* root, engine::GameObject* questButton) {
    // From the header's lower edge (it names the screen and carries its back button) to the foot of
    // the screen, where the hidden bottom bar would be: no strip of the hub shows through.
    engine::RectTransform* panel =
        SceneUi::MakeRect("Daily Quest Panel", root, {0.5f, 0.5f}, {0, -90}, {1080, 1740});
    // The last argument lets the image take touches, so a tap between the rows does not fall
    // through to the hub.
    SceneUi::AddImage(panel, kPanelColor, true);
    panel->gameObject()->AddComponent<DailyQuestScreen>();
    auto* menu = panel->gameObject()->AddComponent<DailyQuestMenu>();
    menu->panel = panel->gameObject();
    menu->questButton = questButton;
    menu->contentSpacing = kRowSpacing;
    menu->spawnInterval = 0.12f;
    menu->tutorialIntroDone = {"DAILY_QUEST_INTRO", "1"};

    // Left of the achievements tab, which shares its row.
    engine::RectTransform* timer = SceneUi::MakeRect("Quest Reset", panel, {0, 1}, {370, -70}, {700, 80});
    SceneUi::AddLabel(SceneUi::MakeRect("Quest Reset Caption", timer, {0, 0.5f}, {220, 0}, {440, 80}),
                      LocalizationTermConstants::GetLocalized("RESETS_IN"), 36);
    menu->resetTimer =
        SceneUi::AddLabel(SceneUi::MakeRect("Quest Reset Timer", timer, {1, 0.5f}, {-200, 0}, {400, 80}), "",
                          44, {1, 0.85f, 0.3f, 1});
    engine::RectTransform* dot = SceneUi::MakeRect("Quest Screen Notif", timer, {1, 1}, {-60, -10}, {30, 30});
    SceneUi::AddImage(dot, {0.95f, 0.2f, 0.2f, 1}, false);
    dot->gameObject()->SetActive(false);
    menu->notifs.push_back(dot->gameObject());

    // The list slides up into place when the screen opens; the rows then slide in one by one.
    // Its centre is its pivot: the top edge rests 170 below the panel's.
    constexpr float kListHeight = 1300;
    // Works out to -170 - 650 = -820, measured from the panel's top edge to the list's centre.
    constexpr float kListY = -170 - kListHeight / 2;
    engine::RectTransform* list =
        SceneUi::MakeRect("Quest List", panel, {0.5f, 1}, {0, kListY}, {1000, kListHeight});
    auto* slide = list->gameObject()->AddComponent<EasyUI::Scroller>();
    slide->speed = 4000;
    // Starts 200 lower, at -1020, and ends at the resting place of -820.
    slide->SetTargetPositions({0, kListY - 200}, {0, kListY});
    // Bound to the end of the slide, so the menu's Initialize runs once the list is at rest and
    // not while it is still moving.
    slide->onEndReached.AddPersistentCall(menu, "Initialize");
    menu->scrollerParent = slide;
    menu->contentParent = list;
    // An empty marker for the first row's centre: at 130 down, a row of half height 110 starts 20
    // below the list's top edge.
    menu->firstContentPosition =
        SceneUi::MakeRect("First Quest Position", list, {0.5f, 1}, {0, -130}, {10, 10});
    // A child of the panel and not of the list, so it stays still while the list slides.
    menu->spinner = SceneUi::MakeRect("Quest Spinner", panel, {0.5f, 0.5f}, {0, 0}, {120, 120})->gameObject();
    SceneUi::AddLabel(engine::RectTransform::From(menu->spinner->transform()), "...", 60);
    menu->spinner->SetActive(false);
    // The counter lives inside the lambda, which has to be mutable to advance it. It is never
    // reset, so rows made later carry on the numbering, and a copy of the callable counts on its
    // own.
    menu->rowTemplate = [made = 0](engine::Transform* parent) mutable { return MakeRow(parent, made++); };
}

}  // namespace Scenes
