/*
 * Assembles the battle HUD in code: stage texts and progress nodes, the vitals panels, skill
 * slots, boss bars, signals, the kill count and the pause menu, all on one canvas. Each helper
 * creates rects, adds the component that will drive them and stores the pieces in that component's
 * fields, so the builders hold no state of their own. Things needed in several copies are built as
 * hidden templates and handed over by reference. Creation order is also draw order: a later
 * sibling is drawn over an earlier one, so moving a call in BuildBattleScreen changes what covers
 * what.
 */
#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalConstants.h"
#include "enemies/EnemyHpVisualizer.h"
#include "enemies/EnemySuperArmorVisualizer.h"
#include "enemies/boss/BossBattleUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/ActionButton.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/input/GestureResponseController.h"
#include "stage/BattleScreenMenu.h"
#include "stage/BattleScreenUI.h"
#include "stage/EndlessKillCountDisplay.h"
#include "stage/GoSignal.h"
#include "stage/PauseButton.h"
#include "stage/PlayerVitalsManager.h"
#include "stage/PlayerVitalsVisualizer.h"
#include "stage/SpecialAttackButton.h"
#include "stage/StageProgressNode.h"
#include "stage/StageResetter.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/SegmentedBar.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Element = WeaknessTriangle::Element;

// The position here is also the index into the menu's jump, charge and burst arrays: PAPER is 1 in
// all three. Reordering this list moves the templates in every array at once.
constexpr Element kElements[] = {Element::ROCK, Element::PAPER, Element::SCISSORS};
// Side of a slot and of a jump or charge button. The burst sizes are multiples of it: 260 for the
// button and 300 for its glow.
constexpr float kSlotSize = 200.0f;
// The foot of the screen the boss bars take (the VS mark included); the skill buttons sit above it.
constexpr float kBossStrip = 250.0f;

// Returns the rect it was given, so it can wrap the call that creates it. Components added to the
// result go onto an inactive object, which leaves time to fill in their fields before it is shown.
RectTransform* Hidden(RectTransform* rect) {
    rect->gameObject()->SetActive(false);
    return rect;
}

// The HUD's pause button (top left, above the vitals and below the cut-outs) and the menu it opens over the frozen
// fight: resume, and quit to the hub (not in the tutorial stage, where PauseButton hides it).
void BuildPauseMenu(engine::Transform* root) {
    // The safe area moves this corner rect, and the button sits at its centre with no offset, so
    // the button follows without a safe-area component of its own.
    RectTransform* corner = SceneUi::MakeRect("Pause Corner", root, {0.0f, 1.0f}, {80, -75}, {120, 120});
    SceneUi::KeepInSafeArea(corner, SceneUi::SafeEdge::Top);
    engine::Button* pauseButton =
        AddButton(corner, "Pause Button", {0.5f, 0.5f}, {0, 0}, {120, 120}, "II", false);
    // Both components live on the pause button and not on the menu, because the menu is switched
    // off until the fight is paused.
    auto* pause = pauseButton->gameObject()->AddComponent<PauseButton>();
    auto* resetter = pauseButton->gameObject()->AddComponent<StageResetter>();
    RectTransform* menu = Hidden(SceneUi::MakeStretched("Pause Menu", root));
    SceneUi::AddImage(menu, {0, 0, 0, 0.7f}, true);
    SceneUi::MakeLabel("Pause Title", menu, {0.5f, 0.65f}, {0, 0}, {800, 140}, "PAUSED", 96);
    engine::Button* resume =
        AddButton(menu, "Resume Button", {0.5f, 0.5f}, {0, 0}, {560, 150}, "RESUME", false);
    engine::Button* quit = AddButton(menu, "Quit Button", {0.5f, 0.38f}, {0, 0}, {560, 150}, "QUIT", false);
    pause->pauseMenu = menu->gameObject();
    pause->quitButton = quit->gameObject();
    // The click listeners keep Refs instead of raw pointers and test them on every click, so a
    // click does nothing once the Ref has come up empty. Resume goes back to the same PauseButton
    // that paused, while quit goes to the StageResetter.
    engine::Ref<PauseButton> target = pause;
    engine::Ref<StageResetter> leave = resetter;
    pauseButton->onClick.AddListener([target] {
        if (target) target->Pause();
    });
    resume->onClick.AddListener([target] {
        if (target) target->Resume();
    });
    quit->onClick.AddListener([leave] {
        if (leave) leave->Reload();
    });
}

