/*
 * Turns the shop's product lists into buttons: catalogue items become rows under slotParent, and
 * featured offers fill the three page containers of a scroll view. Init places items in list
 * order, taking a new row when the next button does not fit the current one. Init sets
 * isInitialized and RemoveEntries clears it, so a later ShowMenu asks PremiumShop to initialize
 * again. The static calls act on the newest instance and do nothing without one. A purchase goes
 * through selectedPremiumButton, which must be set before ConfirmPurchase.
 */
#include "economy/PremiumShopMenu.h"

#include <cmath>
#include <typeinfo>

#include "economy/GachaMenuConfirmation.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopButton.h"
#include "economy/PremiumShopMenuConfirmation.h"
#include "economy/PremiumShopSlotItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/PagedScrollView.h"

engine::NewestInstance<PremiumShopMenu> PremiumShopMenu::instance;

namespace {
bool IsFeaturedGacha(const PremiumShopButton& button) {
    return button.buttonType == PremiumShopButton::ButtonType::FEATURED_GACHA;
}
}  // namespace

void PremiumShopMenu::Awake() {
    instance.Claim(this);
    engine::Ref<PremiumShopMenu> self = this;
    // Showing and closing go through the static calls, so they act on whichever menu is newest.
    // The showing query is tied to this component and answers false once it is gone.
    PanelsManager::RegisterMenu(
        PanelsManager::Menu::PREMIUM_SHOP, this,
        {[] { ShowMenu(); }, [] { CloseMenu(); }, [self] { return self && self->IsShowing(); }});
}

void PremiumShopMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::PREMIUM_SHOP, this);
    instance.Release(this);
}

void PremiumShopMenu::Start() {
    if (hidesOnStart)
        CloseMenu();
    else
        ShowMenu();
}

// A missing or locked shop returns before the panel is touched, leaving it as it was.
// Initialization comes before activation, so the panel does not open ahead of its rows.
void PremiumShopMenu::ShowMenu() {
    PremiumShopMenu* menu = instance.get();
    if (!menu || !PremiumShop::instance || !PremiumShop::instance->isUnlocked()) return;
    if (!menu->isInitialized) PremiumShop::instance->OnInitialized(true);
    if (menu->panel) menu->panel->SetActive(true);
}

void PremiumShopMenu::CloseMenu() {
    if (instance && instance->panel) instance->panel->SetActive(false);
}

bool PremiumShopMenu::IsShowing() const {
    return panel && panel->activeSelf();
}

PremiumShopButton* PremiumShopMenu::TemplateFor(const PremiumItem& item) const {
    auto it = buttonTemplates.find(item.premiumShopButton);
    // A name registered with an empty reference counts as missing. Callers must accept null: Init
    // skips the product and FillPage leaves the page blank.
    if (it == buttonTemplates.end() || !it->second) {
        engine::Log::Warning("PremiumShopMenu: no button template \"" + item.premiumShopButton + "\" for " +
                             item.id);
        return nullptr;
    }
    return it->second.get();
}

// Position 4 excludes the other three. With one small button in the row, another small one fits
// but a large one does not; once a large one is in, nothing does.
bool PremiumShopMenu::CanFitSlot(PremiumShopSlotItem& row, const PremiumShopButton& buttonTemplate) {
    if (row.button4) return false;
    if (IsFeaturedGacha(buttonTemplate)) return !row.button1 && !row.button2 && !row.button3;
    return !row.button1 || !row.button2 || !row.button3;
}

PremiumShopSlotItem* PremiumShopMenu::CreateNewSlot() {
    if (!prefabPremiumShopSlot) {
        engine::Log::Error("PremiumShopMenu: no row template");
        return nullptr;
    }
    PremiumShopSlotItem* row = Instantiate(prefabPremiumShopSlot.get(), slotParent.get());
    // Rows therefore stand among the children in the reverse order of slots. PremiumShopScreen
    // counts down through the children to reveal the top row first, so both must change together.
    row->transform()->SetAsFirstSibling();
    row->gameObject()->SetName("Premium Shop Row " + std::to_string(slots.size() + 1));
    slots.emplace_back(row);
    return row;
}

PremiumShopButton* PremiumShopMenu::CreateButtonInSlot(PremiumShopSlotItem& row,
                                                       const PremiumShopButton& buttonTemplate) {
    PremiumShopButton* button = Instantiate(&buttonTemplate, row.transform());
    int position = 0;
    if (IsFeaturedGacha(buttonTemplate)) {
        position = 4;
    } else {
        // Takes the lowest free place of 1 to 3; the position == 0 test stops the search at the
        // first hit.
        for (int n = 1; n <= 3 && position == 0; ++n)
            if (!row.Position(n)) position = n;
        if (position == 0) engine::Log::Info("The slot is full!");
    }
    if (position != 0) {
        // Position returns a reference, so this assignment fills the row's own field and makes the
        // place taken for the next CanFitSlot. The button's animation object is preferred because
        // StartAnimation looks for the clip player on whatever is stored here.
        row.Position(position) =
            button->animation ? button->animation : engine::Ref<engine::GameObject>(button->gameObject());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
            rect && row.PositionRef(position))
            rect->SetAnchoredPosition(row.PositionRef(position)->anchoredPosition());
    }
    button->gameObject()->SetActive(false);  // the entrance shows it
    return button;
}

