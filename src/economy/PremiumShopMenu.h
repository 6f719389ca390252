#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class GachaMenuConfirmation;
class PremiumItem;
class PremiumShopButton;
class PremiumShopMenuConfirmation;
class PremiumShopSlotItem;
class PagedScrollView;
namespace engine {
class RectTransform;
}

// The premium shop's hub screen: the catalogue in rows of product buttons (three small ones or
// one large one a row), the featured offers in a paged carousel, and the confirmation dialog.
// It registers with PanelsManager as the premium shop while it lives.
class PremiumShopMenu : public engine::Component {
public:
    static engine::NewestInstance<PremiumShopMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> loadingPanel;  // not used
    engine::Ref<PremiumShopSlotItem> prefabPremiumShopSlot;
    engine::Ref<engine::RectTransform> slotParent;
    float topOffset = -15;
    float botOffset = 15;
    float spacing = 100;
    engine::Ref<PremiumShopMenuConfirmation> menuConfirmation;
    engine::Ref<GachaMenuConfirmation> gachaMenuConfirmation;  // the draws' dialog
    std::vector<engine::Ref<PremiumShopSlotItem>> slots;
    bool hidesOnStart = false;
    engine::Ref<PremiumShopButton> selectedPremiumButton;
    std::vector<engine::Ref<PremiumShopButton>> premiumShopButtons;
    bool isInitialized = false;
    engine::Ref<PagedScrollView> _pagedScrollView;
    std::vector<PremiumItem*> _featuredItems;
    // The button templates by the name a product gives (PremiumItem::premiumShopButton).
    std::map<std::string, engine::Ref<PremiumShopButton>> buttonTemplates;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Once the shop is unlocked: builds the rows on first use, then shows the panel.
    static void ShowMenu();
    static void CloseMenu();
    bool IsShowing() const;

    // Builds the rows when there are none, then the carousel.
    void Init(const std::vector<PremiumItem*>& items, const std::vector<PremiumItem*>& featuredItems);
    // Destroys the rows and forgets their buttons; the selection and both dialogs go with them.
    void RemoveEntries();
    static void ConfirmPurchase();
    static void UpdateSelectedPremiumButton();
    void CheckPremiumShopButtonNotif();
    void BackToPlayPanel();

    static bool CanFitSlot(PremiumShopSlotItem& row, const PremiumShopButton& buttonTemplate);
    // Each time a page change ends: the three containers show their pages' offers.
    void SetPagesDisplay();

    KLONDERS_METHODS(PremiumShopMenu, engine::Component,
                     {"BackToPlayPanel", &PremiumShopMenu::BackToPlayPanel})

private:
    PremiumShopSlotItem* CreateNewSlot();
    PremiumShopButton* CreateButtonInSlot(PremiumShopSlotItem& row, const PremiumShopButton& buttonTemplate);
    PremiumShopButton* TemplateFor(const PremiumItem& item) const;
    void FillPage(engine::RectTransform* container, int index);
};
