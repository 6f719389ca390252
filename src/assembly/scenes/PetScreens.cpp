/*
 * Builds two pet interfaces in code, a full pet screen and a compact panel, together with the
 * button that opens the compact one. Both follow one pattern: the menu components sit on a
 * stretched holder that stays active, while the visible panel is a separate object that is
 * switched off once it is filled. The local builders create widgets and store them in the fields
 * of the menu components, so a menu must exist before its widgets are built. Clicks travel back
 * through persistent calls that name the handler method as a string.
 */
#include "assembly/scenes/PetScreens.h"

#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/CatsMenu.h"
#include "progression/PetMenu.h"
#include "ui/widgets/PagedScrollView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The full screen's panel uses this as it stands, slightly see-through; the compact panel takes
// only the red, green and blue and sets alpha to 1.
const Color kPanelColor{0.08f, 0.1f, 0.14f, 0.97f};
const Color kSlotColor{0.16f, 0.22f, 0.3f, 1};
const Color kTileColor{0.2f, 0.26f, 0.36f, 1};
// Sized for a row of three tiles: 300 wide at steps of 320 they span 940 of the 1000, and 300 of
// the 330 in height.
constexpr Vector2 kPage{1000, 330};

// The handler is given by name, so renaming a method such as LevelUp in its class means changing
// the string passed here too; the compiler does not link the two.
engine::Button* Button(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& term, engine::Component* target, const char* method) {
    engine::Button* button = AddButton(parent, name, anchor, position, size, term, true);
    button->onClick.AddPersistentCall(target, method);
    return button;
}

// These three colours are shared by the carousel tiles and the compact panel's slots, so a change
// shows in both interfaces.
const Color kLockColor{0.5f, 0.5f, 0.5f, 1};
const Color kEquippedColor{0.3f, 0.8f, 0.4f, 1};
const Color kNotifColor{0.95f, 0.2f, 0.2f, 1};

// A square mark on a widget: its lock, equipped mark or badge.
engine::GameObject* Badge(const std::string& name, engine::Transform* parent, Vector2 anchor,
                          Vector2 position, float side, Color color) {
    RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, {side, side});
    SceneUi::AddImage(rect, color, false);
    return rect->gameObject();
}

// Serves both the carousel pages and the profile, which is why it only creates and wires the
// parts. Texts start empty and the icon has no sprite: the tile needs its pet's data before it
// shows anything. Child names start with the tile's name, which keeps them distinct between tiles.
PetMenuItem* BuildTile(const std::string& name, engine::Transform* parent, Vector2 position) {
    RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 0.5f}, position, {300, 300});
    engine::Image* bg = SceneUi::AddImage(rect, kTileColor, true);
    auto* tile = rect->gameObject()->AddComponent<PetMenuItem>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    // The click goes to the tile component on the same object, so each tile reports its own tap.
    button->onClick.AddPersistentCall(tile, "OnClick");
    tile->iconImage = SceneUi::AddImage(
        SceneUi::MakeRect(name + " Icon", rect, {0.5f, 1}, {0, -100}, {150, 150}), Color::white(), false);
    tile->nameText = SceneUi::MakeLabel(name + " Name", rect, {0.5f, 0}, {0, 85}, {290, 50}, "", 32);
    tile->levelText =
        SceneUi::MakeLabel(name + " Level", rect, {0.5f, 0}, {0, 35}, {290, 50}, "", 30, {1, 0.85f, 0.3f, 1});
    tile->lockImage = Badge(name + " Lock", rect, {1, 1}, {-40, -40}, 50, kLockColor);
    tile->ribbon = Badge(name + " Ribbon", rect, {0, 1}, {40, -40}, 50, kEquippedColor);
    // Shares the top right corner with the lock but sits nearer the edge and is smaller, 30
    // against 50, so both can be seen together.
    tile->notif = Badge(name + " Notif", rect, {1, 1}, {-15, -15}, 30, kNotifColor);
    return tile;
}

