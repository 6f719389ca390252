// "Stage Screen": the older stage selection flow, for trying only (--scene "Stage Screen"); the
// hub never leads here and its play starts nothing.
#include <string>

#include "assembly/scenes/KlonderScreens.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hub/CharacterManager.h"
#include "hub/StageInfo.h"
#include "hub/StageInfoMenu.h"
#include "hub/TeamSelectManager.h"
#include "ui/widgets/ScalingScrollView.h"
#include "ui/widgets/TabButtonGroup.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;

const Color kPanelColor{0.05f, 0.08f, 0.12f, 0.96f};
const Color kTabColor{0.2f, 0.3f, 0.45f, 1};
const Color kActionColor{0.25f, 0.55f, 0.3f, 1};

// The map: one node a story stage, stacked upwards, with its three stars.
void BuildMap() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Stage Map Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    // The orthographic size is half the view's height, so at y = 0 the camera sees from -5 to 5.
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
    engine::GameObject* map = engine::GameObject::Create("Stage Map");
    map->AddComponent<StageSelect::StageSelectionController>();
    int n = 0;
    for (const auto& record : SceneData::Main().campaign.stages) {
        StageInfo* stage = record.info.get();
        // Records without a stage, tutorials and events are passed over before n is raised, so the
        // zigzag has no holes where they stood.
        if (!stage || stage->isTutorial || stage->isEvent) continue;
        engine::GameObject* node = engine::GameObject::Create(
            "Stage Node " + std::to_string(stage->chapterNumber) + "-" + std::to_string(stage->stageNumber));
        node->transform()->SetParent(map->transform(), false);
        // Even nodes stand left and odd ones right, each 1.6 higher than the last: n = 0 is at
        // (-1.2, -3.5), n = 1 at (1.2, -1.9), and n = 6 at (-1.2, 6.1), already above the camera's
        // first view.
        node->transform()->SetLocalPosition({(n % 2 == 0) ? -1.2f : 1.2f, -3.5f + 1.6f * n, 0});
        auto* sprite = node->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("white_square");
        auto* button = node->AddComponent<StageSelect::StageButton>();
        button->buttonSprite = sprite;
        // The node keeps a plain pointer to a stage that the campaign's record holds, so the
        // campaign must outlive the map.
        button->stageInfo = stage;
        button->unplayedStage = engine::SpriteRegistry::Find("button_disabled");
        button->playedStage = engine::SpriteRegistry::Find("white_square");
        // The stars hang under one holder, so the button can hide all three at once.
        engine::GameObject* holder = engine::GameObject::Create("Stars");
        holder->transform()->SetParent(node->transform(), false);
        button->starsHolder = holder;
        for (int s = 0; s < 3; ++s) {
            engine::GameObject* star = engine::GameObject::Create("Star " + std::to_string(s + 1));
            star->transform()->SetParent(holder->transform(), false);
            star->transform()->SetLocalPosition({-0.35f + 0.35f * s, 0.7f, 0});
            star->transform()->SetLocalScale({0.25f, 0.25f, 1});
            auto* look = star->AddComponent<engine::SpriteRenderer>();
            look->SetSprite("white_square");
            button->stars.push_back(look);
        }
        // n counts the nodes made, and the test comes after a node is complete, so the map has
        // exactly kPieces nodes when there are enough stages and fewer otherwise.
        if (++n == StageSelect::StageSelectionController::kPieces) break;
    }
}