// One signal template, hidden: a caption and an arrow for each direction.
StageSignal* BuildSignalTemplate(engine::Transform* parent, const std::string& name,
                                 const std::string& caption, bool allowOverlap, bool offscreen) {
    // Hidden before any component is added, so the arrows and the signal can be linked to each
    // other while the template is still inactive.
    RectTransform* rect = Hidden(SceneUi::MakeRect(name, parent, {0, 0}, {0, 0}, {160, 110}));
    auto* arrows = rect->gameObject()->AddComponent<DirectionalSignal>();
    arrows->_rectTransform = rect;
    SceneUi::MakeLabel(name + " Caption", rect, {0.5f, 0.5f}, {0, 0}, {160, 60}, caption, 40);
    // Three parallel lists in the order up, down, left, right. For i = 2 the mark "<" is placed at
    // (-60, 0) and stored in leftArrow; changing the order of one list means changing all three.
    const char* marks[] = {"^", "v", "<", ">"};
    const engine::Vector2 places[] = {{0, 40}, {0, -40}, {-60, 0}, {60, 0}};
    engine::Ref<engine::GameObject>* slots[] = {&arrows->upArrow, &arrows->downArrow, &arrows->leftArrow,
                                                &arrows->rightArrow};
    for (int i = 0; i < 4; ++i)
        *slots[i] = SceneUi::MakeLabel(name + " Arrow " + marks[i], rect, {0.5f, 0.5f}, places[i], {60, 60},
                                       marks[i], 48)
                        ->gameObject();
    // Both branches are used as a StageSignal, so OffscreenIndicator has to derive from it. The
    // factory can then hold the four templates in fields of one kind, and the settings below apply
    // to either type.
    StageSignal* signal = offscreen ? rect->gameObject()->AddComponent<OffscreenIndicator>()
                                    : rect->gameObject()->AddComponent<StageSignal>();
    signal->directionalSignal = arrows;
    signal->allowOverlap = allowOverlap;
    return signal;
}

// The signal factory and its templates: the ways in and out of a section, hints, and the
// indicator of an enemy off screen.
void BuildSignals(engine::Transform* root, RectTransform* canvasRect) {
    // The layer fills the root and is the parent of the templates. The canvas rect is passed
    // separately, so the factory doesn't have to work it out from its own parent.
    RectTransform* layer = SceneUi::MakeStretched("Stage Signals", root);
    auto* factory = layer->gameObject()->AddComponent<GoSignal>();
    factory->_canvasRect = canvasRect;
    factory->genericSignal = BuildSignalTemplate(layer, "Generic Signal", "GO", false, false);
    factory->enterSignal = BuildSignalTemplate(layer, "Enter Signal", "IN", false, false);
    factory->exitSignal = BuildSignalTemplate(layer, "Exit Signal", "EXIT", false, false);
    // The only template built with both flags on: it gets the OffscreenIndicator component and may
    // overlap others, whereas the three section signals may not.
    factory->offscreenIndicator = BuildSignalTemplate(layer, "Offscreen Indicator", "!", true, true);
}

// The endless stage's kill count under the vitals; hidden in other stages.
void BuildEndlessKillCount(engine::Transform* root) {
    engine::Text* text =
        SceneUi::MakeLabel("Endless Kill Count", root, {0.5f, 1.0f}, {0, -120}, {400, 90}, "0", 64);
    // The cast is unchecked and relies on a label's transform being a RectTransform.
    SceneUi::KeepInSafeArea(static_cast<RectTransform*>(text->transform()), SceneUi::SafeEdge::Top);
    text->gameObject()->AddComponent<EndlessKillCountDisplay>()->textKillCount = text;
}