// Fills the three parallel arrays of buttons and marks plus the stat texts, all indexed by slot. A
// persistent call here carries only a method name and no argument, so the slot number has to be
// part of the name: slot 1 gets RemoveEquiped1 and SelectPetStar1. Both name tables need at least
// SLOT_COUNT entries, because the loop indexes them with i.
void BuildPreview(RectTransform* panel, PetPreviewMenu* preview) {
    static const char* kRemove[] = {"RemoveEquiped0", "RemoveEquiped1", "RemoveEquiped2"};
    static const char* kStar[] = {"SelectPetStar0", "SelectPetStar1", "SelectPetStar2"};
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i) {
        const std::string n = "Pet Slot " + std::to_string(i + 1);
        // Centres the row on the middle slot: i of 0, 1 and 2 gives x of -340, 0 and 340, which
        // leaves 20 between slots 320 wide.
        RectTransform* slot = SceneUi::MakeRect(n, panel, {0.5f, 1}, {(i - 1) * 340.0f, -260}, {320, 360});
        SceneUi::AddImage(slot, kSlotColor, true);
        preview->statTexts[static_cast<std::size_t>(i)] =
            SceneUi::MakeLabel(n + " Stats", slot, {0.5f, 1}, {0, -110}, {300, 180}, "", 26);
        // Remove and unlock occupy exactly the same place, so only one of the pair can be visible
        // at a time. The menu gets their game objects, not the buttons, which is enough to show or
        // hide each one whole.
        preview->removeButtons[static_cast<std::size_t>(i)] =
            Button(slot, n + " Remove Button", {0.5f, 0}, {0, 60}, {200, 80}, "REMOVE", preview, kRemove[i])
                ->gameObject();
        // Every slot calls the same UnlockSlot, so the handler is not told which slot was tapped.
        preview->unlockButtons[static_cast<std::size_t>(i)] =
            Button(slot, n + " Unlock Button", {0.5f, 0}, {0, 60}, {200, 80}, "UNLOCK", preview, "UnlockSlot")
                ->gameObject();
        // The button itself is not stored. What the menu keeps is the mark inside it, so hiding
        // the mark leaves the button in place to be tapped again.
        engine::Button* star =
            Button(slot, n + " Follow Button", {1, 1}, {-35, -35}, {60, 60}, "", preview, kStar[i]);
        RectTransform* mark =
            SceneUi::MakeRect(n + " Follow Mark", star->transform(), {0.5f, 0.5f}, {0, 0}, {40, 40});
        SceneUi::AddImage(mark, {1, 0.85f, 0.3f, 1}, false);
        preview->enabledStarButtons[static_cast<std::size_t>(i)] = mark->gameObject();
    }
}

// The shared carousel helper makes the scroll view and its three page containers; this adds a
// PetScrollPage to each container and hands view and pages to the menu.
void BuildCarousel(RectTransform* panel, PetMenu* menu) {
    auto* pages = SceneUi::MakePagedCarousel("Pet Carousel", "Pet", panel, {0.5f, 1}, {0, -640}, kPage, true);
    menu->pagedScrollView = pages;
    // The tuples hold addresses of fields, not values: the container is read through its pointer,
    // and the final assignment through `page` writes the new component into the menu's own field.
    for (auto [name, container, page] :
         {std::tuple{"Pet Front Page", &pages->frontPageContainer, &menu->frontPage},
          std::tuple{"Pet Left Page", &pages->leftPageContainer, &menu->leftPage},
          std::tuple{"Pet Right Page", &pages->rightPageContainer, &menu->rightPage}}) {
        RectTransform* c = container->get();
        auto* scrollPage = c->gameObject()->AddComponent<PetScrollPage>();
        // The order of the tiles in menuItems is their order from left to right, at x of -320, 0
        // and 320 for three tiles. The offset of one centres exactly three, so another
        // PET_PER_PAGE needs another formula and page width.
        for (int j = 0; j < PetScrollPage::PET_PER_PAGE; ++j)
            scrollPage->menuItems.push_back(
                BuildTile(std::string(name) + " Tile " + std::to_string(j + 1), c, {(j - 1) * 320.0f, 0}));
        *page = scrollPage;
    }
}

