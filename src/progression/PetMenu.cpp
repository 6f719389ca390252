/*
 * Draws the hub's pet screen from the state CatSystem holds and passes the player's clicks back to
 * it. PetMenu::Show fills the equipped row, sets up the carousel and writes the slot price; a
 * click on a tile opens that pet in the profile. The row and profile handlers change CatSystem
 * first and, when that succeeds, call PetMenu::Refresh, which redraws the parts from the new
 * state. The widgets keep only pointers to pets, so a change shows up once they are redrawn.
 * PetScreen ties the header and the back button to the time the screen is shown.
 */
#include "progression/PetMenu.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "platform/TextFormat.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/Back.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/PagedScrollView.h"

engine::NewestInstance<PetMenu> PetMenu::instance;

namespace {
using Screen = OverworldMenu::OverworldScreen;
// Null while no CatSystem exists, so callers test the result before using it.
CatSystem* Pets() {
    return CatSystem::instance.get();
}
}  // namespace

// --- A tile ---

void PetMenuItem::UpdateDisplay() {
    if (!catData) return;
    if (catData->unlocked) {
        if (levelText) levelText->SetText(platform::Format("LVL {0}", catData->level));
    } else if (levelText) {
        levelText->SetText(LocalizationTermConstants::GetLocalized("LOCKED"));
    }
    SetActive(lockImage, !catData->unlocked);
    if (nameText) nameText->SetText(catData->GetLocalName());
    if (iconImage) {
        iconImage->SetSprite(engine::SpriteRegistry::Find(catData->data->catIcon));
        iconImage->SetColor(catData->unlocked ? unlockedColor : lockedColor);
    }
    // A negative slot index means the pet is not equipped.
    SetActive(ribbon, Pets() && Pets()->GetEquipedSlotIndex(catData) >= 0);
    SetActive(notif, catData->HasNotif());
}

void PetMenuItem::OnClick() {
    if (PetMenu::instance && catData) PetMenu::instance->ShowPetProfile(catData);
}

// Hides every tile first, then turns on those that have a pet, so a short last page keeps no tiles
// from the page shown before. With 7 pets, page 2 covers indices 6 to 8 and only the first tile
// appears. A negative page, or one past the end, leaves all tiles hidden, which is how the
// carousel's missing neighbours come out blank.
void PetScrollPage::Show(int page) {
    const int count = Pets() ? static_cast<int>(Pets()->cats.size()) : 0;
    for (auto& item : menuItems)
        if (item) item->gameObject()->SetActive(false);
    for (int j = 0; j < static_cast<int>(menuItems.size()); ++j) {
        const int index = page * PET_PER_PAGE + j;
        if (page < 0 || index >= count || !menuItems[static_cast<std::size_t>(j)]) continue;
        PetMenuItem* item = menuItems[static_cast<std::size_t>(j)].get();
        item->catData = Pets()->GetCat(index);
        // The tile is filled before it is activated, so it does not appear with the previous pet's
        // data.
        item->UpdateDisplay();
        item->gameObject()->SetActive(true);
    }
}

// --- The equipped row ---

void PetPreviewMenu::SetPreview(int previewIndex, Cats::Cat* catData, bool slotUnlocked) {
    // Not range checked here: callers must pass 0 to SLOT_COUNT - 1. A slot is drawn as locked,
    // open but empty, or filled, and the lock wins even if a pet is given.
    const auto i = static_cast<std::size_t>(previewIndex);
    SetActive(removeButtons[i], slotUnlocked && catData);
    SetActive(unlockButtons[i], !slotUnlocked);
    if (!statTexts[i]) return;
    if (!slotUnlocked)
        statTexts[i]->SetText(LocalizationTermConstants::GetLocalized("LOCKED"));
    else if (!catData)
        statTexts[i]->SetText(LocalizationTermConstants::GetLocalized("EQUIP_PET_FIRST"));
    else
        statTexts[i]->SetText(catData->GetLocalName() + "\n" + catData->GetStyledInfo());
}

// Ignores a slot that is out of range, still locked or without a mark object, leaving the current
// mark and selection as they were. InitializePreview also calls this with the system's own
// selection, which then just writes the same index back.
void PetPreviewMenu::SelectPetStar(int index) {
    if (!Pets() || index < 0 || index >= CatSystem::SLOT_COUNT ||
        !enabledStarButtons[static_cast<std::size_t>(index)])
        return;
    if (!Pets()->equipedSlots[static_cast<std::size_t>(index)].slotUnlocked) return;
    // Sets every mark rather than just the new one, so the previously selected slot loses its
    // mark.
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i)
        SetActive(enabledStarButtons[static_cast<std::size_t>(i)], i == index);
    Pets()->SelectPetStar(index);
}

