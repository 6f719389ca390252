/*
 * Builds two hub screens for the klonders: the main one, with a roster grid, a profile and its
 * cap-up dialogs, and a quick picker. Both get their grid from BuildCharacterGrid, which lays
 * tiles from BuildCharacterTile into rows and hands the rows to a looping scroll controller. The
 * builders create the widgets, store pointers to them in the fields of the menu components, and
 * route button presses back to those components. Each screen's menu component sits on an object
 * left active, while the panels below it start inactive and are built in that state.
 */
#include "assembly/scenes/KlonderScreens.h"

#include <algorithm>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterProfile.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/CharacterScreenNew.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"
#include "ui/widgets/LoopingScrollViewController.h"

namespace Scenes {

namespace {

using Type = CharacterButton::CharacterButtonType;

const engine::Color kTileColor{0.16f, 0.22f, 0.34f, 1};
const engine::Color kDotColor{0.9f, 0.15f, 0.15f, 1};
// The tile offsets in BuildCharacterGrid use (j - 1), which centres a row of exactly three, so
// this number and that formula have to change together.
constexpr int kPerRow = 3;
// Used between rows and also as the border above the first and below the last one.
constexpr float kRowSpacing = 30;

}  // namespace

// Makes an ordinary button through AddButton and then tints its background, so the label and the
// click handling stay those of every other button.
engine::Button* AddColouredButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                  const std::string& term) {
    engine::Button* button = AddButton(parent, name, anchor, position, size, term, true);
    // The target graphic is held as a general type, so the tint applies only if it really is an
    // image; a null or another kind of graphic is left as it is.
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get())) image->SetColor(color);
    return button;
}

// Makes a scrolling list that fills the parent except for a strip of height top. It returns the
// view and passes the content and the scroll component back through the last two arguments, which
// are written without a check and must not be null.
engine::RectTransform* MakeVerticalList(const std::string& name, engine::Transform* parent, float top,
                                        engine::RectTransform** content, engine::ScrollRect** scroll) {
    engine::RectTransform* view = SceneUi::MakeStretched(name, parent);
    // Offsets of a stretched rect count from its own corners, and the upper one must be negative
    // to move inwards: a top of 250 leaves 250 units free above the list. The lower offset is
    // positive for the same reason.
    view->SetOffsetMax({0, -top});
    view->SetOffsetMin({0, 40});
    SceneUi::KeepInSafeArea(view, SceneUi::SafeEdge::TopAndBottom, true);
    *content = SceneUi::MakeVerticalScroll(view, name + " Content");
    *scroll = view->gameObject()->GetComponent<engine::ScrollRect>();
    return view;
}

