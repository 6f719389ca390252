// The token shop in the hub: its model, rebuilt with each hub (it goes on with the stored sale or
// draws a new one when it starts), and its screen with the three entries, the countdown, the
// refresh button and the icons of the vending animation.
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "economy/Shop.h"
#include "economy/ShopMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/FeatureGate.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color kPanelColor{0.07f, 0.1f, 0.09f, 0.97f};
const Color kEntryColor{0.16f, 0.3f, 0.26f, 1};
const Color kPriceColor{1, 0.85f, 0.3f, 1};
// Three entries with the menu's spacing of 20 take 3 * 320 + 2 * 20 = 1000, which fits the slots
// area of 1040 by 600. Check that sum when changing the width, the spacing or the number of
// entries.
constexpr Vector2 kEntry{320, 560};

ShopEntry* MakeEntryTemplate(engine::Transform* parent) {
    RectTransform* rect =
        SceneUi::MakeRect("Token Shop Entry Template", parent, {0.5f, 0.5f}, {0, 0}, kEntry);
    auto* entry = rect->gameObject()->AddComponent<ShopEntry>();
    // All visible parts hang under this stretched child, and it is the child that is handed over
    // as the animated object. The entry's own rect, which the layout places, stays out of the
    // animation.
    RectTransform* look = SceneUi::MakeStretched("Token Shop Entry Look", rect);
    SceneUi::AddImage(look, kEntryColor, true);
    entry->entryAnimation = look->gameObject();
    entry->itemNameText = SceneUi::MakeLabel("Entry Name", look, {0.5f, 1}, {0, -40}, {300, 60}, "", 30);
    entry->itemIcon = SceneUi::AddImage(
        SceneUi::MakeRect("Entry Icon", look, {0.5f, 1}, {0, -160}, {150, 150}), Color::white(), false);
    RectTransform* fill = SceneUi::MakeRect("Entry Fill", look, {0.5f, 0.5f}, {0, 0}, {260, 30});
    entry->purchaseFillImage = SceneUi::AddImage(fill, kPriceColor, false);
    // The fill method must be set for the image to act as a bar that grows sideways; the count
    // below it gives the same progress as text.
    entry->purchaseFillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    entry->purchaseCountText =
        SceneUi::MakeLabel("Entry Count", look, {0.5f, 0.5f}, {0, -45}, {260, 50}, "", 30);
    entry->soldOutImage =
        SceneUi::MakeLabel("Entry Sold Out", look, {0.5f, 0.5f}, {0, 60}, {300, 60}, "SOLD OUT", 40)
            ->gameObject();
    entry->purchaseCostIcon = SceneUi::AddImage(
        SceneUi::MakeRect("Entry Price Icon", look, {0.5f, 0}, {-80, 170}, {50, 50}), Color::white(), false);
    entry->purchaseCostText =
        SceneUi::MakeLabel("Entry Price", look, {0.5f, 0}, {30, 170}, {180, 60}, "", 36, kPriceColor);
    // Buy and Restock share one position and size, so they take turns in the same place. Both
    // objects are handed to the entry, which needs them to switch between the two.
    engine::Button* buy = AddButton(look, "Entry Buy Button", {0.5f, 0}, {0, 70}, {260, 100}, "BUY", false);
    // The handler is bound by its name as a string, so renaming the method on ShopEntry must be
    // matched here; the compiler will not notice a mismatch.
    buy->onClick.AddPersistentCall(entry, "Buy");
    entry->buyButton = buy->gameObject();
    engine::Button* restock =
        AddButton(look, "Entry Restock Button", {0.5f, 0}, {0, 70}, {260, 100}, "RESTOCK", true);
    restock->onClick.AddPersistentCall(entry, "Restock");
    entry->restockButton = restock->gameObject();
    // Switched off once complete, so that the template does not show up as a fourth entry.
    rect->gameObject()->SetActive(false);
    return entry;
}

}  // namespace