// The profile component lives on the holder and only refers to this panel, so switching the panel
// off does not switch off the component that has to show it again.
void BuildProfile(RectTransform* panel, PetProfile* profile) {
    RectTransform* rect = SceneUi::MakeRect("Pet Profile", panel, {0.5f, 0}, {0, 330}, {1000, 560});
    SceneUi::AddImage(rect, kSlotColor, true);
    profile->panel = rect->gameObject();
    profile->petMenuItem = BuildTile("Pet Profile Tile", rect, {-330, 60});
    profile->statText =
        SceneUi::MakeLabel("Pet Profile Stats", rect, {0.5f, 1}, {170, -120}, {620, 200}, "", 30);
    profile->levelUpButton =
        Button(rect, "Pet Level Up Button", {0.5f, 0}, {170, 90}, {320, 110}, "LEVEL_UP", profile, "LevelUp")
            ->gameObject();
    profile->levelUpCoinCostText = SceneUi::MakeLabel("Pet Level Up Coins", rect, {0.5f, 0}, {20, 200},
                                                      {300, 50}, "", 30, {1, 0.85f, 0.3f, 1});
    profile->levelUpTokenCostText =
        SceneUi::MakeLabel("Pet Level Up Food", rect, {0.5f, 0}, {320, 200}, {300, 50}, "", 30);
    // Takes the same place as the level up button, as unequip does with equip below. The two sets
    // of cost labels differ in height, 200 for level up and 260 for unlock, so they are separate
    // objects that must be hidden separately from the buttons.
    profile->unlockButton =
        Button(rect, "Pet Unlock Button", {0.5f, 0}, {170, 90}, {320, 110}, "UNLOCK", profile, "Unlock")
            ->gameObject();
    profile->unlockCoinCostText = SceneUi::MakeLabel("Pet Unlock Coins", rect, {0.5f, 0}, {20, 260},
                                                     {300, 50}, "", 30, {1, 0.85f, 0.3f, 1});
    profile->unlockTokenCostText =
        SceneUi::MakeLabel("Pet Unlock Food", rect, {0.5f, 0}, {320, 260}, {300, 50}, "", 30);
    profile->equipButton =
        Button(rect, "Pet Equip Button", {0.5f, 0}, {-330, 70}, {280, 100}, "EQUIP", profile, "Equip")
            ->gameObject();
    profile->unequipButton =
        Button(rect, "Pet Unequip Button", {0.5f, 0}, {-330, 70}, {280, 100}, "UNEQUIP", profile, "UnEquip")
            ->gameObject();
    rect->gameObject()->SetActive(false);
}

// A pet widget of the compact panel: icon, name, level, stat lines and its badges.
CatsUI::CatSlot* BuildCatSlot(const std::string& name, engine::Transform* parent, Vector2 anchor,
                              Vector2 position, Vector2 size) {
    // Used at two sizes: 300 by 250 for the equip slots and 240 by 200 for the list's template.
    // Label widths follow the size, so a name gets 290 or 230. The stats are placed from the
    // bottom edge and the name from the top, which puts them 80 apart in the taller slot and 30 in
    // the shorter one.
    RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, size);
    engine::Image* bg = SceneUi::AddImage(rect, kTileColor, true);
    auto* slot = rect->gameObject()->AddComponent<CatsUI::CatSlot>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    button->onClick.AddPersistentCall(slot, "OnClick");
    slot->catIcon = SceneUi::AddImage(
        SceneUi::MakeRect(name + " Icon", rect, {0.5f, 1}, {0, -65}, {100, 100}), Color::white(), false);
    slot->catNameText =
        SceneUi::MakeLabel(name + " Name", rect, {0.5f, 1}, {0, -140}, {size.x - 10, 40}, "", 28);
    slot->statsText =
        SceneUi::MakeLabel(name + " Stats", rect, {0.5f, 0}, {0, 30}, {size.x - 10, 50}, "", 24);
    engine::Text* level =
        SceneUi::MakeLabel(name + " Level", rect, {0, 1}, {45, -25}, {80, 40}, "", 26, {1, 0.85f, 0.3f, 1});
    // The level is kept twice: as a text to write the number and as an object to show or hide it.
    slot->catLevelText = level;
    slot->catLevelObject = level->gameObject();
    // Created after the icon and texts but before the badges. With siblings drawn in order, it
    // darkens the pet while the badges stay bright, so keep this order.
    RectTransform* tint = SceneUi::MakeStretched(name + " Tint", rect);
    SceneUi::AddImage(tint, {0, 0, 0, 0.55f}, false);
    slot->tint = tint->gameObject();
    slot->equipedNotification = Badge(name + " Equipped", rect, {0, 0}, {22, 22}, 30, kEquippedColor);
    slot->lockNotification = Badge(name + " Lock", rect, {1, 1}, {-30, -30}, 40, kLockColor);
    slot->notification = Badge(name + " Notif", rect, {1, 1}, {-15, -15}, 30, kNotifColor);
    return slot;
}