// A dark plate of 56 with three dots of 40 stacked at its centre, which leaves a rim of 8 all
// round. The dots share one place, so the node shows its state by which of them is switched on;
// all three start off.
StageProgressNode* BuildNodeTemplate(engine::Transform* parent) {
    RectTransform* rect = Hidden(SceneUi::MakeRect("Progress Node", parent, {0.5f, 0.5f}, {}, {56, 56}));
    SceneUi::AddImage(rect, {0.15f, 0.15f, 0.2f, 0.9f}, false);
    auto* node = rect->gameObject()->AddComponent<StageProgressNode>();
    auto dot = [&](const char* name, Color color) {
        RectTransform* d = SceneUi::MakeRect(name, rect, {0.5f, 0.5f}, {}, {40, 40});
        SceneUi::AddImage(d, color, false);
        d->gameObject()->SetActive(false);
        return d->gameObject();
    };
    node->yellowNode = dot("Yellow Node", {1.0f, 0.85f, 0.2f, 1.0f});
    node->greenNode = dot("Green Node", {0.3f, 0.85f, 0.35f, 1.0f});
    node->redNode = dot("Red Node", {0.9f, 0.2f, 0.2f, 1.0f});
    return node;
}

// The button of a template: an element-coloured square carrying the click, with its caption.
template <class TButton = engine::Button>
TButton* AddSkillButton(RectTransform* root, const std::string& name, const std::string& caption,
                        Element element) {
    // Stretched over `root`, so the button takes its size from the template: 200 for jump and
    // charge, 260 for burst. The template parameter lets the caller get the exact button type
    // back, such as the CustomButton that ActionButton needs.
    RectTransform* rect = SceneUi::MakeStretched(name, root);
    engine::Image* image = SceneUi::AddImage(rect, WeaknessTriangle::ElementToColor(element), true);
    auto* button = rect->gameObject()->AddComponent<TButton>();
    button->targetGraphic = image;
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Label", rect), caption, 40);
    return button;
}

// The move button's template: the ActionButton on the root, its button below (hidden while the
// move is locked).
engine::GameObject* BuildActionTemplate(engine::Transform* parent, const std::string& kind, Element element,
                                        UnlockablePlayerMovesName move) {
    RectTransform* root = SceneUi::MakeRect(kind + " " + WeaknessTriangle::ElementName(element), parent,
                                            {0.5f, 0.5f}, {}, {kSlotSize, kSlotSize});
    auto* action = root->gameObject()->AddComponent<ActionButton>();
    action->linkedAction = UnlockablePlayerMoveData::Of(move);
    // The caption depends on the exact text of `kind`: "Jump Attack" gives JUMP and any other text
    // gives CHARGE. A further kind of move would need its own case here.
    CustomButton* button = AddSkillButton<CustomButton>(root, kind + " Button",
                                                        kind == "Jump Attack" ? "JUMP" : "CHARGE", element);
    action->customButton = button;
    // The cooldown's share left darkens the button from the top; the cost sits below the caption.
    engine::Image* overlay = SceneUi::AddImage(
        SceneUi::MakeStretched(kind + " Cooldown", button->transform()), {0, 0, 0, 0.55f}, false);
    // Filled vertically and starting at 0, so nothing is darkened until the amount is raised. The
    // overlay and the cost are children of the button, not of the root, so they disappear with it
    // while the move is locked.
    overlay->SetType(engine::Image::Type::Filled);
    overlay->SetFillMethod(engine::Image::FillMethod::Vertical);
    overlay->SetFillAmount(0);
    action->cooldownLayerImage = overlay;
    action->costTxt = SceneUi::AddLabel(
        SceneUi::MakeRect(kind + " Cost", button->transform(), {0.5f, 0.0f}, {0, 30}, {kSlotSize, 44}), "",
        32, {0.7f, 0.9f, 1.0f, 1.0f});
    return root->gameObject();
}