// Builds one tile and returns its CharacterButton with the widget fields filled in. The images
// start white and the texts empty, as the tile is not tied to a klonder here. Child names all
// start with the tile's name, and BuildCharacterGrid relies on that to find the body.
CharacterButton* BuildCharacterTile(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position, Type type,
                                    bool opensQuickPicker) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, kKlonderTileSize);
    auto* tile = rect->gameObject()->AddComponent<CharacterButton>();
    tile->buttonType = type;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = SceneUi::AddImage(rect, kTileColor, true);
    // The listener captures this reference and tests it on each click, so a click after the tile
    // is gone does nothing.
    engine::Ref<CharacterButton> tileRef = tile;
    button->onClick.AddListener([tileRef, opensQuickPicker] {
        if (!tileRef) return;
        if (opensQuickPicker) {
            // Picking the klonder for a run closes the other hub screens and the pets panel.
            PanelsManager::ShowTeamSelectScreen();
            tileRef->OpenQuickSelect();
        } else
            tileRef->OnClick();
    });
    // The visuals on one child, which the entrance clip scales in.
    engine::RectTransform* body = SceneUi::MakeStretched(name + " Body", rect);
    tile->borderImage =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Border", body, {0.5f, 1}, {0, -12}, {280, 12}),
                          engine::Color::white(), false);
    tile->avatarImage =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Portrait", body, {0.5f, 0.5f}, {0, 40}, {240, 200}),
                          engine::Color::white(), false);
    tile->typeImage = SceneUi::AddImage(SceneUi::MakeRect(name + " Type", body, {0, 1}, {40, -50}, {60, 60}),
                                        engine::Color::white(), false);
    tile->characterNameText =
        SceneUi::MakeLabel(name + " Name", body, {0.5f, 0}, {0, 100}, {290, 50}, "", 34);
    tile->levelText =
        SceneUi::MakeLabel(name + " Level", body, {0.5f, 0}, {0, 45}, {290, 50}, "", 32, {1, 0.85f, 0.3f, 1});
    // The dot belongs to the body, so it scales with the rest of the visuals. It starts hidden and
    // is reached through the notif field.
    engine::RectTransform* dot = SceneUi::MakeRect(name + " Notif", body, {1, 1}, {-24, -24}, {36, 36});
    SceneUi::AddImage(dot, kDotColor, false);
    tile->notif = dot->gameObject();
    dot->gameObject()->SetActive(false);
    // Only tiles outside the fighter screen get the away and success rate panels; on the others
    // these fields keep their defaults, so code using them has to allow for that. Both panels hang
    // from the tile itself and not from its body, so they draw over the visuals and the entrance
    // clip does not scale them.
    if (type != Type::FIGHTER_SCREEN) {
        engine::RectTransform* away = SceneUi::MakeStretched(name + " Away Panel", rect);
        SceneUi::AddImage(away, {0, 0, 0, 0.7f}, true);  // swallows the tap over the tile
        SceneUi::AddTermLabel(SceneUi::MakeStretched(name + " Away Label", away), "ON_DISPATCH", 34);
        tile->dispatchPanel = away->gameObject();
        away->gameObject()->SetActive(false);
        // Made after the away panel, so the rate is drawn above the dimming when both are shown.
        engine::RectTransform* rate =
            SceneUi::MakeRect(name + " Rate Panel", rect, {0.5f, 1}, {0, -60}, {200, 60});
        SceneUi::AddImage(rate, {0, 0, 0, 0.6f}, false);
        tile->successRateText = SceneUi::AddLabel(SceneUi::MakeStretched(name + " Rate", rate), "", 36);
        tile->successRatePanel = rate->gameObject();
        rate->gameObject()->SetActive(false);
    }
    return tile;
}

// Builds the list, its controller and enough rows for the whole roster. Entrance may be null, as
// it is for the quick picker; the tiles then get no clip players and nothing is written back to a
// screen. Tiles are numbered from 1 after tilePrefix.
CharacterGridListMenu* BuildCharacterGrid(const std::string& name, engine::Transform* parent, float top,
                                          const std::string& tilePrefix, Type type,
                                          CharacterScreenNew* entrance) {
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* view = MakeVerticalList(name, parent, top, &content, &scroll);

    auto* grid = view->gameObject()->AddComponent<CharacterGridListMenu>();
    auto* looping = view->gameObject()->AddComponent<LoopingScrollViewController>();
    looping->scrollRect = scroll;
    looping->itemSpacing = kRowSpacing;
    looping->topBorder = kRowSpacing;
    looping->botBorder = kRowSpacing;
    const int roster = static_cast<int>(SceneData::Main().klonders.size());
    // Rounds up to whole rows: 7 klonders give (7 + 2) / 3 = 3 rows, 6 give 2. An empty roster
    // would give 0, so the minimum keeps one row.
    const int rows = std::max(1, (roster + kPerRow - 1) / kPerRow);
    // The controller counts rows, not klonders, because one slot holds a full row of tiles.
    looping->itemCount = rows;
    grid->loopingScrollViewController = looping;
    grid->characterScreenNew = entrance;
    grid->characterPerSlot = kPerRow;
    // The loop includes rows itself and so makes one row object more than itemCount: 7 klonders
    // give 3 rows, 4 slots and 12 tiles. Some tiles therefore have no klonder of their own.
    for (int r = 0; r <= rows; ++r) {
        engine::RectTransform* row = SceneUi::MakeRect(name + " Row " + std::to_string(r + 1), content,
                                                       {0.5f, 1}, {0, 0}, {1000, kKlonderTileSize.y});
        // With the pivot on the top edge, a row's position is where it starts, whatever its
        // height. All rows are created at the same spot; nothing here spreads them out.
        row->SetPivot({0.5f, 1});
        auto* slot = row->gameObject()->AddComponent<CharacterScreenSlotItem>();
        for (int j = 0; j < kPerRow; ++j) {
            // Running index over the whole grid: row 1, column 2 gives 1 * 3 + 2 = 5, which is
            // named as tile 6.
            const int k = r * kPerRow + j;
            // For columns 0, 1 and 2 the factor (j - 1) is -1, 0 and 1, so the middle tile is
            // centred and its neighbours stand one tile width plus 30 to each side.
            CharacterButton* tile = BuildCharacterTile(tilePrefix + std::to_string(k + 1), row, {0.5f, 0.5f},
                                                       {(j - 1) * (kKlonderTileSize.x + 30), 0}, type);
            slot->characterButtons.push_back(tile);
            engine::ClipPlayer* clip = nullptr;
            if (entrance) {
                // On the tile's body, a child of the tile, where the recycling finds it.
                engine::Transform* body = tile->transform()->Find(tile->gameObject()->name() + " Body");
                // The lookup uses the name BuildCharacterTile gives the body, and the result is
                // used without a check, so the suffix must stay the same in both places.
                clip = body->gameObject()->AddComponent<engine::ClipPlayer>();
                // The clip must not start by itself when the grid is activated; it waits for an
                // explicit play.
                clip->playAutomatically = false;
                if (clip->AddClip("klonder_tile_entrance"))
                    clip->clip = clip->GetClip("klonder_tile_entrance");
            }
            // Pushed even when null, so that animations[j] and characterButtons[j] always belong
            // to the same tile. Readers must expect null entries in a grid without an entrance.
            slot->animations.push_back(clip);
        }
        looping->slots.push_back(row);
    }
    // The entrance screen gets the object that holds the rows, which exists only once the list has
    // been built.
    if (entrance) entrance->scrollviewContent = content;
    return grid;
}