// The stage-information panel: the tabs, the reward and quick-loot panels, play and team buttons.
void BuildStageInfo(engine::Transform* root) {
    RectTransform* rect = SceneUi::MakeStretched("Stage Info Screen", root);
    // The menu sits on the full-size root and the visible panel is its child, so the panel can be
    // hidden while the menu stays active to show it again.
    auto* menu = rect->gameObject()->AddComponent<StageSelect::StageInfoMenu>();
    RectTransform* panel = SceneUi::MakeRect("Stage Info Panel", rect, {0.5f, 0.5f}, {0, 300}, {1000, 900});
    SceneUi::AddImage(panel, kPanelColor, true);
    menu->panel = panel->gameObject();
    auto* group = panel->gameObject()->AddComponent<TabButtonGroup>();
    menu->tabGroup = group;
    const char* terms[] = {"EASY", "MEDIUM", "HARD"};
    StageSelect::StageDifficultyButton* tabs[3] = {};
    // d serves as index into the terms, as the tab's place and as its difficulty value, so the
    // order of the terms has to follow the difficulty numbers. Tabs stand at x = -310, 0 and 310,
    // which leaves 20 between them at a width of 290.
    for (int d = 0; d < 3; ++d) {
        engine::Button* button = AddColouredButton(std::string(terms[d]) + " Tab", panel, {0.5f, 1},
                                                   {(d - 1) * 310.0f, -120}, {290, 140}, kTabColor, terms[d]);
        auto* tab = button->gameObject()->AddComponent<StageSelect::StageDifficultyButton>();
        tab->group = group;
        tab->difficulty = d;
        // Takes no argument, so the group must be assigned before it; the difficulty is set by
        // then too.
        tab->RegisterToGroup();
        RectTransform* selected = SceneUi::MakeRect(std::string(terms[d]) + " Tab Selected",
                                                    button->transform(), {0.5f, 0}, {0, 8}, {260, 12});
        SceneUi::AddImage(selected, {1, 0.85f, 0.3f, 1}, false);
        tab->selectedDisplay = selected->gameObject();
        RectTransform* locked =
            SceneUi::MakeStretched(std::string(terms[d]) + " Tab Lock", button->transform());
        SceneUi::AddImage(locked, {0, 0, 0, 0.6f}, false);
        tab->lockedObject = locked->gameObject();
        tabs[d] = tab;
    }
    menu->easyButton = tabs[0];
    menu->mediumButton = tabs[1];
    menu->hardButton = tabs[2];

    RectTransform* reward = SceneUi::MakeRect("Stage Reward Panel", panel, {0.5f, 0.5f}, {0, 20}, {900, 300});
    SceneUi::AddImage(reward, {0.1f, 0.14f, 0.22f, 1}, false);
    menu->rewardPanel = reward->gameObject();
    menu->rewardIcon =
        SceneUi::AddImage(SceneUi::MakeRect("Stage Reward Icon", reward, {0.5f, 0.5f}, {-250, 0}, {140, 140}),
                          Color::white(), false);
    menu->rewardAmount =
        SceneUi::MakeLabel("Stage Reward Amount", reward, {0.5f, 0.5f}, {-80, 0}, {160, 80}, "", 44);
    menu->rewardGoldAmount = SceneUi::MakeLabel("Stage Reward Gold", reward, {0.5f, 0.5f}, {200, 0},
                                                {300, 80}, "", 56, {1, 0.85f, 0.3f, 1});

    // Lies on exactly the same rect as the reward panel. It is switched off below, so the reward
    // panel is the one in view first, and the two have to be swapped, not shown together.
    RectTransform* loot =
        SceneUi::MakeRect("Stage Quick Loot Panel", panel, {0.5f, 0.5f}, {0, 20}, {900, 300});
    SceneUi::AddImage(loot, {0.22f, 0.16f, 0.1f, 1}, false);
    menu->autoLootPanel = loot->gameObject();
    menu->autoRewardIcon =
        SceneUi::AddImage(SceneUi::MakeRect("Quick Loot Icon", loot, {0.5f, 0.5f}, {-250, 0}, {140, 140}),
                          Color::white(), false);
    menu->autoRewardAmount =
        SceneUi::MakeLabel("Quick Loot Amount", loot, {0.5f, 0.5f}, {-80, 0}, {160, 80}, "", 44);
    menu->autoRewardGoldAmount = SceneUi::MakeLabel("Quick Loot Gold", loot, {0.5f, 0.5f}, {200, 0},
                                                    {300, 80}, "", 56, {1, 0.85f, 0.3f, 1});
    menu->cooldownImage =
        SceneUi::AddImage(SceneUi::MakeRect("Quick Loot Cooldown", loot, {0.5f, 0}, {0, 30}, {800, 20}),
                          {0.4f, 0.7f, 1, 1}, false);
    // An image obeys a fill amount only as Filled, which the bar needs to show a share of the
    // cooldown.
    menu->cooldownImage->SetType(engine::Image::Type::Filled);
    menu->cooldownText =
        SceneUi::MakeLabel("Quick Loot Cooldown Text", loot, {0.5f, 1}, {0, -40}, {400, 60}, "", 40);
    loot->gameObject()->SetActive(false);

    menu->playButton = AddColouredButton("Stage Info Play Button", panel, {0.5f, 0}, {-230, 120}, {400, 150},
                                         kActionColor, "PLAY")
                           ->gameObject();
    engine::Button* team = AddColouredButton("Stage Info Team Button", panel, {0.5f, 0}, {230, 120},
                                             {400, 150}, kTabColor, "TEAM");
    // Bound by name, so renaming ShowTeamSelect would still compile here and leave the button
    // without its handler.
    team->onClick.AddPersistentCall(menu, "ShowTeamSelect");
    menu->teamButton = team->gameObject();
}

