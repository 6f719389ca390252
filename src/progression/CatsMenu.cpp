/*
 * Drives the compact pet panel: it draws the pet widgets, shows the chosen pet's options and
 * passes the player's actions to CatSystem. A tapped CatSlot hands itself to the CatsMenu
 * instance, which opens the CatOptionsPanel for its pet. An action there changes the model first,
 * then redraws the affected widgets and the options from it. Widgets keep a pet index and look the
 * pet up again at each redraw, so the index must be set before Initialize runs. The list is built
 * once, by Start or by the first ShowMenu, whichever comes first.
 */
#include "progression/CatsMenu.h"

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/TextFormat.h"
#include "progression/PetMenu.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/PanelsManager.h"

namespace CatsUI {

engine::NewestInstance<CatsMenu> CatsMenu::instance;

namespace {
// Null while no CatSystem exists, so callers test the result before using it.
CatSystem* Pets() {
    return CatSystem::instance.get();
}
bool IsEquipped(const Cats::Cat* cat) {
    return Pets() && Pets()->GetEquipedSlotIndex(cat) >= 0;
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
// A button shown or hidden; a shown one is clickable only when `active`, with the sprite to match.
void SetButton(const engine::Ref<engine::Button>& button, bool shown, bool active, const engine::Sprite* on,
               const engine::Sprite* off) {
    // A hidden button keeps its old sprite and clickable state; both are set again the next time
    // it is shown. When the sprite for the wanted state is null, the image stays as it is.
    if (!button) return;
    button->gameObject()->SetActive(shown);
    if (!shown) return;
    button->SetInteractable(active);
    if (auto* image = button->gameObject()->GetComponent<engine::Image>(); image && (active ? on : off))
        image->SetSprite(active ? on : off);
}
}  // namespace

// --- A widget ---

void CatSlot::Initialize() {
    // Index -1 or a missing CatSystem leaves no pet, and the widget then hides itself. An empty
    // equip slot disappears this way.
    catData = catIndex >= 0 && Pets() ? Pets()->GetCat(catIndex) : nullptr;
    gameObject()->SetActive(catData != nullptr);
    if (!catData) return;
    if (catIcon) catIcon->SetSprite(engine::SpriteRegistry::Find(catData->data->catIcon));
    SetText(catNameText, catData->GetLocalName());
    SetText(statsText, catData->GetStyledInfo());
    SetActive(equipedNotification, IsEquipped(catData));
    SetActive(tint, !catData->unlocked);
    if (catData->unlocked) {
        SetActive(lockNotification, false);
        SetActive(notification, false);
        SetActive(catLevelObject, true);
        SetText(catLevelText, "LV " + std::to_string(catData->level));
    } else {
        // Asked without a toast, as redrawing a list of locked pets must not raise shortage
        // messages. The lock and the badge are opposites, so a locked pet shows exactly one of
        // them.
        const bool canUnlock = catData->CanUnlock(false);
        SetActive(lockNotification, !canUnlock);
        SetActive(notification, canUnlock);
        SetActive(catLevelObject, false);
    }
}

void CatSlot::OnClick() {
    // Passes the widget rather than the pet, so that the menu can tell an equip slot from a list
    // entry.
    if (CatsMenu::instance) CatsMenu::instance->DisplayCatInfo(this);
}

// --- The options ---

std::string CatOptionsPanel::TotalStatsText(const std::vector<Cats::CatStatValue>& totals) {
    // Every line ends in a newline, the last one too; GetStyledInfo, by contrast, trims its end.
    std::string out;
    for (const Cats::CatStatValue& total : totals)
        out += platform::Format("<color={0}>{1}% {2}</color>\n", Cats::Cat::SignColorHexCode(total.value),
                                total.value, Cats::Cat::CatStatToString(total.stat));
    return out;
}

std::string CatOptionsPanel::TokenText(const std::string& itemName, int held, int needed) {
    return platform::Format("{0}\n{1} of {2}", itemName, held, needed);
}

void CatOptionsPanel::InitializeDisplay(Cats::Cat* catData, bool isEquipedSlot) {
    // Stored before anything else because the button handlers and Redraw work on this pet. A null
    // pet clears the selection, which makes those handlers return at once.
    selectedCatData = catData;
    if (!catData) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // A pet tapped in the list may sit in a slot too: the model decides, not the widget tapped.
    isEquiped = isEquipedSlot || IsEquipped(catData);
    // An owned pet gets the level-up button and exactly one of equip and unequip; a locked one
    // gets only unlock. Unlock and level-up stay visible when the player can't afford them, but
    // can't be clicked.
    if (catData->unlocked) {
        SetButton(unlockButton, false, false, activeSprite, inactiveSprite);
        SetButton(levelUpButton, true, catData->CanLevelUp(false), activeSprite, inactiveSprite);
        SetButton(equipButton, !isEquiped, true, activeSprite, inactiveSprite);
        SetButton(unequipButton, isEquiped, true, activeSprite, inactiveSprite);
    } else {
        SetButton(unlockButton, true, catData->CanUnlock(false), activeSprite, inactiveSprite);
        SetButton(levelUpButton, false, false, activeSprite, inactiveSprite);
        SetButton(equipButton, false, false, activeSprite, inactiveSprite);
        SetButton(unequipButton, false, false, activeSprite, inactiveSprite);
    }

    SetText(nameText, catData->GetLocalName());
    SetText(statsText, catData->GetStyledInfo());
    SetText(levelText, platform::Format("LV {0}", catData->level));
    if (catIcon) catIcon->SetSprite(engine::SpriteRegistry::Find(catData->data->catIcon));
    // At level 30 the coin text reads "MAX" in place of a price, and CanLevelUp has already made
    // the level-up button unclickable.
    const bool maxed = catData->unlocked && catData->level >= Cats::Cat::MAX_LEVEL;
    const int coins =
        catData->unlocked ? catData->GetLevelUpGoldRequired() : catData->GetUnlockGoldRequired();
    SetText(coinsRequiredText, maxed ? "MAX" : std::to_string(coins));

    InventoryItem* fish = catData->FishItem();
    // Without an inventory or a token item the count shows as 0 and the name as empty, so the
    // panel can still be drawn.
    const int held = Inventory::instance && fish ? Inventory::instance->GetItemCount(fish) : 0;
    const int needed =
        catData->unlocked ? catData->GetLevelUpTokenRequired() : catData->GetUnlockTokenRequired();
    if (fishIcon && fish) fishIcon->SetSprite(engine::SpriteRegistry::Find(fish->icon));
    SetText(fishAmountText, TokenText(fish ? fish->name : "", held, needed));
    if (fishFillImage) fishFillImage->SetFillAmount(PetProfile::TokenProgress(held, needed).second);

    if (Pets()) SetText(totalStatsText, TotalStatsText(Pets()->GetCatStatsTotal()));
}

void CatOptionsPanel::Redraw() {
    InitializeDisplay(selectedCatData, isEquiped);
}

void CatOptionsPanel::AfterSlotChange(int slot, bool equipped, const char* line) {
    engine::Log::Info(line);
    // Must be set before Redraw, which passes the flag back to InitializeDisplay. That method
    // combines it with the model by "or", so a flag left true after an unequip would keep the
    // unequip button on screen.
    isEquiped = equipped;
    if (CatsMenu::instance) {
        // An equipped pet has two widgets, one in its slot and one in the list, and the list one
        // carries the equipped badge, so both are redrawn.
        CatsMenu::instance->RefreshEquipSlot(slot);
        CatsMenu::instance->RefreshCatListSlot(selectedCatData);
    }
    Redraw();
}

void CatOptionsPanel::Equip() {
    if (!selectedCatData || !Pets()) return;
    // Read before EquipCat fills the slot; asked afterwards, it would name another empty slot or
    // none, and the wrong widget would be redrawn.
    const int slot = Pets()->GetEmptyEquipedCatIndex();
    if (!Pets()->EquipCat(selectedCatData)) {
        // Every open slot is taken (or the pet already sits in one, which the buttons never offer).
        if (slot < 0) Notif::Show(LocalizationTermConstants::GetLocalized("PET SLOTS FULL"), 1.0f);
        return;
    }
    AfterSlotChange(slot, true, "EQUIPED");
}

void CatOptionsPanel::Unequip() {
    if (!selectedCatData || !Pets()) return;
    // Looked up while the pet still sits there. After the removal the index would be negative, and
    // RefreshEquipSlot ignores such an index.
    const int slot = Pets()->GetEquipedSlotIndex(selectedCatData);
    if (!Pets()->UnequipCat(selectedCatData)) return;
    AfterSlotChange(slot, false, "UNEQUIPED");
}

void CatOptionsPanel::LevelUp() {
    if (!selectedCatData || !Pets() || !Pets()->LevelUp(selectedCatData, false)) return;
    engine::Log::Info("LEVEL UP!");
    if (CatsMenu::instance) {
        // A pet can be levelled without being equipped; then it has no slot widget to redraw. The
        // whole list is redrawn because the pets share the player's coins, so another pet's unlock
        // badge may change.
        const int slot = Pets()->GetEquipedSlotIndex(selectedCatData);
        if (slot >= 0) CatsMenu::instance->RefreshEquipSlot(slot);
        CatsMenu::instance->RefreshCatListSlots();
    }
    Redraw();
}

void CatOptionsPanel::Unlock() {
    if (!selectedCatData || !Pets() || !Pets()->UnlockCat(selectedCatData)) return;
    if (CatsMenu::instance) CatsMenu::instance->RefreshCatListSlots();
    Redraw();
}

// --- The panel ---

void CatsMenu::Awake() {
    instance.Claim(this);
    // The last callback captures `this`, so OnDestroy has to unregister the menu before the object
    // goes away.
    PanelsManager::RegisterMenu(
        PanelsManager::Menu::CATS, this,
        {[] { ShowMenu(); }, [] { CloseMenu(); }, [this] { return panel && panel->activeSelf(); }});
}

void CatsMenu::OnDestroy() {
    back_.Leave(this);
    PanelsManager::UnregisterMenu(PanelsManager::Menu::CATS, this);
    instance.Release(this);
}

float CatsMenu::ListWidth(float width, int petCount) {
    // Counts below zero are treated as 0. With widgets 100 wide, 4 pets fill two columns: 110 * 2
    // + 10 = 230. A fifth starts a third column and adds 110, giving 340. An empty list is 10
    // wide.
    const int n = std::max(petCount, 0);
    float w = (width + kListSpacing) * static_cast<float>(n / 2) + kListSpacing;
    if (n % 2 == 1) w += width + kListSpacing;
    return w;
}

void CatsMenu::BuildList() {
    // Set even when the template, the parent or CatSystem is missing, so the list is tried once
    // and its widgets are never copied twice.
    built_ = true;
    const int n = Pets() ? static_cast<int>(Pets()->cats.size()) : 0;
    engine::RectTransform* templ =
        catSlotTemplate ? engine::RectTransform::From(catSlotTemplate->transform()) : nullptr;
    if (templ && listParent) {
        const engine::Vector2 size = templ->sizeDelta();
        // With widgets of 100 by 50, pet 3 lands in column 1, row 1: x = 10 + 110 = 120 and y =
        // -10 - 60 = -70. y is negative because rows run downwards.
        for (int i = 0; i < n; ++i) {
            CatSlot* slot = engine::Object::Instantiate(catSlotTemplate.get(), listParent.get(), false);
            slot->gameObject()->SetName("Cats List Slot " + std::to_string(i + 1));
            // Column by column, two pets a column: top row first.
            if (auto* rect = engine::RectTransform::From(slot->transform()))
                rect->SetAnchoredPosition(
                    {kListSpacing + (size.x + kListSpacing) * static_cast<float>(i / 2),
                     -kListSpacing - (size.y + kListSpacing) * static_cast<float>(i % 2)});
            slot->slotIndex = i;
            // The position in the list is the pet index. Nothing is drawn yet: catData stays null
            // until the caller runs RefreshCatListSlots, and GetListCatSlot finds no widget before
            // that.
            slot->catIndex = i;
            listCatSlots.push_back(slot);
        }
        const engine::Vector2 parentSize = listParent->sizeDelta();
        listParent->SetSizeDelta({ListWidth(size.x, n), parentSize.y});
    }
}

void CatsMenu::Start() {
    // ShowMenu may have built the list already, if it ran before Start.
    if (!built_) BuildList();
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i) RefreshEquipSlot(i);
    RefreshCatListSlots();
    if (autoHide) SetActive(panel, false);
}

void CatsMenu::ShowMenu() {
    if (!instance || !instance->panel) return;
    CatsMenu* menu = instance.get();
    if (!menu->built_) menu->BuildList();
    for (int i = 0; i < CatSystem::SLOT_COUNT; ++i) menu->RefreshEquipSlot(i);
    menu->RefreshCatListSlots();
    if (menu->optionsPanel && menu->optionsPanel->selectedCatData)
        menu->optionsPanel->InitializeDisplay(menu->optionsPanel->selectedCatData,
                                              menu->optionsPanel->isEquiped);
    menu->panel->SetActive(true);
    menu->back_.Join([] { CloseMenu(); }, menu);
}

void CatsMenu::CloseMenu() {
    if (!instance) return;
    // The options panel keeps its selection, so the next ShowMenu redraws the same pet.
    instance->back_.Leave(instance.get());
    if (instance->panel) instance->panel->SetActive(false);
}

void CatsMenu::DisplayCatInfo(CatSlot* slot) {
    if (!optionsPanel || !slot) return;
    bool equipSlot = false;
    // Compares widgets, not pets: the same pet tapped in the list gives false here, and
    // InitializeDisplay then asks the model.
    for (const auto& s : equipedCatSlots) equipSlot = equipSlot || s.get() == slot;
    optionsPanel->InitializeDisplay(slot->catData, equipSlot);
}

void CatsMenu::RefreshEquipSlot(int index) {
    if (index < 0 || index >= CatSystem::SLOT_COUNT || !Pets()) return;
    CatSlot* slot = equipedCatSlots[static_cast<std::size_t>(index)].get();
    if (!slot) return;
    slot->slotIndex = index;
    // Takes the index from the model at each call, so a changed slot needs only this refresh; -1
    // hides the widget.
    slot->catIndex = Pets()->equipedSlots[static_cast<std::size_t>(index)].petIndex;
    slot->Initialize();
}

CatSlot* CatsMenu::GetListCatSlot(const Cats::Cat* catData) const {
    // Matches by address. The null test on catData keeps a widget without a pet from matching a
    // search for no pet.
    for (const auto& slot : listCatSlots)
        if (slot && catData && slot->catData == catData) return slot.get();
    return nullptr;
}

void CatsMenu::RefreshCatListSlot(const Cats::Cat* catData) {
    if (CatSlot* slot = GetListCatSlot(catData)) slot->Initialize();
}

void CatsMenu::RefreshCatListSlots() {
    for (const auto& slot : listCatSlots)
        if (slot) slot->Initialize();
}

}  // namespace CatsUI