void BuildTokenShop(engine::Transform* root) {
    const SceneData& data = SceneData::Main();
    auto* object = engine::GameObject::Create("Token Shop");
    // The object stays inactive while the shop gets its data and its required stage. Switching it
    // on last means the shop starts with both in place; adding the component to an active object
    // could start it with neither.
    object->SetActive(false);
    auto* shop = object->AddComponent<Shop>();
    data.tokenShop.ApplyTo(*shop);
    // The stage that opens the shop comes from the hub's current gates, not from the shop's own
    // data, and is looked up here by that gate's value.
    shop->requiredCompleteStage = data.FindStage(HubGatesData::Current().tokenShop);
    object->SetActive(true);

    // The screen: its menu on an object that stays active (the countdown runs while it is hidden).
    RectTransform* holder = SceneUi::MakeStretched("Token Shop Screen", root);
    auto* menu = holder->gameObject()->AddComponent<ShopMenu>();
    menu->hidesOnStart = true;
    menu->spacing = 20;
    menu->entryAnimationInterval = 0.1f;
    RectTransform* panel = SceneUi::MakeStretched("Token Shop Panel", holder);
    SceneUi::AddImage(panel, kPanelColor, true);
    menu->panel = panel->gameObject();
    // This component goes on the panel, which is switched on and off, while the menu above sits on
    // the holder. Keep them apart: moved to the panel, the menu would go inactive with it.
    panel->gameObject()->AddComponent<ShopScreen>();

    RectTransform* slots = SceneUi::MakeRect("Token Shop Slots", panel, {0.5f, 0.5f}, {0, 150}, {1040, 600});
    menu->slotsAnimation = slots->gameObject();
    menu->contentRectTransform = slots;
    // The template is parented to the holder rather than to the slots, so it never counts among
    // the content that the menu lays out.
    menu->entryPrefab = MakeEntryTemplate(holder);

    RectTransform* info =
        SceneUi::MakeRect("Token Shop Restock Info", panel, {0.5f, 0.5f}, {0, -300}, {900, 260});
    menu->restockInfoAnimation = info->gameObject();
    SceneUi::MakeLabel("Token Shop Countdown Label", info, {0.5f, 1}, {0, -30}, {600, 50}, "NEW ITEMS IN",
                       30);
    menu->countdownText =
        SceneUi::MakeLabel("Token Shop Countdown", info, {0.5f, 1}, {0, -85}, {600, 60}, "", 44);
    engine::Button* refresh =
        AddButton(info, "Token Shop Refresh Button", {0.5f, 0}, {0, 70}, {360, 110}, "REFRESH", false);
    refresh->onClick.AddPersistentCall(menu, "Refresh");
    // Icon and text are anchored to the button's right edge with positive offsets, so the price
    // stands beside the button and moves with it.
    menu->refreshCostIconImage = SceneUi::AddImage(
        SceneUi::MakeRect("Refresh Cost Icon", refresh->transform(), {1, 0.5f}, {40, 0}, {50, 50}),
        Color::white(), false);
    menu->refreshCostText = SceneUi::MakeLabel("Refresh Cost", refresh->transform(), {1, 0.5f}, {110, 0},
                                               {90, 50}, "", 34, kPriceColor);

    // The vending animation's icons: the price drops in, the bought items come out in a row.
    menu->animatedCoin = SceneUi::AddImage(
        SceneUi::MakeRect("Animated Coin", panel, {0.5f, 0.5f}, {0, 560}, {80, 80}), Color::white(), false);
    // Both travelling icons start hidden, the coin above the panel's centre at 560 and the item
    // below it at -560.
    menu->animatedCoin->gameObject()->SetActive(false);
    menu->animatedDropItem =
        SceneUi::AddImage(SceneUi::MakeRect("Animated Drop Item", panel, {0.5f, 0.5f}, {0, -560}, {90, 90}),
                          Color::white(), false);
    menu->animatedDropItem->gameObject()->SetActive(false);
    menu->dropItemPlusMinusX = 100;
    menu->coinPlusMinusX = 40;
    menu->x2Effects =
        SceneUi::MakeLabel("Token Shop x2", panel, {0.5f, 0.5f}, {0, -420}, {300, 120}, "x2", 90, kPriceColor)
            ->gameObject();
    menu->x2Effects->SetActive(false);
    // Hidden last and on its own: the holder and its menu stay active.
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