// The two-slot team picker with its carousel of klonders.
void BuildTeamPicker(engine::Transform* root) {
    RectTransform* rect = SceneUi::MakeStretched("Team Select", root);
    rect->gameObject()->SetActive(false);  // set up before it wakes
    auto* manager = rect->gameObject()->AddComponent<TeamSelectManager>();
    RectTransform* panel = SceneUi::MakeRect("Team Select Panel", rect, {0.5f, 0}, {0, 420}, {1080, 640});
    SceneUi::AddImage(panel, kPanelColor, true);
    manager->panel = panel->gameObject();
    // Begins midway between the slots at their height, to be moved onto the chosen one. At 270 by
    // 230 around a slot of 240 by 200 it leaves a rim of 15 on each side.
    RectTransform* outline = SceneUi::MakeRect("Team Slot Outline", panel, {0.5f, 1}, {0, -130}, {270, 230});
    SceneUi::AddImage(outline, {1, 0.85f, 0.3f, 0.5f}, false);
    manager->selectedSlotOutline = outline;
    // The first slot goes to x = -150 and any other to 150, so the layout holds for two slots; a
    // larger kSlots would need new places here.
    for (int i = 0; i < TeamSelectManager::kSlots; ++i) {
        engine::Button* button =
            AddColouredButton("Team Slot " + std::to_string(i + 1), panel, {0.5f, 1},
                              {(i == 0 ? -150.0f : 150.0f), -130}, {240, 200}, kTabColor, "EMPTY_SLOT");
        auto* slot = button->gameObject()->AddComponent<TeamCharacterSlot>();
        slot->slotIndex = i;
        slot->rectTransform = RectTransform::From(button->transform());
        slot->image = SceneUi::AddImage(
            SceneUi::MakeStretched("Team Slot Portrait " + std::to_string(i + 1), button->transform()),
            Color::white(), false);
        button->onClick.AddPersistentCall(slot, "SetSelectingSlot");
        // Pushed in loop order, so a slot's place in teamSlots equals its slotIndex, while the
        // object names count from 1.
        manager->teamSlots.push_back(slot);
    }
    // The carousel of klonders.
    RectTransform* view = SceneUi::MakeRect("Team Carousel", panel, {0.5f, 0}, {0, 200}, {1080, 300});
    // Nearly transparent, but it takes the touches: without a graphic here a drag that begins
    // between entries would not reach the ScrollRect.
    SceneUi::AddImage(view, {0, 0, 0, 0.01f}, true);
    RectTransform* content = SceneUi::MakeRect("Team Carousel Content", view, {0, 0.5f}, {0, 0}, {1080, 300});
    // Anchor and pivot at the left edge keep the start of the row in place while the content
    // widens to the right.
    content->SetPivot({0, 0.5f});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    auto* carousel = view->gameObject()->AddComponent<ScalingScrollView>();
    carousel->content = content;
    carousel->contentView = view;
    // The pattern for the carousel's entries. It belongs to the panel, not to the scrolled
    // content, and is switched off once wired, so it is not itself an entry in the row.
    RectTransform* entry = SceneUi::MakeRect("Team Entry", panel, {0.5f, 0.5f}, {0, 0}, {220, 260});
    auto* content0 = entry->gameObject()->AddComponent<TeamSelectContent>();
    content0->rectTransform = entry;
    content0->entryBG = SceneUi::AddImage(entry, kTabColor, true);
    content0->portrait =
        SceneUi::AddImage(SceneUi::MakeRect("Team Entry Portrait", entry, {0.5f, 0.5f}, {0, 10}, {180, 180}),
                          Color::white(), false);
    content0->border = SceneUi::AddImage(
        SceneUi::MakeRect("Team Entry Border", entry, {0.5f, 1}, {0, -6}, {210, 10}), Color::white(), false);
    content0->triangleIcon = SceneUi::AddImage(
        SceneUi::MakeRect("Team Entry Type", entry, {0, 1}, {30, -30}, {44, 44}), Color::white(), false);
    RectTransform* lock = SceneUi::MakeStretched("Team Entry Lock", entry);
    SceneUi::AddImage(lock, {0, 0, 0, 0.6f}, false);
    content0->lockObject = lock->gameObject();
    engine::Button* select = AddColouredButton("Team Entry Select Button", entry, {0.5f, 0}, {0, -30},
                                               {200, 70}, kActionColor, "SELECT");
    select->onClick.AddPersistentCall(content0, "SelectCharacter");
    content0->selectButton = select->gameObject();
    for (int i = 0; i < TeamSelectManager::kSlots; ++i) {
        // One mark per team slot, from the right edge inwards: x = -24 for slot 1 and -64 for slot
        // 2, each 30 wide with 10 between.
        RectTransform* mark = SceneUi::MakeRect("Team Entry Slot " + std::to_string(i + 1), entry, {1, 1},
                                                {-24.0f - 40 * i, -24}, {30, 30});
        SceneUi::AddImage(mark, {1, 0.85f, 0.3f, 1}, false);
        content0->selectedIdentifiers.push_back(mark->gameObject());
    }
    entry->gameObject()->SetActive(false);
    carousel->entryTemplate = content0;
    manager->scrollView = carousel;
    for (const auto& k : SceneData::Main().klonders) {
        // Opened on its own, no roster has read the save yet.
        if (!CharacterManager::instance) k->LoadData();
        // Plain pointers: SceneData keeps the klonders, so it must outlive the manager's use of
        // them. Any loading comes first, so the list holds klonders with their saved state.
        manager->charactersData.push_back(k.get());
    }
    AddColouredButton("Team Play Button", panel, {0.5f, 0}, {0, 70}, {400, 110}, kActionColor, "PLAY")
        ->onClick.AddPersistentCall(manager, "Play");
    // Waking is the last step. By now the slots, the entry template and the list of klonders are
    // filled in, so the manager can rely on them from its first call.
    rect->gameObject()->SetActive(true);
}

// Opened on its own, the scene shows its screen and the picker once both have started.
class StageScreenTryOut : public engine::Component {
public:
    // Both calls are static, so the opener needs no pointer to the two screens; it is created
    // after them and has no other task.
    void Start() override {
        StageSelect::StageInfoMenu::ShowMenu();
        TeamSelectManager::ShowMenu();
    }
};

}  // namespace

// The map lies in the world in front of its own camera, while the info screen and the team picker
// share one canvas.
void BuildStageSelect(engine::Scene) {
    BuildMap();
    engine::Canvas* canvas = SceneUi::MakeCanvas("Stage Screen", 10);
    SceneUi::FitReference(canvas);
    BuildStageInfo(canvas->transform());
    BuildTeamPicker(canvas->transform());
    // For trying: the first story stage on its screen, and the team picker.
    if (StageInfo* first = SceneData::Main().firstLevelStage) {
        // The selection is set before the opener exists, so the info screen has a stage to show
        // when it opens. Without a first stage neither happens and both screens stay as built.
        GameManager::SetSelectedStageInfo(first, static_cast<int>(StageInfo::Difficulty::EASY));
        engine::GameObject::Create("Stage Screen Opener")->AddComponent<StageScreenTryOut>();
    }
}

}  // namespace Scenes
