/*
 * Builds the hub's stage selection in code: chapter lists, chapter panels with their stage tiles,
 * the difficulty menu, and overlays for the level-gap question and the chapter unlock.
 * BuildStageScreen makes the lists and overlays at once, but gives the screen functions that make
 * chapter panels and the difficulty menu on demand. The builders store the parts they make in
 * fields of the hub's components, which fill and show them later. Tiles meant for copying are kept
 * as inactive templates and bind their clicks with persistent calls; one-off buttons can use
 * listeners that check a Ref first.
 */
#include <string>

#include "assembly/scenes/KlonderScreens.h"
#include "assembly/scenes/PetScreens.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "assembly/scenes/StageScreens.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/Chapter.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/ChapterInfo.h"
#include "hub/StageButton.h"
#include "hub/StageButtonAnimation.h"
#include "hub/StageButtonsMenu.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "ui/overlays/Fade.h"
#include "ui/widgets/RectContentLayout.h"
#include "ui/widgets/RecyclingScrollView.h"

namespace Scenes {

namespace {

const engine::Color kListColor{0.06f, 0.12f, 0.1f, 1};
const engine::Color kTileColor{0.2f, 0.3f, 0.45f, 1};
const engine::Color kBorderColor{0.75f, 0.6f, 0.25f, 1};
const engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 0.97f};
const engine::Color kLootColor{0.55f, 0.35f, 0.15f, 1};
const engine::Color kStarColor{1.0f, 0.85f, 0.3f, 1};

constexpr engine::Vector2 kChapterTileSize{900, 220};
constexpr float kChapterSpacing = 40;
constexpr float kListTop = 250;  // the chapter lists start under the header
constexpr engine::Vector2 kStageTileSize{900, 170};
constexpr float kStageSpacing = 20;

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    return SceneUi::MakeRect(name, parent, anchor, position, size);
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, const std::string& text = "") {
    return SceneUi::AddLabel(Rect(name, parent, {0.5f, 0.5f}, position, size), text, fontSize);
}

// A label showing a term in the current language, following language changes.
engine::Text* TermLabel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                        engine::Vector2 size, int fontSize, const std::string& term) {
    return SceneUi::AddTermLabel(Rect(name, parent, {0.5f, 0.5f}, position, size), term, fontSize);
}

// Adds the graphic and the button to the same object. The graphic is an Image that accepts taps,
// and callers rely on that type when they cast targetGraphic back.
engine::Button* MakeButton(engine::RectTransform* rect, engine::Color color) {
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, color, true);
    return button;
}

// Where a panel made under `parent` comes to rest: one marker per parent, made with the first panel.
engine::RectTransform* Destination(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                                   float y) {
    // A second panel under the same parent gets the existing marker, so its anchor and y are
    // ignored. Story and event panels ask for the same name and so share one marker.
    if (engine::Transform* found = parent->Find(name)) return engine::RectTransform::From(found);
    return Rect(name, parent, anchor, {0, y}, {0, 0});
}

// A chapter's tile: name, stars, lock and the bubble that explains a lock.
StageScreen::ChapterButton* BuildChapterTile(const std::string& name, engine::Transform* parent,
                                             engine::Vector2 anchor, engine::Vector2 position,
                                             bool clickable) {
    engine::RectTransform* rect = Rect(name, parent, anchor, position, kChapterTileSize);
    auto* tile = rect->gameObject()->AddComponent<StageScreen::ChapterButton>();
    if (clickable) {
        // A persistent call: the list's copies of the tile each call their own.
        MakeButton(rect, kTileColor)->onClick.AddPersistentCall(tile, "OnClick");
    } else {
        // The tile then only displays, as in the chapter panel and the unlock ceremony; its image
        // takes no taps.
        SceneUi::AddImage(rect, kTileColor, false);
    }
    tile->chapterBG =
        SceneUi::AddImage(SceneUi::MakeStretched(name + " Background", rect), {1, 1, 1, 0.15f}, false);
    tile->chapterName = Label(name + " Name", rect, {0, 40}, {800, 90}, 60);
    tile->chapterStarsInfo = Label(name + " Stars", rect, {0, -50}, {400, 70}, 44);
    engine::RectTransform* fill = Rect(name + " Star Fill", rect, {0.5f, 0}, {0, 12}, {800, 16});
    tile->chapterStarFillImage = SceneUi::AddImage(fill, kStarColor, false);
    // The bar shows the share of stars by filling from one side, which needs the Filled type; on a
    // plain image the fill amount would have no effect.
    tile->chapterStarFillImage->SetType(engine::Image::Type::Filled);
    tile->chapterStarFillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    tile->chapterStarFillImage->SetFillAmount(0);  // a locked chapter shows no share
    // The overlay dims the tile, and both texts of the lock are its children, so they come and go
    // with lockedObject.
    engine::RectTransform* locked = SceneUi::MakeStretched(name + " Lock", rect);
    SceneUi::AddImage(locked, {0, 0, 0, 0.6f}, false);
    SceneUi::AddTermLabel(SceneUi::MakeRect(name + " Lock Label", locked, {0.8f, 0.5f}, {0, 0}, {200, 80}),
                          "LOCKED", 40);
    tile->unlockStars = Label(name + " Unlock Stars", locked, {-300, -50}, {200, 70}, 40);
    tile->lockedObject = locked->gameObject();
    engine::RectTransform* bubble = Rect(name + " Notif", rect, {0.5f, 0}, {0, -50}, {900, 90});
    SceneUi::AddImage(bubble, {0.1f, 0.1f, 0.12f, 0.95f}, false);
    tile->notifText = SceneUi::AddLabel(SceneUi::MakeStretched(name + " Notif Text", bubble), "", 38);
    tile->notifObject = bubble->gameObject();
    bubble->gameObject()->SetActive(false);
    return tile;
}