// On its own object: the options hide themselves without a pet.
CatsUI::CatOptionsPanel* BuildCatOptions(RectTransform* panel) {
    // Unlike the profile, this component sits on the very object that is hidden, so showing it
    // again has to come from outside, through the menu's optionsPanel.
    RectTransform* rect = SceneUi::MakeRect("Cats Options", panel, {0.5f, 0}, {0, 360}, {1000, 680});
    SceneUi::AddImage(rect, kSlotColor, true);
    auto* options = rect->gameObject()->AddComponent<CatsUI::CatOptionsPanel>();
    options->catIcon = SceneUi::AddImage(
        SceneUi::MakeRect("Cats Options Icon", rect, {0, 1}, {110, -110}, {160, 160}), Color::white(), false);
    options->nameText = SceneUi::MakeLabel("Cats Options Name", rect, {0, 1}, {390, -60}, {360, 60}, "", 40);
    options->levelText = SceneUi::MakeLabel("Cats Options Level", rect, {0, 1}, {390, -120}, {360, 50}, "",
                                            32, {1, 0.85f, 0.3f, 1});
    options->statsText =
        SceneUi::MakeLabel("Cats Options Stats", rect, {0, 1}, {290, -250}, {560, 120}, "", 30);
    options->coinsRequiredText = SceneUi::MakeLabel("Cats Options Coins", rect, {0, 1}, {290, -350},
                                                    {560, 50}, "", 32, {1, 0.85f, 0.3f, 1});
    options->fishIcon =
        SceneUi::AddImage(SceneUi::MakeRect("Cats Options Food Icon", rect, {0, 1}, {60, -440}, {70, 70}),
                          Color::white(), false);
    options->fishAmountText =
        SceneUi::MakeLabel("Cats Options Food", rect, {0, 1}, {320, -440}, {420, 80}, "", 28);
    RectTransform* bar = SceneUi::MakeRect("Cats Options Food Bar", rect, {0, 1}, {290, -500}, {520, 20});
    SceneUi::AddImage(bar, {0, 0, 0, 0.5f}, false);
    // A child stretched over the bar, so it follows the bar's size without numbers of its own. The
    // Filled type set next lets a fraction of it be drawn as progress.
    options->fishFillImage =
        SceneUi::AddImage(SceneUi::MakeStretched("Cats Options Food Fill", bar), {0.4f, 0.8f, 1, 1}, false);
    options->fishFillImage->SetType(engine::Image::Type::Filled);
    options->totalStatsText =
        SceneUi::MakeLabel("Cats Options Totals", rect, {1, 1}, {-200, -340}, {380, 660}, "", 18);
    // Level up and unlock share one place, equip and unequip the other. These fields take the
    // buttons themselves, where the profile takes their game objects.
    options->levelUpButton =
        Button(rect, "Cats Level Up Button", {0, 0}, {150, 80}, {260, 110}, "LEVEL_UP", options, "LevelUp");
    options->unlockButton =
        Button(rect, "Cats Unlock Button", {0, 0}, {150, 80}, {260, 110}, "UNLOCK", options, "Unlock");
    options->equipButton =
        Button(rect, "Cats Equip Button", {0, 0}, {430, 80}, {260, 110}, "EQUIP", options, "Equip");
    options->unequipButton =
        Button(rect, "Cats Unequip Button", {0, 0}, {430, 80}, {260, 110}, "UNEQUIP", options, "Unequip");
    // Both sprites are looked up by name while the panel is built, so they have to be registered
    // before this runs.
    options->activeSprite = engine::SpriteRegistry::Find("white_square");
    options->inactiveSprite = engine::SpriteRegistry::Find("button_disabled");
    rect->gameObject()->SetActive(false);
    return options;
}

}  // namespace

// Entry point for the full screen. The three menu components come first because the builders write
// into them, and the menu also needs its links to the preview and the profile.
void BuildPetScreen(engine::Transform* root) {
    // The menus stay on an active object, so they are there before the panel first shows.
    engine::GameObject* holder = SceneUi::MakeStretched("Pet Menus", root)->gameObject();
    RectTransform* panel = SceneUi::MakeRect("Pet Panel", root, {0.5f, 0.5f}, {0, -60}, {1080, 1600});
    SceneUi::AddImage(panel, kPanelColor, true);
    panel->gameObject()->AddComponent<PetScreen>();
    auto* menu = holder->AddComponent<PetMenu>();
    menu->panel = panel->gameObject();
    auto* preview = holder->AddComponent<PetPreviewMenu>();
    auto* profile = holder->AddComponent<PetProfile>();
    menu->previewMenu = preview;
    menu->petProfile = profile;
    BuildPreview(panel, preview);
    BuildCarousel(panel, menu);
    BuildProfile(panel, profile);
    // One price label for the whole slot row, placed between the slots at -260 and the carousel at
    // -640.
    menu->slotUnlockCostText = SceneUi::MakeLabel("Pet Slot Price", panel, {0.5f, 1}, {0, -470}, {600, 50},
                                                  "", 30, {0.6f, 0.85f, 1, 1});
    // Switched off last, once the children exist and the menus are wired to them.
    panel->gameObject()->SetActive(false);
}