// The burst button's template. The SpecialAttackButton sits on the root and the clickable square
// is its child, as with the move buttons, but the root is 260 wide instead of 200 and there is no
// cost or cooldown overlay.
engine::GameObject* BuildBurstTemplate(engine::Transform* parent, Element element) {
    RectTransform* root = SceneUi::MakeRect(std::string("Burst ") + WeaknessTriangle::ElementName(element),
                                            parent, {0.5f, 0.5f}, {}, {kSlotSize * 1.3f, kSlotSize * 1.3f});
    auto* burst = root->gameObject()->AddComponent<SpecialAttackButton>();
    // Created before the button, so it is drawn beneath it and only its rim shows. With 300
    // against 260 and a shift of 12 to the right, the rim is 8 wide on the left, 32 on the right
    // and 20 above and below.
    RectTransform* glow = SceneUi::MakeRect("Burst Full Effects", root, {0.5f, 0.5f}, {12, 0},
                                            {kSlotSize * 1.5f, kSlotSize * 1.5f});
    SceneUi::AddImage(glow, {1.0f, 0.95f, 0.5f, 0.6f}, false);
    glow->gameObject()->SetActive(false);
    burst->burstFullEffects = glow->gameObject();
    engine::Button* button = AddSkillButton(root, "Burst Button", "BURST", element);
    RectTransform* fill = SceneUi::MakeStretched("Burst Fill", button->transform());
    engine::Image* fillImage = SceneUi::AddImage(fill, {1, 1, 1, 0.35f}, false);
    // A pale wash over the button that starts empty; it is a child of the button, drawn after the
    // caption and so on top of it.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Vertical);
    fillImage->SetFillAmount(0);
    burst->fillImage = fillImage;
    // The click lands on the child button, but the call goes to the component on the root and is
    // bound by the name "OnClick", which has to match the method there.
    engine::PersistentCall click{engine::Ref<engine::Object>(burst), "OnClick", {}, false};
    button->onClick.AddPersistentCall(click);
    return root->gameObject();
}

// A bar of `size` on `panel`: its dark back and the fill the panel drives.
engine::Image* AddBar(RectTransform* panel, const std::string& name, Vector2 position, Vector2 size,
                      Color color) {
    // `position` is measured from the middle of the panel's left edge, so a bar keeps its distance
    // from that edge whatever the panel's width.
    RectTransform* back = SceneUi::MakeRect(name, panel, {0.0f, 0.5f}, position, size);
    SceneUi::AddImage(back, {0.05f, 0.05f, 0.08f, 0.9f}, false);
    engine::Image* fill = SceneUi::AddImage(SceneUi::MakeStretched(name + " Fill", back), color, false);
    // Starts full at 1, unlike the cooldown and burst fills, which start at 0. Only the fill is
    // returned, since the back never changes.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(1);
    return fill;
}

// One klonder's vitals panel: portrait, element, name, level, hit points and stamina.
RectTransform* BuildVitalsPanel(engine::Transform* parent, const std::string& name, int playerIndex,
                                Vector2 position) {
    // Created off: its visualizer wakes with the scene, once its slot is set.
    RectTransform* rect = SceneUi::MakeRect(name, parent, {0.0f, 1.0f}, position, {480, 150});
    rect->gameObject()->SetActive(false);
    SceneUi::AddImage(rect, {0.1f, 0.12f, 0.18f, 0.85f}, false);
    auto* view = rect->gameObject()->AddComponent<PlayerVitalsVisualizer>();
    view->playerIndex = playerIndex;
    view->imagePortrait =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Portrait", rect, {0.0f, 0.5f}, {70, 0}, {120, 130}),
                          Color::white(), false);
    view->typeImage = SceneUi::AddImage(
        SceneUi::MakeRect(name + " Element", rect, {0.0f, 0.5f}, {30, 45}, {40, 40}), Color::white(), false);
    view->nameText = SceneUi::MakeLabel(name + " Name", rect, {0.0f, 0.5f}, {230, 45}, {180, 50}, "", 34);
    view->levelText = SceneUi::MakeLabel(name + " Level", rect, {0.0f, 0.5f}, {400, 45}, {120, 50}, "", 34,
                                         {1.0f, 0.85f, 0.3f, 1.0f});
    // Centred at 300 and 320 wide, the bar runs from 140 to 460 inside the 480 panel. The portrait
    // ends at 130, so the two don't touch; widening either one means moving the other.
    view->imageHPBar = AddBar(rect, name + " HP Bar", {300, -5}, {320, 34}, {0.85f, 0.25f, 0.25f, 1.0f});
    view->imageStaminaBar =
        AddBar(rect, name + " Stamina Bar", {300, -48}, {320, 26}, {0.95f, 0.8f, 0.25f, 1.0f});
    // Same place and width as the stamina bar, and created after it, so the number is drawn on top
    // of the fill. The dark colour keeps it readable on yellow.
    view->staminaText = SceneUi::MakeLabel(name + " Stamina Text", rect, {0.0f, 0.5f}, {300, -48}, {320, 40},
                                           "", 24, {0.1f, 0.1f, 0.1f, 1.0f});
    return rect;
}