namespace {

const engine::Color kScreenColor{0.05f, 0.08f, 0.12f, 1};
const engine::Color kBlockColor{0.1f, 0.14f, 0.22f, 1};
const engine::Color kFillColor{0.35f, 0.75f, 0.4f, 1};
const engine::Color kActionColor{0.25f, 0.55f, 0.3f, 1};
const engine::Color kCancelColor{0.3f, 0.3f, 0.36f, 1};

// A clip of the profile's sequences, by id from data/animation.
void AddClip(engine::ClipPlayer* player, const std::string& id, std::string& slot) {
    // The id is stored only if the player accepted the clip. Otherwise the slot keeps its previous
    // value, so it does not name a clip that the player lacks.
    if (player->AddClip(id)) slot = id;
}

// A placeholder burst of sparks for an upgrade sequence, at the portrait.
engine::ParticleSystem* MakeSparks(const std::string& name, engine::Transform* parent, engine::Color color,
                                   int count) {
    // The same anchor and offset as the profile's portrait background, so the two have to be moved
    // together.
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 1}, {0, -560}, {10, 10});
    auto* particles = rect->gameObject()->AddComponent<engine::ParticleSystem>();
    // The system stays silent when the profile opens and has to be started from code.
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.5f;
    particles->startLifetime = 0.8f;
    // With no continuous rate, all the sparks come from the single burst at time 0, so count is
    // the exact number emitted per play. They live 0.8 seconds, longer than the 0.5 of the
    // system's duration.
    particles->rateOverTime = 0;
    particles->bursts.push_back({0.0f, count});
    particles->startColor = color;
    return particles;
}

// One upgrade block: caption, item icon, held/needed over a fill bar, the currency cost and the
// action button with its two looks.
struct CostBlock {
    // These pointers only carry the widgets from BuildCostBlock to the profile's fields; the
    // struct owns nothing and is dropped after the copy.
    engine::Text* countText = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* costText = nullptr;
    DisabledButtonSpriteChange* look = nullptr;
    engine::Button* button = nullptr;
};