// One list of chapter tiles on a recycling scroll view under the header, its tiles named after
// their chapters ("Chapter Button 1", ... or "Event Chapter Button 1", ...).
StageScreen::ChapterButtonsMenu* BuildChapterList(const std::string& name, engine::Transform* parent,
                                                  const std::string& tilePrefix) {
    engine::RectTransform* rect = SceneUi::MakeStretched(name, parent);
    SceneUi::AddImage(rect, kListColor, true);
    rect->gameObject()->SetActive(false);  // set up before it wakes
    auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* fade = rect->gameObject()->AddComponent<Fade>();

    // The view: from under the header to the screen's foot; drags scroll it, tiles outside are clipped.
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // Writes the content rect through the pointer: content is null before this call and ready for
    // the recycling view after it.
    engine::RectTransform* view = MakeVerticalList(name + " View", rect, kListTop, &content, &scroll);

    // The template hangs under the list's root, not under the content, so it is not one of the
    // rows and does not scroll. The prefix ends in a space, which makes the names come out as
    // "Chapter Button Template" here and "Chapter Button 1" for a copy.
    StageScreen::ChapterButton* tile =
        BuildChapterTile(tilePrefix + "Template", rect, {0.5f, 1}, {0, 0}, true);
    engine::RectTransform* row = engine::RectTransform::From(tile->transform());
    // With anchor and pivot both at the top edge, a row's position gives the place of its top,
    // whatever its height.
    row->SetPivot({0.5f, 1});
    tile->gameObject()->SetActive(false);
    auto* recycling = view->gameObject()->AddComponent<RecyclingScrollView>();
    recycling->contentRect = content;
    recycling->viewPort = view;
    recycling->rowTemplate = row;
    recycling->itemSpacing = kChapterSpacing;
    recycling->topBorder = 0;
    recycling->botBorder = kChapterSpacing;

    auto* list = rect->gameObject()->AddComponent<StageScreen::ChapterButtonsMenu>();
    list->panelRoot = rect->gameObject();
    list->recyclingScrollView = recycling;
    list->canvasGroup = group;
    list->fade = fade;
    list->tileNamePrefix = tilePrefix;
    // Returned still inactive, so whoever shows the list also wakes its components for the first
    // time.
    return list;
}