// The boss intro's splash and the boss bars (HP with avatar and name, fragment armour in
// segments) at the foot of the screen; the bars start switched off and come in after the splash.
BossBattleUI* BuildBossBattleUI(engine::Transform* root) {
    RectTransform* holder = SceneUi::MakeStretched("Boss Battle UI", root);
    auto* ui = holder->gameObject()->AddComponent<BossBattleUI>();

    RectTransform* splash =
        Hidden(SceneUi::MakeRect("Boss Splash", holder, {0.5f, 0.5f}, {0, 200}, {1080, 520}));
    SceneUi::AddImage(splash, {0.35f, 0.05f, 0.08f, 0.92f}, false);
    ui->bossFlashAvatar =
        SceneUi::AddImage(SceneUi::MakeRect("Boss Splash Avatar", splash, {0.0f, 0.5f}, {260, 0}, {360, 360}),
                          Color::white(), false);
    SceneUi::MakeLabel("Boss Splash Caption", splash, {0.5f, 1.0f}, {160, -110}, {640, 110}, "BOSS", 96,
                       {1.0f, 0.85f, 0.3f, 1.0f});
    ui->bossNameText =
        SceneUi::MakeLabel("Boss Splash Name", splash, {0.5f, 0.5f}, {160, -60}, {640, 110}, "", 64);
    ui->flashObject = splash->gameObject();

    // Centred 120 above the foot and 150 tall, the bar takes heights 45 to 195. The armour row
    // below, centred at 30 and 26 tall, takes 17 to 43, which leaves 2 units between them.
    RectTransform* bar = Hidden(SceneUi::MakeRect("Boss HP Bar", holder, {0.5f, 0.0f}, {0, 120}, {960, 150}));
    SceneUi::KeepInSafeArea(bar, SceneUi::SafeEdge::Bottom);
    SceneUi::AddImage(bar, {0.1f, 0.08f, 0.12f, 0.85f}, false);
    // The visualizer sits on the bar itself and names that same object as its vitalObject. Its
    // flags are set while the bar is still hidden, before it can wake.
    auto* hp = bar->gameObject()->AddComponent<EnemyHpVisualizer>();
    hp->visibleOnHitOnly = false;
    hp->setsScale = false;
    hp->vitalObject = bar->gameObject();
    ui->bossHPAvatar = SceneUi::AddImage(
        SceneUi::MakeRect("Boss HP Avatar", bar, {0.0f, 0.5f}, {75, 0}, {130, 130}), Color::white(), false);
    ui->bossBarNameText = SceneUi::MakeLabel("Boss Name", bar, {0.0f, 0.5f}, {330, 40}, {360, 50}, "", 36);
    hp->levelText = SceneUi::MakeLabel("Boss Level", bar, {1.0f, 0.5f}, {-80, 40}, {120, 50}, "", 36,
                                       {1.0f, 0.85f, 0.3f, 1.0f});
    hp->imageHPBar = AddBar(bar, "Boss HP", {560, -25}, {760, 40}, {0.85f, 0.2f, 0.25f, 1.0f});
    ui->bossHpVisualizer = hp;
    // Anchored to the bar's top right corner, at height 195. Raised by 20 and 70 tall, it reaches
    // 250, which is where kBossStrip ends; moving it higher means raising that constant too.
    RectTransform* vs = Hidden(SceneUi::MakeRect("Boss VS", bar, {1.0f, 1.0f}, {-60, 20}, {110, 70}));
    SceneUi::AddLabel(vs, "VS", 56, {1.0f, 0.3f, 0.3f, 1.0f});
    ui->bossHpVsAnimation = vs->gameObject();

    RectTransform* armour =
        Hidden(SceneUi::MakeRect("Boss Armor Bar", holder, {0.5f, 0.0f}, {0, 30}, {760, 26}));
    SceneUi::KeepInSafeArea(armour, SceneUi::SafeEdge::Bottom);
    auto* segments = armour->gameObject()->AddComponent<SegmentedBar>();
    // The row shares its width evenly among the segments, whatever their number. With four
    // segments the three gaps take 18 of the 760, so each one is 185.5 wide and the template's own
    // width of 60 doesn't count.
    auto* row = armour->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6);
    row->SetChildForceExpandWidth(true);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    segments->segmentsParent = armour;
    // Kept under the holder and not under the armour row, because the row is the segments' parent
    // and the template must not be counted among its children.
    RectTransform* segment = Hidden(SceneUi::MakeRect("Armor Segment", holder, {0.5f, 0.5f}, {}, {60, 26}));
    SceneUi::AddImage(segment, {0.05f, 0.05f, 0.08f, 0.9f}, false);
    auto* segmentBar = segment->gameObject()->AddComponent<SegmentBar>();
    RectTransform* lit = SceneUi::MakeStretched("Armor Segment Fill", segment);
    SceneUi::AddImage(lit, {1.0f, 0.8f, 0.2f, 1.0f}, false);
    segmentBar->barDisplay = lit->gameObject();
    segments->segmentTemplate = segmentBar;
    auto* armourView = armour->gameObject()->AddComponent<EnemySuperArmorVisualizer>();
    armourView->segmentedBar = segments;
    ui->bossSuperArmorVisualizer = armourView;
    return ui;
}