// Builds one block at height y, measured from the parent's top edge, and returns its changeable
// widgets. The caption term is used twice, as the heading and on the button. The click handler is
// left to the caller, because each block starts a different action.
CostBlock BuildCostBlock(const std::string& name, engine::Transform* parent, float y,
                         const std::string& caption, const std::string& currency) {
    engine::RectTransform* block = SceneUi::MakeRect(name, parent, {0.5f, 1}, {0, y}, {1000, 220});
    SceneUi::AddImage(block, kBlockColor, false);
    SceneUi::AddTermLabel(SceneUi::MakeRect(name + " Caption", block, {0, 1}, {180, -40}, {320, 60}), caption,
                          40);
    CostBlock b;
    b.icon = SceneUi::AddImage(SceneUi::MakeRect(name + " Item Icon", block, {0, 0.5f}, {70, -30}, {80, 80}),
                               engine::Color::white(), false);
    engine::RectTransform* bar = SceneUi::MakeRect(name + " Bar", block, {0, 0.5f}, {330, -30}, {380, 50});
    SceneUi::AddImage(bar, {0, 0, 0, 0.6f}, false);
    // The fill is created before the count text under the same bar, so the numbers are drawn on
    // top of it and stay readable at any fill.
    b.fill = SceneUi::AddImage(SceneUi::MakeStretched(name + " Fill", bar), kFillColor, false);
    b.fill->SetType(engine::Image::Type::Filled);
    b.fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    b.countText = SceneUi::AddLabel(SceneUi::MakeStretched(name + " Count", bar), "", 36);
    SceneUi::AddTermLabel(SceneUi::MakeRect(name + " Currency", block, {0.5f, 0.5f}, {130, 40}, {200, 50}),
                          currency, 30, {0.8f, 0.8f, 0.8f, 1});
    b.costText = SceneUi::MakeLabel(name + " Cost", block, {0.5f, 0.5f}, {130, -30}, {200, 60}, "", 44,
                                    {1, 0.85f, 0.3f, 1});
    b.button =
        AddColouredButton(name + " Button", block, {1, 0.5f}, {-150, 0}, {260, 150}, kActionColor, caption);
    b.look = b.button->gameObject()->AddComponent<DisabledButtonSpriteChange>();
    // This cast is unchecked, unlike the one in AddColouredButton, so it depends on AddButton
    // using an image as the button's target graphic.
    b.look->image = static_cast<engine::Image*>(b.button->targetGraphic.get());
    b.look->modifyEnabled = true;
    b.look->EnabledSprite = engine::SpriteRegistry::Find("white_square");
    b.look->DisabledSprite = engine::SpriteRegistry::Find("button_disabled");
    return b;
}

}  // namespace

