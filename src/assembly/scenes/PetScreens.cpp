#include "assembly/scenes/PetScreens.h"

#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/PetMenu.h"
#include "ui/widgets/PagedScrollView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color kPanelColor{0.08f, 0.1f, 0.14f, 0.97f};
const Color kSlotColor{0.16f, 0.22f, 0.3f, 1};
const Color kTileColor{0.2f, 0.26f, 0.36f, 1};
constexpr Vector2 kPage{1000, 330};

engine::Button* Button(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& term, engine::Component* target, const char* method) {
    engine::Button* button = AddButton(parent, name, anchor, position, size, term, true);
    button->onClick.AddPersistentCall(target, method);
    return button;
}

PetMenuItem* BuildTile(const std::string& name, engine::Transform* parent, Vector2 position) {
    RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 0.5f}, position, {300, 300});
    engine::Image* bg = SceneUi::AddImage(rect, kTileColor, true);
    auto* tile = rect->gameObject()->AddComponent<PetMenuItem>();
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    button->onClick.AddPersistentCall(tile, "OnClick");
    tile->iconImage = SceneUi::AddImage(
        SceneUi::MakeRect(name + " Icon", rect, {0.5f, 1}, {0, -100}, {150, 150}), Color::white(), false);
    tile->nameText = SceneUi::MakeLabel(name + " Name", rect, {0.5f, 0}, {0, 85}, {290, 50}, "", 32);
    tile->levelText =
        SceneUi::MakeLabel(name + " Level", rect, {0.5f, 0}, {0, 35}, {290, 50}, "", 30, {1, 0.85f, 0.3f, 1});
    RectTransform* lock = SceneUi::MakeRect(name + " Lock", rect, {1, 1}, {-40, -40}, {50, 50});
    SceneUi::AddImage(lock, {0.5f, 0.5f, 0.5f, 1}, false);
    tile->lockImage = lock->gameObject();
    RectTransform* ribbon = SceneUi::MakeRect(name + " Ribbon", rect, {0, 1}, {40, -40}, {50, 50});
    SceneUi::AddImage(ribbon, {0.3f, 0.8f, 0.4f, 1}, false);
    tile->ribbon = ribbon->gameObject();
    RectTransform* dot = SceneUi::MakeRect(name + " Notif", rect, {1, 1}, {-15, -15}, {30, 30});
    SceneUi::AddImage(dot, {0.95f, 0.2f, 0.2f, 1}, false);
    tile->notif = dot->gameObject();
    return tile;
}

void BuildPreview(RectTransform* panel, PetPreviewMenu* preview) {
    static const char* kRemove[] = {"RemoveEquiped0", "RemoveEquiped1", "RemoveEquiped2"};
    static const char* kStar[] = {"SelectPetStar0", "SelectPetStar1", "SelectPetStar2"};
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i) {
        const std::string n = "Pet Slot " + std::to_string(i + 1);
        RectTransform* slot = SceneUi::MakeRect(n, panel, {0.5f, 1}, {(i - 1) * 340.0f, -260}, {320, 360});
        SceneUi::AddImage(slot, kSlotColor, true);
        preview->statTexts[static_cast<std::size_t>(i)] =
            SceneUi::MakeLabel(n + " Stats", slot, {0.5f, 1}, {0, -110}, {300, 180}, "", 26);
        preview->removeButtons[static_cast<std::size_t>(i)] =
            Button(slot, n + " Remove Button", {0.5f, 0}, {0, 60}, {200, 80}, "REMOVE", preview, kRemove[i])
                ->gameObject();
        preview->unlockButtons[static_cast<std::size_t>(i)] =
            Button(slot, n + " Unlock Button", {0.5f, 0}, {0, 60}, {200, 80}, "UNLOCK", preview, "UnlockSlot")
                ->gameObject();
        engine::Button* star =
            Button(slot, n + " Follow Button", {1, 1}, {-35, -35}, {60, 60}, "", preview, kStar[i]);
        RectTransform* mark =
            SceneUi::MakeRect(n + " Follow Mark", star->transform(), {0.5f, 0.5f}, {0, 0}, {40, 40});
        SceneUi::AddImage(mark, {1, 0.85f, 0.3f, 1}, false);
        preview->enabledStarButtons[static_cast<std::size_t>(i)] = mark->gameObject();
    }
}

void BuildCarousel(RectTransform* panel, PetMenu* menu) {
    auto* pages = SceneUi::MakePagedCarousel("Pet Carousel", "Pet", panel, {0.5f, 1}, {0, -640}, kPage, true);
    menu->pagedScrollView = pages;
    for (auto [name, container, page] :
         {std::tuple{"Pet Front Page", &pages->frontPageContainer, &menu->frontPage},
          std::tuple{"Pet Left Page", &pages->leftPageContainer, &menu->leftPage},
          std::tuple{"Pet Right Page", &pages->rightPageContainer, &menu->rightPage}}) {
        RectTransform* c = container->get();
        auto* scrollPage = c->gameObject()->AddComponent<PetScrollPage>();
        for (int j = 0; j < PetScrollPage::PET_PER_PAGE; ++j)
            scrollPage->menuItems.push_back(
                BuildTile(std::string(name) + " Tile " + std::to_string(j + 1), c, {(j - 1) * 320.0f, 0}));
        *page = scrollPage;
    }
}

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

}  // namespace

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
    menu->slotUnlockCostText = SceneUi::MakeLabel("Pet Slot Price", panel, {0.5f, 1}, {0, -470}, {600, 50},
                                                  "", 30, {0.6f, 0.85f, 1, 1});
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