// Makes one side's three slots. `sign` points inwards from the anchored edge, so the same offsets
// serve both sides: the burst slot is 200 right of the left edge, or 200 left of the right edge.
BattleScreenMenu::SkillRectTs BuildSlots(engine::Transform* root, const std::string& side, float anchorX,
                                         float sign) {
    // Above the boss bars' strip, and moved up with them by a gesture bar.
    auto slot = [&](const std::string& name, Vector2 position) {
        RectTransform* rect =
            SceneUi::MakeRect(side + " " + name + " Slot", root, {anchorX, 0.0f},
                              {position.x, position.y + kBossStrip}, {kSlotSize, kSlotSize});
        SceneUi::KeepInSafeArea(rect, SceneUi::SafeEdge::Bottom);
        return rect;
    };
    BattleScreenMenu::SkillRectTs slots;
    // Heights count from the top of the boss strip. The charge slot is the lowest: its centre is
    // at 110 + 250 = 360, so its lower edge is at 260, 10 above the strip. Burst and charge are
    // 240 apart sideways, just enough for a 260-wide burst button beside a 200-wide one.
    slots.burstRectT = slot("Burst", {sign * 200.0f, 170.0f});
    slots.jumpRectT = slot("Jump", {sign * 200.0f, 430.0f});
    slots.chargeRectT = slot("Charge", {sign * 440.0f, 110.0f});
    return slots;
}

}  // namespace