void PetPreviewMenu::RemoveEquiped(int previewIndex) {
    if (!Pets()) return;
    Cats::Cat* cat = Pets()->GetEquipedCats()[static_cast<std::size_t>(previewIndex)];
    // An empty slot or a refused unequip changes nothing, so no redraw follows.
    if (cat && Pets()->UnequipCat(cat) && PetMenu::instance) PetMenu::instance->Refresh();
}

void PetPreviewMenu::UnlockSlot() {
    if (!Pets() || !Pets()->CanUnlockPetSlot(true)) return;
    Pets()->UnlockPetSlot();
    if (PetMenu::instance) PetMenu::instance->Refresh();
}

// --- The profile ---

std::pair<std::string, float> PetProfile::TokenProgress(int held, int needed) {
    // A need of zero counts as full, which also avoids dividing by zero. Holding 3 of 12 gives
    // 0.25; holding 15 of 12 gives the text "15 / 12" with the fill held at 1.
    const float fill =
        needed > 0 ? std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
    return {platform::Format("{0} / {1}", held, needed), fill};
}

void PetProfile::DisplayPet(Cats::Cat* cat) {
    // Stored even when null: the button handlers then do nothing, and the panel stays as it was.
    catData = cat;
    if (!cat) return;
    SetActive(panel, true);
    if (petMenuItem) {
        petMenuItem->catData = cat;
        petMenuItem->UpdateDisplay();
    }
    if (statText) statText->SetText(cat->GetStyledInfo());
    InventoryItem* fish = cat->FishItem();
    // Without an inventory or a token item the pet counts as having no tokens.
    const int held = Inventory::instance && fish ? Inventory::instance->GetItemCount(fish) : 0;
    SetActive(unlockButton, !cat->unlocked);
    if (cat->unlocked) {
        const bool canLevel = cat->level < Cats::Cat::MAX_LEVEL;
        SetActive(levelUpButton, canLevel);
        // At MAX_LEVEL the level-up button is hidden and the cost fields are not rewritten.
        if (canLevel) {
            auto [text, fill] = TokenProgress(held, cat->GetLevelUpTokenRequired());
            if (levelUpCoinCostText)
                levelUpCoinCostText->SetText(std::to_string(cat->GetLevelUpGoldRequired()));
            if (levelUpTokenCostText) levelUpTokenCostText->SetText(text);
            if (levelUpcostFillImage) levelUpcostFillImage->SetFillAmount(fill);
        }
        const bool equipped = Pets() && Pets()->GetEquipedSlotIndex(cat) >= 0;
        SetActive(equipButton, !equipped);
        SetActive(unequipButton, equipped);
    } else {
        SetActive(levelUpButton, false);
        SetActive(equipButton, false);
        SetActive(unequipButton, false);
        auto [text, fill] = TokenProgress(held, cat->GetUnlockTokenRequired());
        if (unlockCoinCostText) unlockCoinCostText->SetText(std::to_string(cat->GetUnlockGoldRequired()));
        if (unlockTokenCostText) unlockTokenCostText->SetText(text);
        if (unlockCostFillImage) unlockCostFillImage->SetFillAmount(fill);
    }
}

void PetProfile::AfterChange() {
    // Refresh reaches back to DisplayPet for an open profile, so the handlers below need not
    // redraw it themselves.
    if (PetMenu::instance) PetMenu::instance->Refresh();
}

void PetProfile::Unlock() {
    if (!catData || !Pets() || !catData->CanUnlock(true)) return;
    if (Pets()->UnlockCat(catData)) AfterChange();
}

void PetProfile::LevelUp(bool isTutorial) {
    // The tutorial skips the CanLevelUp check, but LevelUp still decides whether anything changed.
    if (!catData || !Pets() || (!isTutorial && !catData->CanLevelUp(true))) return;
    if (Pets()->LevelUp(catData, isTutorial)) AfterChange();
}