// The stage tile the list copies once per stage; its copies are named after their stage.
engine::RectTransform* BuildStageTileTemplate(engine::Transform* parent) {
    engine::RectTransform* rect = Rect("Stage Tile", parent, {0.5f, 1}, {0, 0}, kStageTileSize);
    rect->SetPivot({0.5f, 1});
    auto* tile = rect->gameObject()->AddComponent<StageScreen::StageButton>();
    // Set on this template so that the copies take their stage's name; the tile in the difficulty
    // menu leaves it unset and keeps its fixed name.
    tile->nameAfterStage = true;
    tile->button = MakeButton(rect, kTileColor);
    // Valid because MakeButton puts an Image in targetGraphic; a different graphic there would
    // make this cast undefined.
    tile->stageButtonImage = static_cast<engine::Image*>(tile->button->targetGraphic.get());
    // The handler is given by name, so renaming OnClick, or AutoLoot further down, would still
    // compile here but break the call. The persistent form lets each copy call itself and not the
    // template.
    tile->button->onClick.AddPersistentCall(tile, "OnClick");
    tile->nameText = Label("Stage Name", rect, {-300, 20}, {260, 90}, 56);
    tile->normalStarCountText = Label("Easy Star Count", rect, {-60, 30}, {200, 60}, 40);
    tile->hardStarCountText = Label("Hard Star Count", rect, {-60, -30}, {200, 60}, 40);
    TermLabel("Easy Star Label", rect, {-160, 30}, {120, 60}, 32, "EASY");
    TermLabel("Hard Star Label", rect, {-160, -30}, {120, 60}, 32, "HARD");
    tile->rewardItemIcon = SceneUi::AddImage(Rect("Reward Icon", rect, {0.5f, 0.5f}, {90, 0}, {110, 110}),
                                             engine::Color::white(), false);
    engine::RectTransform* fresh = Rect("New Label", rect, {0.5f, 0.5f}, {-300, -50}, {160, 50});
    SceneUi::AddTermLabel(fresh, "NEW", 36, kStarColor);
    tile->newLabel = fresh->gameObject();
    engine::RectTransform* locked = SceneUi::MakeStretched("Locked Label", rect);
    SceneUi::AddImage(locked, {0, 0, 0, 0.55f}, false);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Locked Text", locked, {0.5f, 0.5f}, {250, 0}, {300, 80}),
                          "LOCKED", 44);
    tile->lockedLabel = locked->gameObject();

    // The whole quick-loot block is one object, switched off below, so its labels, cost and
    // cooldown appear together once it is turned on.
    engine::RectTransform* loot = Rect("Quick Loot Button", rect, {1, 0.5f}, {-130, 0}, {220, 140});
    tile->autoLootButton = MakeButton(loot, kLootColor);
    tile->autoLootButton->onClick.AddPersistentCall(tile, "AutoLoot");
    TermLabel("Quick Loot Label", loot, {0, 35}, {210, 60}, 34, "LOOT");
    // Energy and ticket cost occupy the same place, so they have to be shown one at a time. The
    // tile keeps their objects and can switch whole labels.
    tile->autoLootEnergyDisplay =
        TermLabel("Quick Loot Energy", loot, {0, -25}, {210, 50}, 30, "TWO_ENERGY")->gameObject();
    tile->autoLootSkipTicketDisplay =
        TermLabel("Quick Loot Ticket", loot, {0, -25}, {210, 50}, 30, "TWO_TICKETS")->gameObject();
    engine::RectTransform* cooldown = SceneUi::MakeStretched("Quick Loot Cooldown", loot);
    tile->cooldownImage = SceneUi::AddImage(cooldown, {0, 0, 0, 0.7f}, false);
    tile->cooldownText =
        SceneUi::AddLabel(SceneUi::MakeStretched("Quick Loot Cooldown Text", cooldown), "", 40);
    cooldown->gameObject()->SetActive(false);
    loot->gameObject()->SetActive(false);
    return rect;
}

// A chapter's panel: its tile, the border that drops open and the stage list beneath.
engine::Transform* BuildChapterPanel(engine::Transform* parent, bool event) {
    // The event flag changes only the object's name; both kinds share layout and components. The
    // panel starts 360 below the top edge, the same height as its destination marker.
    engine::RectTransform* rect =
        Rect(event ? "Event Chapter Panel" : "Chapter Panel", parent, {0.5f, 1}, {0, -360}, kChapterTileSize);
    auto* chapter = rect->gameObject()->AddComponent<StageScreen::Chapter>();
    chapter->destination = Destination(parent, "Chapter Panel Destination", {0.5f, 1}, -360);
    chapter->chapterButton = BuildChapterTile("Chapter Panel Tile", rect, {0.5f, 0.5f}, {0, 0}, false);

    // Starts with zero height at the tile's lower edge, to be stretched as the panel opens. At 940
    // wide it stands out 20 on each side of the 900 wide tile.
    engine::RectTransform* border = Rect("Chapter Border", rect, {0.5f, 0}, {0, 0}, {940, 0});
    chapter->chapterBorder = SceneUi::AddImage(border, kBorderColor, false);

    engine::RectTransform* listRoot = Rect("Stage List", rect, {0.5f, 0}, {0, -40}, {1000, 0});
    auto* stageMenu = listRoot->gameObject()->AddComponent<StageScreen::StageButtonsMenu>();
    stageMenu->panel = listRoot->gameObject();
    engine::RectTransform* content = Rect("Stage List Content", listRoot, {0.5f, 1}, {0, 0}, {1000, 0});
    // With this pivot the content keeps its top edge in place as it grows, so added tiles lengthen
    // the list downwards.
    content->SetPivot({0.5f, 1});
    auto* layout = content->gameObject()->AddComponent<RectContentLayout>();
    layout->rectT = content;
    layout->objectSpacing = kStageSpacing;
    // Kept beside the content and switched off, so that the layout can copy it without it standing
    // among the stages itself.
    engine::RectTransform* tileTemplate = BuildStageTileTemplate(listRoot);
    tileTemplate->gameObject()->SetActive(false);
    layout->elementTemplate = tileTemplate;
    stageMenu->rectContentLayout = layout;
    chapter->stageMenu = stageMenu;
    return rect;
}