// Fills two components on the canvas object, BattleScreenUI for the stage's state and
// BattleScreenMenu for the skills and boss. Five blocks are looked up again by name to keep them
// in the safe area; a block renamed in only one of the two places is skipped without an error.
void BuildBattleScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas(GlobalConstants::SCENE_NAME_BATTLE_SCREEN, 10);
    SceneUi::FitReference(canvas);
    engine::Transform* root = canvas->transform();
    auto* hud = canvas->gameObject()->AddComponent<BattleScreenUI>();
    hud->stageNameText = SceneUi::AddLabel(
        SceneUi::MakeRect("Stage Name Text", root, {0.5f, 1.0f}, {0, -90}, {500, 90}), "", 64);
    hud->stageDifficultyText = SceneUi::AddLabel(
        SceneUi::MakeRect("Stage Difficulty Text", root, {0.5f, 1.0f}, {0, -165}, {500, 60}), "", 42,
        {1.0f, 0.85f, 0.3f, 1.0f});
    hud->stageTimerText = SceneUi::AddLabel(
        SceneUi::MakeRect("Stage Timer Text", root, {1.0f, 1.0f}, {-150, -90}, {260, 80}), "", 52);
    RectTransform* nodes = SceneUi::MakeRect("Progress Nodes", root, {0.5f, 1.0f}, {0, -240}, {960, 60});
    // Controls neither the size nor the stretch of its children, so nodes keep their 56 and
    // connectors their 30. Three nodes with two connectors between them take 168 + 60 + 64 of
    // spacing = 292, centred in the 960.
    auto* row = nodes->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(16);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    hud->nodesParent = nodes;
    // The connector and the skill templates are switched on themselves and are hidden only by this
    // inactive parent. Templates placed outside it would show up on the HUD.
    RectTransform* templates = Hidden(SceneUi::MakeRect("HUD Templates", root, {0.5f, 0.5f}, {}, {0, 0}));
    hud->progressNode = BuildNodeTemplate(templates);
    RectTransform* connector = SceneUi::MakeRect("Node Connector", templates, {0.5f, 0.5f}, {}, {30, 8});
    SceneUi::AddImage(connector, {0.8f, 0.8f, 0.8f, 0.8f}, false);
    hud->nodeConnector = connector->gameObject();

    // The klonders' vitals under the stage's number: the klonder in play on top, the reserve
    // smaller below; the two trade places on a swap.
    RectTransform* vitals = SceneUi::MakeRect("Player Vitals", root, {0.0f, 1.0f}, {300, -440}, {560, 300});
    auto* vitalsManager = vitals->gameObject()->AddComponent<PlayerVitalsManager>();
    vitalsManager->vitals1Rect = BuildVitalsPanel(vitals, "Player Vitals 1", 0, {260, -70});
    RectTransform* reserve = BuildVitalsPanel(vitals, "Player Vitals 2", 1, {190, -200});
    // The scale is read from the manager, so the manager has to be added first. This way the
    // reserve panel starts at the size the manager itself holds for it.
    reserve->SetLocalScale({vitalsManager->resbakDisplayScale, vitalsManager->resbakDisplayScale, 1.0f});
    vitalsManager->vitals2Rect = reserve;
    reserve->SetAsFirstSibling();  // drawn under the panel of the klonder in play
    // BuildVitalsPanel returns its panels switched off. They are switched on only here, once the
    // indexes, the scale, the order and the manager's references are all set.
    for (RectTransform* panel : {vitalsManager->vitals1Rect.get(), reserve})
        panel->gameObject()->SetActive(true);

    auto* menu = canvas->gameObject()->AddComponent<BattleScreenMenu>();
    // Comes after the stage texts and vitals but before the skill slots, so when shown it dims the
    // former and leaves the slots undimmed.
    RectTransform* tint = Hidden(SceneUi::MakeStretched("Battle Screen Tint", root));
    SceneUi::AddImage(tint, {0, 0, 0, 0.6f}, false);
    menu->battleScreenTint = tint->gameObject();
    // The stage's number, clock, progress and the vitals keep below the notch and cut-outs.
    for (const char* top :
         {"Stage Name Text", "Stage Difficulty Text", "Stage Timer Text", "Progress Nodes", "Player Vitals"})
        if (engine::Transform* found = root->Find(top))
            SceneUi::KeepInSafeArea(RectTransform::From(found), SceneUi::SafeEdge::Top);
    menu->leftSkillRectTs = BuildSlots(root, "Left", 0.0f, 1.0f);
    menu->rightSkillRectTs = BuildSlots(root, "Right", 1.0f, -1.0f);
    // Nine templates in all, a jump, a charge and a burst for each element, so a change of element
    // can pick a ready-coloured button instead of recolouring one.
    for (std::size_t i = 0; i < 3; ++i) {
        menu->jumpAttackButtons[i] = BuildActionTemplate(templates, "Jump Attack", kElements[i],
                                                         UnlockablePlayerMovesName::JUMP_ATTACK);
        menu->chargeAttackButtons[i] = BuildActionTemplate(templates, "Charge Attack", kElements[i],
                                                           UnlockablePlayerMovesName::CHARGE_ATTACK);
        menu->burstAttackButtons[i] = BuildBurstTemplate(templates, kElements[i]);
    }
    // Created after the slots, so the flash covers the skill buttons, but before the boss UI,
    // which stays visible on top of it.
    RectTransform* flash = Hidden(SceneUi::MakeStretched("Burst Flash", root));
    SceneUi::AddImage(flash, {1.0f, 1.0f, 1.0f, 0.8f}, false);
    menu->burstFlashAvatar = SceneUi::AddImage(
        SceneUi::MakeRect("Burst Flash Avatar", flash, {0.5f, 0.5f}, {}, {800, 800}), Color::white(), false);
    menu->burstFlash = flash->gameObject();
    menu->bossBattleUI = BuildBossBattleUI(root);

    // The root is passed twice, as the parent of the signals and, converted, as the canvas rect.
    BuildSignals(root, RectTransform::From(root));
    BuildEndlessKillCount(root);
    // Has to stay the last thing built under the root, so that the open menu and its dark backdrop
    // cover the rest of the HUD.
    BuildPauseMenu(root);

    // Touch marks where the fingers acted, in the world under the battle's camera.
    GestureResponseController::BuildSpawner();
}

}  // namespace Scenes