void PetProfile::Equip() {
    if (!catData || !Pets()) return;
    // A refused equip shows a notice and skips the redraw, since the slots are unchanged.
    if (!Pets()->EquipCat(catData)) {
        Notif::Show(LocalizationTermConstants::GetLocalized("PET SLOTS FULL"), 1.0f);
        return;
    }
    AfterChange();
}

void PetProfile::UnEquip() {
    if (catData && Pets() && Pets()->UnequipCat(catData)) AfterChange();
}

// --- The screen ---

void PetMenu::Awake() {
    instance.Claim(this);
    // The callbacks capture this object, so OnDestroy must unregister them before it is gone.
    PanelsManager::RegisterMenu(
        PanelsManager::Menu::PET, this,
        {[this] { Show(); }, [this] { Close(); }, [this] { return panel && panel->activeSelf(); }});
}

void PetMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::PET, this);
    instance.Release(this);
}

int PetMenu::PageCount(int petCount) {
    // Division rounded up: 7 pets give (7 + 2) / 3 = 3 pages, 6 give 2, and zero or a negative
    // count gives none.
    return (std::max(petCount, 0) + PetScrollPage::PET_PER_PAGE - 1) / PetScrollPage::PET_PER_PAGE;
}

void PetMenu::Show() {
    if (!Pets() || !Pets()->isUnlocked()) return;
    SetActive(panel, true);
    InitializePreview();
    InitializeScrollView();
    SetUnlockSlotText();
}

void PetMenu::Close() {
    // The profile has its own panel flag; clearing it makes the next Show open without the old
    // profile.
    if (petProfile) SetActive(petProfile->panel, false);
    SetActive(panel, false);
}

void PetMenu::BackToPlayPanel() {
    Close();
    PlayMenu::Show();
    if (OverworldMenu::instance) OverworldMenu::instance->SelectButton(Screen::PLAY_PANEL);
}

void PetMenu::InitializePreview() {
    if (!Pets() || !previewMenu) return;
    const auto cats = Pets()->GetEquipedCats();
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i)
        previewMenu->SetPreview(i, cats[static_cast<std::size_t>(i)],
                                Pets()->equipedSlots[static_cast<std::size_t>(i)].slotUnlocked);
    previewMenu->SelectPetStar(Pets()->GetSelectedPetStar());
}

void PetMenu::InitializeScrollView() {
    // Without a carousel page 0 is drawn directly, with pages -1 and 1 as its neighbours.
    if (!pagedScrollView || !Pets()) {
        SetPagesDisplay();
        return;
    }
    // Show can run many times, so the old handler is removed first; otherwise each opening would
    // add another redraw per page change.
    pagedScrollView->onPageChangeEnd.RemoveTag(this);
    pagedScrollView->onPageChangeEnd.Add([this] { SetPagesDisplay(); }, this);
    pagedScrollView->Initialize(PageCount(static_cast<int>(Pets()->cats.size())));
}

void PetMenu::SetPagesDisplay() {
    const int page = pagedScrollView ? pagedScrollView->currentPageIndex : 0;
    if (frontPage) frontPage->Show(page);
    if (leftPage) leftPage->Show(pagedScrollView ? pagedScrollView->GetLeftPageIndex() : page - 1);
    if (rightPage) rightPage->Show(pagedScrollView ? pagedScrollView->GetRightPageIndex() : page + 1);
}

void PetMenu::SetUnlockSlotText() {
    if (slotUnlockCostText && Pets()) slotUnlockCostText->SetText(std::to_string(Pets()->petSlotCostAmount));
}

void PetMenu::ShowPetProfile(Cats::Cat* catData) {
    if (petProfile) petProfile->DisplayPet(catData);
}

// Does not initialize the carousel again, so the current page index is kept.
void PetMenu::Refresh() {
    InitializePreview();
    SetPagesDisplay();
    // DisplayPet activates the panel, so without this test a change made in the row would reopen a
    // closed profile.
    if (petProfile && petProfile->catData && petProfile->panel && petProfile->panel->activeSelf())
        petProfile->DisplayPet(petProfile->catData);
}

void PetScreen::OnEnable() {
    if (MainMenuHeader::instance) MainMenuHeader::instance->ShowHeader("PETS", true, Screen::PETS);
    back_.Join(
        [] {
            // The menu is looked up when the step runs, so nothing happens if it has gone by then.
            if (PetMenu::instance) PetMenu::instance->BackToPlayPanel();
        },
        this);
}

void PetScreen::OnDisable() {
    back_.Leave(this);
}