void PremiumShopMenu::Init(const std::vector<PremiumItem*>& items,
                           const std::vector<PremiumItem*>& featuredItems) {
    // Existing rows are kept, so a repeated call only renews the carousel and the notification.
    // New catalogue items need RemoveEntries first.
    if (slots.empty()) {
        PremiumShopSlotItem* row = CreateNewSlot();
        for (PremiumItem* item : items) {
            if (!item || !row) continue;
            PremiumShopButton* buttonTemplate = TemplateFor(*item);
            if (!buttonTemplate) continue;
            // Only the latest row is tried and earlier gaps stay open: small, large, small gives
            // three rows, while three small ones and a large one give two.
            if (!CanFitSlot(*row, *buttonTemplate)) row = CreateNewSlot();
            if (!row) break;
            PremiumShopButton* button = CreateButtonInSlot(*row, *buttonTemplate);
            button->gameObject()->SetName(item->productName + " Button");
            button->item = item;
            button->Init();
            premiumShopButtons.emplace_back(button);
        }
        // With the default offsets, rows 0, 1 and 2 sit at y -15, -115 and -215. The content
        // height for those three is 15 + 15 + 3 * 100 = 330.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(slots[i]->transform()))
                rect->SetAnchoredPosition({0, topOffset - spacing * static_cast<float>(i)});
        if (slotParent)
            slotParent->SetSizeDelta(
                {slotParent->sizeDelta().x,
                 std::fabs(topOffset) + std::fabs(botOffset) + spacing * static_cast<float>(slots.size())});
    }
    // The list is copied but its pointers are borrowed, so the products must outlive their use by
    // the carousel.
    _featuredItems = featuredItems;
    if (_pagedScrollView) {
        // Dropping the handler of an earlier Init keeps one per menu; otherwise each repeat would
        // fill the pages once more.
        _pagedScrollView->onPageChangeEnd.RemoveTag(this);
        engine::Ref<PremiumShopMenu> self = this;
        _pagedScrollView->onPageChangeEnd.Add(
            [self] {
                if (self) self->SetPagesDisplay();
            },
            this, LifeToken());
        _pagedScrollView->Initialize(static_cast<int>(_featuredItems.size()));
    }
    isInitialized = true;
    CheckPremiumShopButtonNotif();
}

void PremiumShopMenu::RemoveEntries() {
    for (auto& row : slots) {
        if (!row) continue;
        // Detaching first takes the row out of the parent's children at once, however soon Destroy
        // acts.
        row->transform()->SetParent(nullptr, false);
        Destroy(row->gameObject());
    }
    slots.clear();
    premiumShopButtons.clear();
    // The selected button may have been in a row: nothing may buy through it now.
    selectedPremiumButton.reset();
    if (menuConfirmation) menuConfirmation->Close();
    if (gachaMenuConfirmation) gachaMenuConfirmation->Close();
    isInitialized = false;
}

// Everything in the container is hidden first, so an index outside the list or a null offer leaves
// a blank page. With two offers, only 0 and 1 show anything.
void PremiumShopMenu::FillPage(engine::RectTransform* container, int index) {
    if (!container) return;
    for (int c = 0; c < container->childCount(); ++c) container->GetChild(c)->gameObject()->SetActive(false);
    if (index < 0 || index >= static_cast<int>(_featuredItems.size()) ||
        !_featuredItems[static_cast<std::size_t>(index)])
        return;
    PremiumItem* item = _featuredItems[static_cast<std::size_t>(index)];
    PremiumShopButton* buttonTemplate = TemplateFor(*item);
    if (!buttonTemplate) return;
    PremiumShopButton* button = nullptr;
    // Hidden buttons from earlier pages serve as a pool. One is reused when both its runtime class
    // and its buttonType match the template, so a container gains a button only for a kind it has
    // not held yet.
    for (int c = 0; c < container->childCount() && !button; ++c) {
        auto* candidate = container->GetChild(c)->gameObject()->GetComponent<PremiumShopButton>();
        if (candidate && typeid(*candidate) == typeid(*buttonTemplate) &&
            candidate->buttonType == buttonTemplate->buttonType)
            button = candidate;
    }
    if (!button) button = Instantiate(buttonTemplate, static_cast<engine::Transform*>(container));
    button->gameObject()->SetName("Featured " + item->productName + " Button");
    // The item must be set before Init, since a reused button still carries the offer of its
    // previous page.
    button->item = item;
    button->gameObject()->SetActive(true);
    button->Init();
}

void PremiumShopMenu::SetPagesDisplay() {
    if (!_pagedScrollView) return;
    // The neighbours are filled along with the front page, so an offer is already there when a
    // page turn brings one into view.
    FillPage(_pagedScrollView->frontPageContainer.get(), _pagedScrollView->currentPageIndex);
    FillPage(_pagedScrollView->leftPageContainer.get(), _pagedScrollView->GetLeftPageIndex());
    FillPage(_pagedScrollView->rightPageContainer.get(), _pagedScrollView->GetRightPageIndex());
}

void PremiumShopMenu::ConfirmPurchase() {
    if (instance && instance->selectedPremiumButton) instance->selectedPremiumButton->Buy();
}

void PremiumShopMenu::UpdateSelectedPremiumButton() {
    if (instance && instance->selectedPremiumButton) instance->selectedPremiumButton->UpdateDisplay();
}

void PremiumShopMenu::CheckPremiumShopButtonNotif() {
    bool any = false;
    // Only row buttons count here; carousel buttons are never added to premiumShopButtons. A
    // locked shop passes false even when a button has something to announce.
    for (const auto& button : premiumShopButtons) any = any || (button && button->HasNotif());
    if (!OverworldMenu::instance) return;
    OverworldMenu::instance->ShowPremiumShopNotif(any && PremiumShop::instance &&
                                                  PremiumShop::instance->isUnlocked());
}

void PremiumShopMenu::BackToPlayPanel() {
    if (panel) panel->SetActive(false);
    PlayMenu::Show();
    if (OverworldMenu::instance)
        OverworldMenu::instance->SelectButton(OverworldMenu::OverworldScreen::PLAY_PANEL);
}
