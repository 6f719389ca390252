#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "progression/CatSystem.h"
#include "progression/JoinedBack.h"

class PagedScrollView;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A pet tile of the paged list: level or lock, name, icon, the equipped ribbon and the badge.
class PetMenuItem : public engine::Component {
public:
    engine::Ref<engine::Text> levelText, nameText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> lockImage, notif, ribbon;
    engine::Color lockedColor{0.35f, 0.35f, 0.35f, 1}, unlockedColor{1, 1, 1, 1};
    Cats::Cat* catData = nullptr;

    void UpdateDisplay();
    // Opens the pet's profile.
    void OnClick();

    KLONDERS_METHODS(PetMenuItem, engine::Component, {"OnClick", &PetMenuItem::OnClick})
};

// One carousel page container's three tiles.
class PetScrollPage : public engine::Component {
public:
    static constexpr int PET_PER_PAGE = 3;
    std::vector<engine::Ref<PetMenuItem>> menuItems;

    // The tiles take pets 3 x page .. 3 x page + 2 that exist; the others hide.
    void Show(int page);
};

// The equipped row: per slot the pet's stat lines, its remove button, the lock and the follow mark.
class PetPreviewMenu : public engine::Component {
public:
    std::array<engine::Ref<engine::GameObject>, CatSystem::SLOT_COUNT> removeButtons, unlockButtons,
        enabledStarButtons;
    std::array<engine::Ref<engine::Text>, CatSystem::SLOT_COUNT> statTexts;

    void SetPreview(int previewIndex, Cats::Cat* catData, bool slotUnlocked);
    void SelectPetStar(int index);
    void RemoveEquiped(int previewIndex);
    void UnlockSlot();

    // Buttons name their slot by the argument.
    void RemoveEquiped0() { RemoveEquiped(0); }
    void RemoveEquiped1() { RemoveEquiped(1); }
    void RemoveEquiped2() { RemoveEquiped(2); }
    void SelectPetStar0() { SelectPetStar(0); }
    void SelectPetStar1() { SelectPetStar(1); }
    void SelectPetStar2() { SelectPetStar(2); }
    KLONDERS_METHODS(PetPreviewMenu, engine::Component, {"RemoveEquiped0", &PetPreviewMenu::RemoveEquiped0},
                     {"RemoveEquiped1", &PetPreviewMenu::RemoveEquiped1},
                     {"RemoveEquiped2", &PetPreviewMenu::RemoveEquiped2},
                     {"SelectPetStar0", &PetPreviewMenu::SelectPetStar0},
                     {"SelectPetStar1", &PetPreviewMenu::SelectPetStar1},
                     {"SelectPetStar2", &PetPreviewMenu::SelectPetStar2},
                     {"UnlockSlot", &PetPreviewMenu::UnlockSlot})
};

// The chosen pet's panel: stat lines, costs and the unlock, level-up, equip and unequip buttons.
class PetProfile : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> statText, levelUpCoinCostText, levelUpTokenCostText, unlockCoinCostText,
        unlockTokenCostText;
    engine::Ref<PetMenuItem> petMenuItem;
    engine::Ref<engine::GameObject> equipButton, unequipButton, levelUpButton, unlockButton;
    engine::Ref<engine::Image> levelUpcostFillImage, unlockCostFillImage;
    Cats::Cat* catData = nullptr;

    void DisplayPet(Cats::Cat* cat);
    void Unlock();
    void LevelUp(bool isTutorial);
    void LevelUpClick() { LevelUp(false); }
    void Equip();
    void UnEquip();

    // "{0} / {1}" of tokens held and needed, and the fill, held / needed within 0..1.
    static std::pair<std::string, float> TokenProgress(int held, int needed);

    KLONDERS_METHODS(PetProfile, engine::Component, {"Unlock", &PetProfile::Unlock},
                     {"LevelUp", &PetProfile::LevelUpClick}, {"Equip", &PetProfile::Equip},
                     {"UnEquip", &PetProfile::UnEquip})

private:
    void AfterChange();
};

// The hub's pet screen: the equipped row, the paged list of every pet (three a page), the
// chosen pet's profile and the third slot's price.
class PetMenu : public engine::Component {
public:
    static engine::NewestInstance<PetMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<PetProfile> petProfile;
    engine::Ref<PetPreviewMenu> previewMenu;
    engine::Ref<PagedScrollView> pagedScrollView;
    // The pages the carousel shows: the front, the left and the right container's tiles.
    engine::Ref<PetScrollPage> frontPage, leftPage, rightPage;
    engine::Ref<engine::Text> slotUnlockCostText;

    void Awake() override;
    void OnDestroy() override;

    // Nothing while pets are locked; else the row, the pages and the slot price, and the panel.
    void Show();
    void Close();
    void BackToPlayPanel();
    void InitializePreview();
    void InitializeScrollView();
    void SetUnlockSlotText();
    void SetPagesDisplay();
    void ShowPetProfile(Cats::Cat* catData);
    // Redraws the row, the pages and the profile after a change.
    void Refresh();

    static int PageCount(int petCount);

    KLONDERS_METHODS(PetMenu, engine::Component, {"BackToPlayPanel", &PetMenu::BackToPlayPanel})
};

// The header ("PETS" with a back button) and the back key while the pet screen is shown.
class PetScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    JoinedBack back_;
};