// Entry point for the compact panel. CatsMenu is added to the active holder and given the equip
// slots, the list with its template, and the options, all of which are children of the panel and
// so vanish with it.
void BuildCompactPetPanel(engine::Transform* root) {
    engine::GameObject* holder = SceneUi::MakeStretched("Cats Menus", root)->gameObject();
    auto* menu = holder->AddComponent<CatsUI::CatsMenu>();
    RectTransform* panel = SceneUi::MakeRect("Cats Panel", root, {0.5f, 0.5f}, {0, 0}, {1040, 1560});
    SceneUi::AddImage(panel, {kPanelColor.r, kPanelColor.g, kPanelColor.b, 1}, true);
    menu->panel = panel->gameObject();
    SceneUi::AddTermLabel(SceneUi::MakeRect("Cats Title", panel, {0.5f, 1}, {0, -55}, {600, 80}), "PETS", 52);
    Button(panel, "Cats Close Button", {1, 1}, {-80, -55}, {110, 90}, "", menu, "CloseMenu");
    // The cross is a plain label placed on the button, which was made with an empty caption. The
    // button is found by its object name, so the two strings must stay equal.
    SceneUi::MakeLabel("Cats Close Mark", panel->Find("Cats Close Button"), {0.5f, 0.5f}, {0, 0}, {100, 80},
                       "X", 48);

    constexpr Vector2 kSlot{300, 250};
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i) {
        const std::string n = "Cats Equip Slot " + std::to_string(i + 1);
        const Vector2 at{(i - 1) * 320.0f, -250};
        // The frame stays when the slot is empty: the widget itself shows only for a pet.
        RectTransform* frame = SceneUi::MakeRect(n + " Frame", panel, {0.5f, 1}, at, kSlot);
        SceneUi::AddImage(frame, kSlotColor, false);
        SceneUi::AddTermLabel(SceneUi::MakeStretched(n + " Empty", frame), "EQUIP_PET_FIRST", 26);
        // The widget is a sibling of the frame at the same place and size, not its child. Shown,
        // it covers the frame and its caption; hidden, it uncovers them.
        menu->equipedCatSlots[static_cast<std::size_t>(i)] = BuildCatSlot(n, panel, {0.5f, 1}, at, kSlot);
    }

    // The two-row list scrolls sideways; the menu sets its content's width from the pet count.
    RectTransform* view = SceneUi::MakeRect("Cats List", panel, {0.5f, 1}, {0, -630}, {1000, 440});
    SceneUi::AddImage(view, {0.05f, 0.07f, 0.1f, 1}, true);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Anchor and pivot are both the top left corner, so a wider content grows to the right and the
    // first column stays where it was.
    RectTransform* content = SceneUi::MakeRect("Cats List Content", view, {0, 1}, {0, 0}, {1000, 440});
    content->SetPivot({0, 1});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    menu->listParent = content;
    // A pattern for the list's entries, built under the panel and left inactive so it is never
    // seen itself. Its pivot is moved to the top left to match the content, so an entry's position
    // counts from the list's corner. Two rows of 200 fit the view's 440.
    CatsUI::CatSlot* templ = BuildCatSlot("Cats List Slot", panel, {0, 1}, {0, 0}, {240, 200});
    if (auto* rect = RectTransform::From(templ->transform())) rect->SetPivot({0, 1});
    templ->gameObject()->SetActive(false);
    menu->catSlotTemplate = templ;

    menu->optionsPanel = BuildCatOptions(panel);
    panel->gameObject()->SetActive(false);
}

// The click uses the static ShowMenu and captures nothing, so this button does not depend on the
// panel's pointer. Whether it is visible is decided once, when it is built, and a missing
// CatSystem instance counts as locked.
void AddCompactPetsButton(engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    engine::Button* button = AddButton(parent, "Pets Panel Button", anchor, position, size, "PETS", true);
    button->onClick.AddListener([] { CatsUI::CatsMenu::ShowMenu(); });
    // Not before the pets are open to the player.
    button->gameObject()->SetActive(CatSystem::instance && CatSystem::instance->isUnlocked());
}

}  // namespace Scenes