// Makes one difficulty button and hands its two texts back through label and level, which may not
// be null. The difficulty indexes the three names, so it must be 0, 1 or 2; stars may be 0, which
// leaves the button's star list empty.
StageScreen::StageDifficultyButton* BuildDifficultyButton(StageScreen::StageDifficultyMenu* menu,
                                                          engine::Transform* parent, const std::string& name,
                                                          int difficulty, float x, int stars,
                                                          engine::Text** label, engine::Text** level) {
    engine::RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {x, 120}, {280, 260});
    auto* button = rect->gameObject()->AddComponent<StageScreen::StageDifficultyButton>();
    button->button = MakeButton(rect, kTileColor);
    button->image = static_cast<engine::Image*>(button->button->targetGraphic.get());
    button->difficulty = difficulty;
    button->stageDifficultyMenu = menu;
    // The listener holds a Ref and tests it, so a click that comes after the component is gone
    // does nothing.
    engine::Ref<StageScreen::StageDifficultyButton> ref = button;
    button->button->onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    static const char* kNames[] = {"EASY", "MEDIUM", "HARD"};
    *label = TermLabel(name + " Label", rect, {0, 70}, {260, 70}, 44, kNames[difficulty]);
    *level = Label(name + " Level", rect, {0, 0}, {260, 60}, 40);
    for (int i = 0; i < stars; ++i) {
        // Centred for three stars: i = 0, 1, 2 gives x = -70, 0, 70. Another count would need a
        // different start to stay centred.
        engine::RectTransform* star = Rect(name + " Star " + std::to_string(i + 1), rect, {0.5f, 0.5f},
                                           {-70.0f + 70.0f * i, -80}, {56, 56});
        SceneUi::AddImage(star, kStarColor, false);
        button->stars.emplace_back(star->gameObject());
    }
    return button;
}