// Puts the menu component on the screen's root and two full-screen panels below it, first the grid
// and then the profile. The later one draws over the earlier one if both are active.
void BuildKlonderScreen(engine::Transform* root) {
    engine::RectTransform* screenRect = SceneUi::MakeStretched("Klonder Screen", root);
    auto* screen = screenRect->gameObject()->AddComponent<CharacterScreenMenu>();

    // The roster grid.
    engine::RectTransform* gridPanel = SceneUi::MakeStretched("Klonder Grid Panel", screenRect);
    // The background takes raycasts, so touches between the tiles do not reach whatever lies under
    // this screen.
    SceneUi::AddImage(gridPanel, kScreenColor, true);
    gridPanel->gameObject()->SetActive(false);  // set up before it wakes
    auto* entrance = gridPanel->gameObject()->AddComponent<CharacterScreenNew>();
    // The grid is built while its panel is inactive, so rows, slots and clips are complete before
    // any of them wakes. The fighter screen type leaves out the away and rate panels.
    CharacterGridListMenu* grid =
        BuildCharacterGrid("Klonder Grid", gridPanel, 250, "Klonder Tile ", Type::FIGHTER_SCREEN, entrance);
    screen->gridListMenu = grid;
    screen->gridListPanel = gridPanel->gameObject();

    // The profile.
    engine::RectTransform* profilePanel = SceneUi::MakeStretched("Klonder Profile Panel", screenRect);
    SceneUi::AddImage(profilePanel, kScreenColor, true);
    // Switched off before CharacterProfile is added, for the same reason as the grid panel: the
    // profile must not wake until the fields set below are filled.
    profilePanel->gameObject()->SetActive(false);
    // Only this inner rect is kept inside the safe area; the panel behind it still colours the
    // whole screen up to its edges.
    engine::RectTransform* body = SceneUi::MakeStretched("Klonder Profile", profilePanel);
    SceneUi::KeepInSafeArea(body, SceneUi::SafeEdge::TopAndBottom, true);
    auto* profile = profilePanel->gameObject()->AddComponent<CharacterProfile>();
    // The player sits on the body, while the cap-up dialogs hang from the panel, so clips that
    // move or scale the body leave the dialogs alone.
    auto* clips = body->gameObject()->AddComponent<engine::ClipPlayer>();
    clips->playAutomatically = false;
    AddClip(clips, "klonder_unlock_start", profile->unlockStartClip);
    AddClip(clips, "klonder_unlock_end", profile->unlockEndClip);
    AddClip(clips, "klonder_level_up", profile->levelUpClip);
    AddClip(clips, "klonder_cap_up", profile->capUpClip);
    profile->myAnimation = clips;
    // Only the letters LVL are red. Filled with 5 and 20, for example, the text reads LVL 5/20.
    profile->levelFormat = "<color=#cc0000>LVL</color> {0}/{1}";

    engine::RectTransform* portraitRect =
        SceneUi::MakeRect("Klonder Profile Background", body, {0.5f, 1}, {0, -560}, {1000, 560});
    profile->coloredBGImage = SceneUi::AddImage(portraitRect, {0.2f, 0.24f, 0.32f, 1}, false);
    profile->lockedBGSprite = engine::SpriteRegistry::Find("white_square");
    profile->characterPortraitImage = SceneUi::AddImage(
        SceneUi::MakeRect("Klonder Profile Portrait", portraitRect, {0.5f, 0.5f}, {0, 0}, {420, 420}),
        engine::Color::white(), false);
    // For the two lines only the object is kept, not the image, so the profile can switch them on
    // and off but gets no direct handle on their colour.
    profile->line1 = SceneUi::AddImage(SceneUi::MakeRect("Klonder Profile Line 1", portraitRect, {0.5f, 0},
                                                         {0, 30}, {900, 8}),
                                       {0.6f, 0.6f, 0.6f, 1}, false)
                         ->gameObject();
    profile->line2 = SceneUi::AddImage(SceneUi::MakeRect("Klonder Profile Line 2", portraitRect, {0.5f, 1},
                                                         {0, -30}, {900, 8}),
                                       {0.6f, 0.6f, 0.6f, 1}, false)
                         ->gameObject();
    profile->characterNameText =
        SceneUi::MakeLabel("Klonder Profile Name", body, {0.5f, 1}, {-200, -900}, {560, 90}, "", 64);
    profile->levelText =
        SceneUi::MakeLabel("Klonder Profile Level", body, {0.5f, 1}, {300, -900}, {380, 90}, "", 56);
    profile->typeIconImage = SceneUi::AddImage(
        SceneUi::MakeRect("Klonder Profile Type Icon", body, {0.5f, 1}, {-430, -1000}, {70, 70}),
        engine::Color::white(), false);
    profile->typeText =
        SceneUi::MakeLabel("Klonder Profile Type", body, {0.5f, 1}, {-260, -1000}, {260, 70}, "", 40);
    // The HP and ATK captions are fixed and stored nowhere; only the value texts beside them are
    // handed to the profile.
    SceneUi::AddLabel(SceneUi::MakeRect("Klonder Profile HP Caption", body, {0.5f, 1}, {0, -1000}, {100, 70}),
                      "HP", 36, {0.8f, 0.8f, 0.8f, 1});
    profile->hpStatsText =
        SceneUi::MakeLabel("Klonder Profile HP", body, {0.5f, 1}, {120, -1000}, {160, 70}, "", 40);
    SceneUi::AddLabel(
        SceneUi::MakeRect("Klonder Profile ATK Caption", body, {0.5f, 1}, {260, -1000}, {100, 70}), "ATK", 36,
        {0.8f, 0.8f, 0.8f, 1});
    profile->atkStatsText =
        SceneUi::MakeLabel("Klonder Profile ATK", body, {0.5f, 1}, {380, -1000}, {160, 70}, "", 40);

    // Taken for the confirmation's listener further down, which may run long after this function
    // has returned.
    engine::Ref<CharacterProfile> profileRef = profile;
    // The three blocks start 240 apart, at -1170, -1410 and -1650. Each is 220 high, which leaves
    // a gap of 20, so a taller block means moving the ones below it.
    CostBlock levelUp = BuildCostBlock("Level Up", body, -1170, "LEVEL_UP", "COINS");
    profile->levelUpTansanText = levelUp.countText;
    profile->levelUpTansanIconImage = levelUp.icon;
    profile->levelUpTansanFillImage = levelUp.fill;
    profile->levelUpCostText = levelUp.costText;
    profile->buttonLevelUp = levelUp.look;
    // The method is bound by its name as a string, so renaming it in CharacterProfile does not
    // produce a compile error here; the string has to be changed by hand. The same holds for the
    // two other blocks.
    levelUp.button->onClick.AddPersistentCall(profile, "LevelUp");
    CostBlock capUp = BuildCostBlock("Cap Up", body, -1410, "CAP_UP", "GEMS");
    profile->capUpOrbText = capUp.countText;
    profile->capUpOrbIconImage = capUp.icon;
    profile->capUpOrbFillImage = capUp.fill;
    profile->capUpCostText = capUp.costText;
    profile->buttonCapUp = capUp.look;
    // This button does not call CapUp directly. The call that performs the cap-up comes from the
    // confirm button of the panel built below.
    capUp.button->onClick.AddPersistentCall(profile, "OnCapUpButtonClick");
    // The unlock block stands where the two others stand once the klonder is unlocked.
    CostBlock unlock = BuildCostBlock("Unlock", body, -1650, "UNLOCK", "COINS");
    profile->unlockTansanText = unlock.countText;
    profile->unlockTansanIconImage = unlock.icon;
    profile->unlockTansanFillImage = unlock.fill;
    profile->unlockCostText = unlock.costText;
    profile->buttonUnlock = unlock.look;
    // The button's parent is the unlock block itself, which CostBlock does not carry, so the label
    // is placed against the bottom edge of that block.
    profile->unlockStageRequiredText =
        SceneUi::MakeLabel("Unlock Stage Required", unlock.button->transform()->parent(), {0.5f, 0},
                           {-150, 30}, {500, 50}, "", 32);
    unlock.button->onClick.AddPersistentCall(profile, "Unlock");

    profile->unlockStartParticles = MakeSparks("Unlock Start Particles", body, {0.9f, 0.9f, 1, 1}, 30);
    profile->unlockEndParticles = MakeSparks("Unlock End Particles", body, {1, 0.85f, 0.3f, 1}, 50);
    profile->levelUpParticles = MakeSparks("Level Up Particles", body, {0.5f, 1, 0.5f, 1}, 40);
    profile->levelUpParticlesStart = 0.3f;
    // Both cap-up bursts come from the same spot and differ in colour and count. The start value
    // below goes with the second one.
    profile->capUpOutwarParticles = MakeSparks("Cap Up Outward Particles", body, {1, 0.6f, 0.2f, 1}, 50);
    profile->capUpInwarParticles = MakeSparks("Cap Up Inward Particles", body, {1, 0.9f, 0.4f, 1}, 30);
    profile->capUpInwardParticlesStart = 0.6f;

    // The cap-up confirmation: confirm pays and caps up, cancel closes; either way it closes.
    engine::RectTransform* confirm = SceneUi::MakeStretched("Cap Up Confirmation Panel", profilePanel);
    // The dark layer takes raycasts, so the profile's buttons cannot be pressed while the question
    // is open.
    SceneUi::AddImage(confirm, {0, 0, 0, 0.8f}, true);
    SceneUi::AddTermLabel(
        SceneUi::MakeRect("Cap Up Confirmation Text", confirm, {0.5f, 0.5f}, {0, 200}, {900, 200}),
        "CAP_UP_CONFIRM", 52);
    engine::Ref<engine::GameObject> confirmRef = confirm->gameObject();
    engine::Button* yes = AddColouredButton("Cap Up Confirm Button", confirm, {0.5f, 0.5f}, {-220, -100},
                                            {380, 150}, kActionColor, "CAP_UP");
    // The panel is hidden before CapUp runs, so it does not stay over whatever CapUp shows, and a
    // second tap finds no button. The two references are tested separately: the panel closes even
    // if the profile is gone.
    yes->onClick.AddListener([profileRef, confirmRef] {
        if (confirmRef) confirmRef->SetActive(false);
        if (profileRef) profileRef->CapUp();
    });
    AddColouredButton("Cap Up Cancel Button", confirm, {0.5f, 0.5f}, {220, -100}, {380, 150}, kCancelColor,
                      "CANCEL")
        ->onClick.AddListener([confirmRef] {
            if (confirmRef) confirmRef->SetActive(false);
        });
    profile->capUpConfirmationPanel = confirm->gameObject();
    confirm->gameObject()->SetActive(false);

    // The cap-up result: the old cap, the new one counting up, and a close button.
    engine::RectTransform* result = SceneUi::MakeStretched("Cap Up Result Panel", profilePanel);
    // This panel is a later sibling of the confirmation and so draws above it, and it blocks
    // touches to the profile in the same way.
    SceneUi::AddImage(result, {0, 0, 0, 0.85f}, true);
    engine::RectTransform* resultBody =
        SceneUi::MakeRect("Cap Up Result", result, {0.5f, 0.5f}, {0, 100}, {900, 500});
    SceneUi::AddImage(resultBody, kBlockColor, false);
    // A second player, separate from the one on the profile body, so the result's clips can run
    // without stopping or replacing a profile clip.
    auto* resultClips = resultBody->gameObject()->AddComponent<engine::ClipPlayer>();
    resultClips->playAutomatically = false;
    AddClip(resultClips, "klonder_cap_up_entrance", profile->capUpEntranceClip);
    AddClip(resultClips, "klonder_cap_up_result_text", profile->capUpResultTextClip);
    profile->capUpAnimation = resultClips;
    SceneUi::AddTermLabel(
        SceneUi::MakeRect("Cap Up Result Title", resultBody, {0.5f, 1}, {0, -70}, {800, 90}), "LEVEL_CAP_UP",
        56);
    // The old cap stands left and the new one right of a fixed arrow. Both are empty until the
    // profile fills them in.
    profile->capLevelBeforeText =
        SceneUi::MakeLabel("Cap Up Before", resultBody, {0.5f, 0.5f}, {-220, -20}, {240, 160}, "", 110);
    SceneUi::MakeLabel("Cap Up Arrow", resultBody, {0.5f, 0.5f}, {0, -20}, {120, 120}, ">", 90);
    profile->capLevelAfterText = SceneUi::MakeLabel("Cap Up After", resultBody, {0.5f, 0.5f}, {220, -20},
                                                    {240, 160}, "", 110, {1, 0.85f, 0.3f, 1});
    engine::Ref<engine::GameObject> resultRef = result->gameObject();
    AddColouredButton("Cap Up Result Close Button", result, {0.5f, 0.5f}, {0, -300}, {420, 150}, kActionColor,
                      "OK")
        ->onClick.AddListener([resultRef] {
            if (resultRef) resultRef->SetActive(false);
        });
    profile->capUpResultPanel = result->gameObject();
    result->gameObject()->SetActive(false);

    // Handed over at the end, when the profile and both of its dialogs are fully wired.
    screen->characterProfile = profile;
    screen->profilePanel = profilePanel->gameObject();
}

