#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "progression/CatSystem.h"
#include "progression/JoinedBack.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// The compact pet panel: the three equip slots above a two-row list of every pet, and the options
// of the pet last tapped. Every action goes through CatSystem, like the pet screen's.
namespace CatsUI {

// One pet widget, of an equip slot or of the list.
class CatSlot : public engine::Component {
public:
    int slotIndex = -1;
    int catIndex = -1;  // the pet shown; -1 hides the widget
    engine::Ref<engine::Text> catNameText, catLevelText, statsText;
    engine::Ref<engine::Image> catIcon;
    engine::Ref<engine::GameObject> catLevelObject, notification, equipedNotification, lockNotification, tint;
    Cats::Cat* catData = nullptr;

    // Shown only for a pet: icon, name, stat lines and the equipped badge; a locked pet is tinted
    // with the lock (or, when it can be unlocked now, the badge) and no level; an owned one shows
    // "LV n".
    void Initialize();
    // Opens the options for this widget's pet.
    void OnClick();

    KLONDERS_METHODS(CatSlot, engine::Component, {"OnClick", &CatSlot::OnClick})
};

// The chosen pet's options: its details and costs, the totals of the equipped pets, and the
// unlock, level-up, equip and unequip buttons.
class CatOptionsPanel : public engine::Component {
public:
    const engine::Sprite* activeSprite = nullptr;
    const engine::Sprite* inactiveSprite = nullptr;
    engine::Ref<engine::Text> totalStatsText, nameText, levelText, statsText, fishAmountText,
        coinsRequiredText;
    engine::Ref<engine::Image> catIcon, fishIcon, fishFillImage;
    engine::Ref<engine::Button> equipButton, unequipButton, unlockButton, levelUpButton;
    Cats::Cat* selectedCatData = nullptr;
    bool isEquiped = false;

    // Without a pet the panel hides itself.
    void InitializeDisplay(Cats::Cat* catData, bool isEquipedSlot);
    void Equip();
    void Unequip();
    void LevelUp();
    void Unlock();

    // One "<color=..>{value}% {label}</color>" line a stat, in stat order.
    static std::string TotalStatsText(const std::vector<Cats::CatStatValue>& totals);
    // "{item}\n{held} of {needed}".
    static std::string TokenText(const std::string& itemName, int held, int needed);

    KLONDERS_METHODS(CatOptionsPanel, engine::Component, {"Equip", &CatOptionsPanel::Equip},
                     {"Unequip", &CatOptionsPanel::Unequip}, {"LevelUp", &CatOptionsPanel::LevelUp},
                     {"Unlock", &CatOptionsPanel::Unlock})

private:
    void Redraw();
    // The log line, the slot's widget and the pet's list widget, then the panel.
    void AfterSlotChange(int slot, bool equipped, const char* line);
};

class CatsMenu : public engine::Component {
public:
    static engine::NewestInstance<CatsMenu> instance;

    engine::Ref<engine::GameObject> panel;
    bool autoHide = true;  // closed once it has built its list
    std::array<engine::Ref<CatSlot>, CatSystem::SLOT_COUNT> equipedCatSlots;
    engine::Ref<CatSlot> catSlotTemplate;  // a list widget, copied once a pet under listParent
    std::vector<engine::Ref<CatSlot>> listCatSlots;
    engine::Ref<CatOptionsPanel> optionsPanel;
    engine::Ref<engine::RectTransform> listParent;
    static constexpr float kListSpacing = 10;

    void Awake() override;
    // The equip widgets and the list, the list's width, then closed with autoHide.
    void Start() override;
    void OnDestroy() override;

    // Show or hide the panel when the menu exists; showing redraws the widgets first, as the pet
    // screen may have changed the pets meanwhile. While shown, the hub's back button closes it too.
    static void ShowMenu();
    static void CloseMenu();
    void CloseClick() { CloseMenu(); }

    void DisplayCatInfo(CatSlot* slot);
    // The equip widget takes the slot's current pet and redraws.
    void RefreshEquipSlot(int index);
    void RefreshCatListSlot(const Cats::Cat* catData);
    void RefreshCatListSlots();
    CatSlot* GetListCatSlot(const Cats::Cat* catData) const;

    // Two rows of widgets `width` wide: (width + 10) a column, and 10 at the end.
    static float ListWidth(float width, int petCount);

    KLONDERS_METHODS(CatsMenu, engine::Component, {"CloseMenu", &CatsMenu::CloseClick})

private:
    bool built_ = false;
    JoinedBack back_;
    void BuildList();
};

}  // namespace CatsUI