// The menu a stage tile opens: the stage again, its difficulties, the klonder and play.
StageScreen::StageDifficultyMenu* BuildDifficultyMenu(engine::Transform* parent) {
    engine::RectTransform* rect = Rect("Difficulty Menu", parent, {0.5f, 0}, {0, -700}, {1000, 1000});
    auto* menu = rect->gameObject()->AddComponent<StageScreen::StageDifficultyMenu>();
    auto* animation = rect->gameObject()->AddComponent<StageButtonAnimation>();
    // The marker lies at the same place as the menu's root, 700 under the lower edge of the
    // parent, and tells the animation where the menu comes to rest.
    animation->destination = Destination(parent, "Difficulty Menu Destination", {0.5f, 0}, -700);

    // The visible part is a child of the object that carries the menu and its animation, so hiding
    // the panel does not stop those two.
    engine::RectTransform* panel = SceneUi::MakeStretched("Difficulty Panel", rect);
    SceneUi::AddImage(panel, kPanelColor, true);  // nothing behind it takes a tap
    menu->panel = panel->gameObject();

    engine::RectTransform* copy = Rect("Difficulty Stage Tile", panel, {0.5f, 1}, {0, -100}, kStageTileSize);
    SceneUi::AddImage(copy, kTileColor, false);
    // A StageButton with no engine button of its own: just the name and the two star counts are
    // wired, so it shows the chosen stage and cannot be pressed. Code that fills a StageButton
    // meets one here without icon, lock or quick-loot parts.
    auto* tile = copy->gameObject()->AddComponent<StageScreen::StageButton>();
    tile->nameText = Label("Difficulty Stage Name", copy, {-250, 0}, {300, 90}, 56);
    tile->normalStarCountText = Label("Difficulty Easy Stars", copy, {100, 30}, {200, 60}, 40);
    tile->hardStarCountText = Label("Difficulty Hard Stars", copy, {100, -30}, {200, 60}, 40);
    menu->stageButton = tile;
    menu->recommendedTypeImage = SceneUi::AddImage(
        Rect("Recommended Type", panel, {0.5f, 1}, {380, -100}, {110, 110}), engine::Color::white(), false);

    // Just a rect for the animation to work with: the difficulty buttons are children of the
    // panel, not of this.
    engine::RectTransform* mask = Rect("Difficulty Panel Mask", panel, {0.5f, 0.5f}, {0, 150}, {960, 360});
    animation->difficultyPanelMask = mask;
    // Shared by the three calls below, each of which overwrites both; they must be stored in the
    // menu before the next call, or the texts of one difficulty would be lost.
    engine::Text *label = nullptr, *level = nullptr;
    menu->easyButton =
        BuildDifficultyButton(menu, panel, "Easy Difficulty Button", 0, -310, 3, &label, &level);
    menu->easyLabelText = label;
    menu->easyLevelText = level;
    menu->mediumButton =
        BuildDifficultyButton(menu, panel, "Medium Difficulty Button", 1, 0, 0, &label, &level);
    menu->mediumLabelText = label;
    menu->mediumLevelText = level;
    menu->hardButton =
        BuildDifficultyButton(menu, panel, "Hard Difficulty Button", 2, 310, 3, &label, &level);
    menu->hardLabelText = label;
    menu->hardLevelText = level;

    // Smaller than a roster tile: it sits between the difficulties and the play button.
    menu->characterButton = BuildCharacterTile("Difficulty Klonder Tile", panel, {0.5f, 0.5f}, {0, -118},
                                               CharacterButton::CharacterButtonType::STAGE_SCREEN, true);
    menu->characterButton->transform()->SetLocalScale({0.62f, 0.62f, 1});
    // The pets that go along, beside the klonder that plays.
    AddCompactPetsButton(panel, {0.5f, 0.5f}, {310, -118}, {240, 120});

    engine::RectTransform* play = Rect("Difficulty Play Button", panel, {0.5f, 0}, {0, 160}, {520, 170});
    // PlayButton holds the logic and the engine's Button the tap handling, both on the same
    // object; the listener joins them.
    auto* playButton = play->gameObject()->AddComponent<PlayButton>();
    playButton->menu = menu;
    engine::Ref<PlayButton> playRef = playButton;
    MakeButton(play, {0.25f, 0.55f, 0.3f, 1})->onClick.AddListener([playRef] {
        if (playRef) playRef->OnClick();
    });
    TermLabel("Difficulty Play Label", play, {0, 30}, {500, 80}, 60, "PLAY");
    // The energy cost and the free label share one place, so they have to be shown one at a time.
    playButton->energyDisplay =
        TermLabel("Play Energy", play, {0, -45}, {500, 60}, 36, "TWO_ENERGY")->gameObject();
    playButton->ticketDisplay = TermLabel("Play Ticket", play, {0, -45}, {500, 60}, 36, "FREE")->gameObject();
    menu->playbutton = play->gameObject();
    panel->gameObject()->SetActive(false);
    return menu;
}

// Asks before a stage far above the klonder: confirm plays, cancel leaves the request waiting.
engine::GameObject* BuildLevelGapWarning(engine::Transform* parent, StageScreenMenu* screen) {
    engine::RectTransform* rect = SceneUi::MakeStretched("Level Gap Warning", parent);
    SceneUi::AddImage(rect, {0, 0, 0, 0.75f}, true);
    TermLabel("Level Gap Warning Text", rect, {0, 200}, {900, 200}, 50, "LEVEL_GAP_WARNING");
    engine::Ref<engine::GameObject> panel = rect->gameObject();
    engine::Button* confirm =
        MakeButton(Rect("Level Gap Confirm Button", rect, {0.5f, 0.5f}, {-220, -100}, {380, 150}),
                   {0.25f, 0.55f, 0.3f, 1});
    // Confirm has two handlers: this one plays, and the listener added below hides the warning.
    // Cancel has just the second, so the screen is told nothing of it.
    confirm->onClick.AddPersistentCall(screen, "ConfirmPlay");
    TermLabel("Level Gap Confirm Label", confirm->transform(), {0, 0}, {360, 120}, 50, "PLAY");
    engine::Button* cancel =
        MakeButton(Rect("Level Gap Cancel Button", rect, {0.5f, 0.5f}, {220, -100}, {380, 150}), kTileColor);
    TermLabel("Level Gap Cancel Label", cancel->transform(), {0, 0}, {360, 120}, 50, "CANCEL");
    for (engine::Button* button : {confirm, cancel})
        button->onClick.AddListener([panel] {
            if (panel) panel->SetActive(false);
        });
    rect->gameObject()->SetActive(false);
    return rect->gameObject();
}