// The picker component sits on the outer object, which stays active, and only the panel inside is
// switched. That way the picker can be reached while it is closed.
void BuildQuickPicker(engine::Transform* root) {
    engine::RectTransform* rect = SceneUi::MakeStretched("Quick Picker", root);
    auto* picker = rect->gameObject()->AddComponent<CharacterQuickSelectMenu>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Quick Picker Panel", rect);
    SceneUi::AddImage(panel, {0.03f, 0.05f, 0.08f, 0.96f}, true);
    // Inactive before the grid is added, so the tiles and the scroll controller do not wake half
    // built.
    panel->gameObject()->SetActive(false);
    SceneUi::AddTermLabel(SceneUi::MakeRect("Quick Picker Title", panel, {0.5f, 1}, {0, -260}, {900, 100}),
                          "SELECT_KLONDER", 60);
    // Stage screen tiles carry the away and success rate panels. The null entrance means no clip
    // players, so every entry in the slots' animations is null. The top gap of 330 keeps the list
    // below the title.
    picker->gridListMenu =
        BuildCharacterGrid("Quick Picker Grid", panel, 330, "Quick Pick Tile ", Type::STAGE_SCREEN, nullptr);
    engine::Ref<CharacterQuickSelectMenu> pickerRef = picker;
    // Closing goes through the picker's own Close instead of hiding the panel here, so anything
    // Close does besides is not skipped.
    AddColouredButton("Quick Picker Close Button", panel, {0.5f, 0}, {0, 160}, {420, 150}, kCancelColor,
                      "CLOSE")
        ->onClick.AddListener([pickerRef] {
            if (pickerRef) pickerRef->Close();
        });
    picker->panel = panel->gameObject();
}

}  // namespace Scenes