// The unlock ceremony's panel; its close button ends it.
void BuildUnlockPanel(engine::Transform* parent, StageScreenMenu* screen) {
    engine::RectTransform* rect = SceneUi::MakeStretched("Chapter Unlock Panel", parent);
    SceneUi::AddImage(rect, {0, 0, 0, 0.8f}, true);
    StageScreen::ChapterButton* tile =
        BuildChapterTile("Chapter Unlock Tile", rect, {0.5f, 0.5f}, {0, 150}, false);
    auto* clip = tile->gameObject()->AddComponent<engine::ClipPlayer>();
    clip->playAutomatically = false;
    // If the clip cannot be added the player gets no default clip, yet the tile still receives the
    // player as its unlockAnimation.
    if (clip->AddClip("chapter_unlock")) clip->clip = clip->GetClip("chapter_unlock");
    tile->unlockAnimation = clip;
    screen->unlockChapterButton = tile;
    // A burst at the middle of the hub's view as the lock lifts.
    engine::GameObject* sparks = engine::GameObject::Create("Chapter Unlock Particles");
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.5f;
    particles->startLifetime = 0.8f;
    particles->rateOverTime = 0;
    // With a steady rate of 0, all particles come from this one burst of 40 at time 0. They live
    // 0.8 seconds, so they are still in view when the emitter's 0.5 seconds are over.
    particles->bursts.push_back({0.0f, 40});
    particles->startColor = {1.0f, 0.85f, 0.3f, 1};
    screen->unlockParticles = particles;
    engine::Ref<engine::GameObject> panel = rect->gameObject();
    engine::Button* close = MakeButton(
        Rect("Chapter Unlock Close Button", rect, {0.5f, 0.5f}, {0, -200}, {420, 150}), kTileColor);
    TermLabel("Chapter Unlock Close Label", close->transform(), {0, 0}, {400, 120}, 50, "OK");
    close->onClick.AddListener([panel] {
        if (panel) panel->SetActive(false);
    });
    screen->unlockChapterPanel = rect->gameObject();
    rect->gameObject()->SetActive(false);
}

}  // namespace

// Lists and overlays exist after this call; chapter panels and the difficulty menu do not until
// the screen calls its template functions.
StageScreenMenu* BuildStageScreen(engine::Transform* parent) {
    engine::RectTransform* root = SceneUi::MakeStretched("Stage Screen", parent);
    auto* screen = root->gameObject()->AddComponent<StageScreenMenu>();
    screen->storyChapterMenu = BuildChapterList("Story Chapter List", root, "Chapter Button ");
    screen->eventChapterMenu = BuildChapterList("Event Chapter List", root, "Event Chapter Button ");
    // Each list's header names its mode; the chapter's own stage list says "Stages".
    screen->storyChapterMenu->headerTerm = "STORY";
    screen->eventChapterMenu->headerTerm = "EVENT";
    engine::RectTransform* contents = SceneUi::MakeStretched("Stage Contents", root);
    // Keeps the contents clear of the unsafe strip at the top of the screen, where a notch or
    // status bar would cover them.
    SceneUi::KeepInSafeArea(contents, SceneUi::SafeEdge::Top, true);
    screen->contents = contents;
    // The templates are functions that capture nothing, so the screen may call them long after
    // this builder has returned. The ChapterInfo is ignored here: a panel is made empty and has to
    // be filled afterwards.
    screen->storyChapterTemplate = [](engine::Transform* at, ChapterInfo*) {
        return BuildChapterPanel(at, false);
    };
    screen->eventChapterTemplate = [](engine::Transform* at, ChapterInfo*) {
        return BuildChapterPanel(at, true);
    };
    screen->stageDifficultyMenuTemplate = [](engine::Transform* at) { return BuildDifficultyMenu(at); };
    screen->levelGapWarningPanel = BuildLevelGapWarning(root, screen);
    BuildUnlockPanel(root, screen);
    return screen;
}

}  // namespace Scenes
