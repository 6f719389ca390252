// The premium shop in the hub: the shop model and the purchase adapter (kept across scenes), the
// login streak, and the shop screen with its rows, carousel and confirmation dialog.
#include <string>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "economy/FeaturedGemButton.h"
#include "economy/GachaButton.h"
#include "economy/GachaMenuConfirmation.h"
#include "economy/GachaStreak.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopButton.h"
#include "economy/PremiumShopMenu.h"
#include "economy/PremiumShopMenuConfirmation.h"
#include "economy/PremiumShopScreen.h"
#include "economy/PremiumShopSlotItem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/FeatureGate.h"
#include "services/Purchaser.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"
#include "ui/widgets/PagedScrollView.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Nearly opaque, so only a trace of the hub shows behind the shop.
const Color kPanelColor{0.06f, 0.07f, 0.12f, 0.97f};
// Also the background of both confirmation boxes, not only of product buttons.
const Color kButtonColor{0.16f, 0.22f, 0.36f, 1};
const Color kFeaturedColor{0.35f, 0.22f, 0.45f, 1};
const Color kPriceColor{1, 0.85f, 0.3f, 1};
const Color kGachaColor{0.2f, 0.3f, 0.5f, 1};
const Color kDailyColor{0.18f, 0.38f, 0.28f, 1};

// The distance between row tops: rows are 300 high, so 30 stays free between them.
constexpr float kRowSpacing = 330;
// Three of these at steps of 340 span 1000, which fits the row's 1040. The row template and the
// small button template both use this size and so stay in step.
constexpr Vector2 kSmallButton{320, 300};
// Shared by the carousel and the gem offer's template, so an offer fills its page.
constexpr Vector2 kPage{1000, 440};
// Equal to the wide fourth position in the row template; change both together.
constexpr Vector2 kLargeButton{1020, 300};

RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    return SceneUi::MakeRect(name, parent, anchor, position, size);
}

// The parts every product button has: a picture, its name, its price with the price item's icon.
void AddProductParts(PremiumShopButton* button, RectTransform* rect, float width) {
    // Children are named after the object they are put on, here the look and not the outer
    // template. Widths derive from the button: at 320 the name gets 300 and the price 220, at 1000
    // they get 980 and 900. The price is shifted 30 to the right to make room for its icon, which
    // stays at -90 whatever the width.
    button->iconImage =
        SceneUi::AddImage(Rect(rect->gameObject()->name() + " Icon", rect, {0.5f, 1}, {0, -90}, {130, 130}),
                          Color::white(), false);
    button->productNameText = SceneUi::MakeLabel(rect->gameObject()->name() + " Name", rect, {0.5f, 0},
                                                 {0, 120}, {width - 20, 60}, "", 32);
    button->priceText = SceneUi::MakeLabel(rect->gameObject()->name() + " Price", rect, {0.5f, 0}, {30, 45},
                                           {width - 100, 60}, "", 36, kPriceColor);
    button->priceIconImage = SceneUi::AddImage(
        Rect(rect->gameObject()->name() + " Price Icon", rect, {0.5f, 0}, {-90, 45}, {50, 50}),
        Color::white(), false);
}

// Puts image and button on one object and returns the button without a handler; the caller adds
// it. The image can be fetched from the same object afterwards, as the featured draw does.
engine::Button* ClickArea(RectTransform* rect, Color color) {
    engine::Image* image = SceneUi::AddImage(rect, color, true);
    auto* click = rect->gameObject()->AddComponent<engine::Button>();
    click->targetGraphic = image;
    return click;
}

// A small button (a product, the ordinary draw, the free daily draw): its object shows and hides;
// its look is its animation child.
template <typename ButtonT>
ButtonT* MakeSmallTemplate(engine::Transform* parent, const std::string& name,
                           PremiumShopButton::ButtonType type, Color color) {
    // Two layers: the outer rect carries the shop component and is what gets placed and hidden,
    // the inner look carries the picture and the click. Animating the look therefore leaves the
    // button's place in its row untouched.
    RectTransform* rect = Rect(name + " Template", parent, {0.5f, 0.5f}, {0, 0}, kSmallButton);
    auto* button = rect->gameObject()->AddComponent<ButtonT>();
    // The type is passed in beside the class, so the caller has to pair them correctly, for
    // example GachaButton with GACHA.
    button->buttonType = type;
    RectTransform* look = SceneUi::MakeStretched(name + " Look", rect);
    engine::Button* click = ClickArea(look, color);
    // The click lands on the inner look but is handled by the component on the outer object.
    click->onClick.AddPersistentCall(button, "OnClick");
    AddProductParts(button, look, kSmallButton.x);
    button->animation = look->gameObject();
    // Templates stay inactive, so they are never shown as buttons themselves.
    rect->gameObject()->SetActive(false);
    return button;
}

// A page of the carousel: the daily gem offer with its stock and its countdown.
FeaturedGemButton* MakeFeaturedGemTemplate(engine::Transform* parent) {
    // Built in the same two layers as the small template, but at page size and with its own stock
    // and countdown texts, which is why it does not go through that function.
    RectTransform* rect = Rect("Featured Gem Template", parent, {0.5f, 0.5f}, {0, 0}, kPage);
    auto* button = rect->gameObject()->AddComponent<FeaturedGemButton>();
    button->buttonType = PremiumShopButton::ButtonType::FEATURED_GEM;
    RectTransform* look = SceneUi::MakeStretched("Featured Gem Look", rect);
    engine::Button* click = ClickArea(look, kFeaturedColor);
    click->onClick.AddPersistentCall(button, "OnClick");
    AddProductParts(button, look, kPage.x);
    button->gemCount =
        SceneUi::MakeLabel("Featured Gem Count", look, {0.5f, 0.5f}, {0, 40}, {400, 70}, "", 56);
    button->availableCount =
        SceneUi::MakeLabel("Featured Gem Available", look, {0, 1}, {170, -40}, {300, 50}, "", 30);
    // The fixed caption and the timer below it are separate labels, 40 apart in the same corner,
    // so that the running time can be rewritten alone.
    button->endsInLable =
        SceneUi::MakeLabel("Featured Gem Ends In", look, {1, 1}, {-230, -30}, {260, 40}, "ENDS IN", 26);
    button->resetTimer =
        SceneUi::MakeLabel("Featured Gem Timer", look, {1, 1}, {-230, -70}, {260, 50}, "", 34);
    button->animation = look->gameObject();
    rect->gameObject()->SetActive(false);
    return button;
}

// A featured draw, a row of its own: the featured item's range, the jar's orbs and gems, today's
// stock, the countdown, and a buy look that greys out at no stock.
FeaturedGachaButton* MakeFeaturedGachaTemplate(engine::Transform* parent) {
    // Places its own parts and does not use AddProductParts, because the price here belongs on the
    // buy look and not under the picture.
    RectTransform* rect = Rect("Featured Gacha Template", parent, {0.5f, 0.5f}, {0, 0}, kLargeButton);
    auto* button = rect->gameObject()->AddComponent<FeaturedGachaButton>();
    button->buttonType = PremiumShopButton::ButtonType::FEATURED_GACHA;
    RectTransform* look = SceneUi::MakeStretched("Featured Gacha Look", rect);
    engine::Button* click = ClickArea(look, kFeaturedColor);
    click->onClick.AddPersistentCall(button, "OnClick");
    // ClickArea returns only the button, so the background image it added is fetched from the
    // object; this has to come after that call.
    button->bg = look->gameObject()->GetComponent<engine::Image>();
    button->animation = look->gameObject();
    button->iconImage = SceneUi::AddImage(Rect("Featured Gacha Icon", look, {0, 0.5f}, {120, 20}, {160, 160}),
                                          Color::white(), false);
    button->featuredImage = SceneUi::AddImage(
        Rect("Featured Gacha Image", look, {0, 0.5f}, {300, 20}, {140, 140}), Color::white(), false);
    button->productNameText =
        SceneUi::MakeLabel("Featured Gacha Name", look, {0.5f, 1}, {60, -40}, {640, 60}, "", 36);
    // Makes one icon with its count 90 to the right and writes both into the references it is
    // given. The x values of -40, 150 and 340 put the counts at 50, 240 and 430, inside the half
    // width of 510.
    auto item = [&](const std::string& name, float x, engine::Ref<engine::Image>& icon,
                    engine::Ref<engine::Text>& count) {
        icon =
            SceneUi::AddImage(Rect("Featured Gacha " + name + " Icon", look, {0.5f, 0.5f}, {x, 10}, {70, 70}),
                              Color::white(), false);
        count = SceneUi::MakeLabel("Featured Gacha " + name + " Count", look, {0.5f, 0.5f}, {x + 90, 10},
                                   {120, 60}, "", 32);
    };
    item("Cap", -40, button->capIcon, button->capCount);
    item("Orb", 150, button->orbIcon, button->orbCount);
    // The lambda needs a Ref to a text it can write to, so the gem label is caught in a local and
    // then assigned to the button's own field.
    engine::Ref<engine::Text> gemCount;
    item("Gem", 340, button->gemIcon, gemCount);
    button->gemCount = gemCount;
    // Only the gem icon gets its sprite here; the cap and orb icons are left without one until the
    // button is given its offer.
    button->gemIcon->SetSprite(engine::SpriteRegistry::Find("item_gems"));
    button->availableCount =
        SceneUi::MakeLabel("Featured Gacha Available", look, {0, 0}, {200, 40}, {360, 50}, "", 28);
    button->endsInLable =
        SceneUi::MakeLabel("Featured Gacha Ends In", look, {1, 1}, {-150, -30}, {260, 40}, "ENDS IN", 24);
    button->resetTimer =
        SceneUi::MakeLabel("Featured Gacha Timer", look, {1, 1}, {-150, -70}, {260, 50}, "", 32);
    // Only a look, with no button of its own: a tap is handled by the click area of the whole row.
    RectTransform* buy = Rect("Featured Gacha Buy Look", look, {1, 0}, {-170, 60}, {300, 90});
    engine::Image* buyImage = SceneUi::AddImage(buy, Color::white(), false);
    buyImage->SetSprite(engine::SpriteRegistry::Find("button_buy"));
    // Gets the image to change and the sprite for the disabled state. The normal sprite is not
    // passed separately; it is the one already set on the image above.
    auto* buyLook = buy->gameObject()->AddComponent<DisabledButtonSpriteChange>();
    buyLook->image = buyImage;
    buyLook->DisabledSprite = engine::SpriteRegistry::Find("button_buy_disabled");
    button->buyButton = buyLook;
    // Price and icon are children of the buy look, so they move and hide with it.
    button->priceText = SceneUi::MakeLabel("Featured Gacha Price", buy, {0.5f, 0.5f}, {25, 0}, {200, 70}, "",
                                           34, kPriceColor);
    button->priceIconImage = SceneUi::AddImage(
        Rect("Featured Gacha Price Icon", buy, {0.5f, 0.5f}, {-100, 0}, {50, 50}), Color::white(), false);
    rect->gameObject()->SetActive(false);
    return button;
}

// Anchor and pivot are at the top centre, so a row is placed by its top edge and rows can be
// stacked downwards.
PremiumShopSlotItem* MakeRowTemplate(engine::Transform* parent) {
    RectTransform* rect =
        Rect("Premium Shop Row Template", parent, {0.5f, 1}, {0, 0}, {1040, kSmallButton.y});
    rect->SetPivot({0.5f, 1});
    auto* row = rect->gameObject()->AddComponent<PremiumShopSlotItem>();
    // These are empty rects that only mark places. The first three sit side by side at -340, 0 and
    // 340 with 20 between them; the fourth spans 1020 across the same area, so a row holds either
    // small buttons or one wide one.
    row->button1Ref = Rect("Row Position 1", rect, {0.5f, 0.5f}, {-340, 0}, kSmallButton);
    row->button2Ref = Rect("Row Position 2", rect, {0.5f, 0.5f}, {0, 0}, kSmallButton);
    row->button3Ref = Rect("Row Position 3", rect, {0.5f, 0.5f}, {340, 0}, kSmallButton);
    row->button4Ref = Rect("Row Position 4", rect, {0.5f, 0.5f}, {0, 0}, {1020, kSmallButton.y});
    rect->gameObject()->SetActive(false);
    return row;
}

// A dialog's confirm button (it closes the dialog, then buys) and its cancel button.
template <typename DialogT>
void AddDialogButtons(engine::Transform* box, const std::string& prefix, const std::string& confirmCaption,
                      DialogT* dialog) {
    // The listeners capture this reference by value and test it on each click, because the dialog
    // may have been destroyed while the button's handler still exists. DialogT needs no common
    // base, only Close and ConfirmPurchase.
    engine::Ref<DialogT> ref = dialog;
    AddButton(box, prefix + " Confirm Button", {0.5f, 0}, {-190, 110}, {320, 120}, confirmCaption, false)
        ->onClick.AddListener([ref] {
            if (!ref) return;
            // Closing comes first, so ConfirmPurchase runs on a dialog that is already closed.
            // Whatever it needs about the chosen product must survive Close.
            ref->Close();
            ref->ConfirmPurchase();
        });
    AddButton(box, prefix + " Cancel Button", {0.5f, 0}, {190, 110}, {320, 120}, "CANCEL", false)
        ->onClick.AddListener([ref] {
            if (ref) ref->Close();
        });
}

// The dialog component sits on the object that it also holds as its panel, so hiding the dialog
// deactivates the component too. The root covers its whole parent with a dark veil, and the box
// with the contents lies on top.
PremiumShopMenuConfirmation* MakeConfirmation(engine::Transform* parent) {
    RectTransform* root = SceneUi::MakeStretched("Premium Confirmation", parent);
    SceneUi::AddImage(root, {0, 0, 0, 0.6f}, true);
    auto* dialog = root->gameObject()->AddComponent<PremiumShopMenuConfirmation>();
    dialog->panel = root->gameObject();
    RectTransform* box = Rect("Premium Confirmation Box", root, {0.5f, 0.5f}, {0, 0}, {860, 760});
    SceneUi::AddImage(box, kButtonColor, true);
    dialog->itemName =
        SceneUi::MakeLabel("Premium Confirmation Name", box, {0.5f, 1}, {0, -70}, {800, 80}, "", 52);
    dialog->iconImage = SceneUi::AddImage(
        Rect("Premium Confirmation Icon", box, {0.5f, 1}, {-150, -230}, {180, 180}), Color::white(), false);
    dialog->itemIconImage =
        SceneUi::AddImage(Rect("Premium Confirmation Item Icon", box, {0.5f, 1}, {120, -230}, {110, 110}),
                          Color::white(), false);
    dialog->itemCount =
        SceneUi::MakeLabel("Premium Confirmation Count", box, {0.5f, 1}, {230, -230}, {160, 70}, "", 44);
    dialog->itemCostImage =
        SceneUi::AddImage(Rect("Premium Confirmation Cost Icon", box, {0.5f, 0.5f}, {-110, -40}, {70, 70}),
                          Color::white(), false);
    dialog->itemCost = SceneUi::MakeLabel("Premium Confirmation Cost", box, {0.5f, 0.5f}, {40, -40},
                                          {300, 80}, "", 50, kPriceColor);
    // Kept as an object, since its text is fixed and it is only shown or hidden.
    dialog->cashPurchaseDelayNotif =
        SceneUi::MakeLabel("Premium Confirmation Delay", box, {0.5f, 0.5f}, {0, -120}, {800, 60},
                           "The store confirms the payment; your items follow in a moment.", 28)
            ->gameObject();
    AddDialogButtons(box, "Premium", "BUY", dialog);
    root->gameObject()->SetActive(false);
    return dialog;
}

// The draws' dialog: what the jar can give and the price.
GachaMenuConfirmation* MakeGachaConfirmation(engine::Transform* parent) {
    // Has the same frame as the product confirmation, but a taller box, 1240 against 760, to hold
    // the list of what a draw can give.
    RectTransform* root = SceneUi::MakeStretched("Gacha Confirmation", parent);
    SceneUi::AddImage(root, {0, 0, 0, 0.6f}, true);
    auto* dialog = root->gameObject()->AddComponent<GachaMenuConfirmation>();
    dialog->panel = root->gameObject();
    RectTransform* box = Rect("Gacha Confirmation Box", root, {0.5f, 0.5f}, {0, 0}, {860, 1240});
    SceneUi::AddImage(box, kButtonColor, true);
    dialog->itemName =
        SceneUi::MakeLabel("Gacha Confirmation Name", box, {0.5f, 1}, {0, -70}, {800, 80}, "", 52);
    dialog->iconImage = SceneUi::AddImage(
        Rect("Gacha Confirmation Icon", box, {0.5f, 1}, {0, -220}, {180, 180}), Color::white(), false);
    // One line a part of the jar: an icon and its count or range.
    float y = -340;
    // Builds one line and returns its icon, while the line's object and its count go out through
    // the references. It moves y, which it captures by reference, down by 80 on each call, so the
    // order of the calls is the order on screen: Featured at -340, Coins at -420, down to Pet
    // Foods at -740. Hiding a line does not move the ones below it.
    auto line = [&](const std::string& name, const char* icon, engine::Ref<engine::GameObject>& display,
                    engine::Ref<engine::Text>& text) -> engine::Image* {
        RectTransform* rect = Rect("Gacha Confirmation " + name, box, {0.5f, 1}, {0, y}, {700, 80});
        y -= 80;
        display = rect->gameObject();
        engine::Image* image = SceneUi::AddImage(
            Rect("Gacha Confirmation " + name + " Icon", rect, {0, 0.5f}, {60, 0}, {70, 70}), Color::white(),
            false);
        // Featured passes null, since its picture depends on the item on offer and is set later
        // through the icon the dialog keeps.
        if (icon) image->SetSprite(engine::SpriteRegistry::Find(icon));
        // The name doubles as the visible caption, so changing it changes both the text and the
        // object names.
        SceneUi::MakeLabel("Gacha Confirmation " + name + " Caption", rect, {0, 0.5f}, {250, 0}, {260, 70},
                           name, 36);
        text = SceneUi::MakeLabel("Gacha Confirmation " + name + " Count", rect, {1, 0.5f}, {-130, 0},
                                  {260, 70}, "", 38, kPriceColor);
        return image;
    };
    // Caught in a local for the same reason as the gem count of the featured draw: the lambda
    // writes to a Ref to a text.
    engine::Ref<engine::Text> featuredCount;
    dialog->featuredIcon = line("Featured", nullptr, dialog->featuredDisplay, featuredCount);
    dialog->featuredCount = featuredCount;
    line("Coins", "item_coins", dialog->coinsDisplay, dialog->coinsText);
    line("Gems", "item_gems", dialog->gemsDisplay, dialog->gemsText);
    line("Tokens", "token_tavrin", dialog->tokensDisplay, dialog->tokensText);
    // Of the lines with a preset sprite, this is the only one whose icon the dialog keeps, so this
    // picture can be replaced for each draw; the others stay as set here.
    dialog->orbIcon = line("Orbs", "orb_tavrin", dialog->orbsDisplay, dialog->orbsText);
    line("Pet Foods", "fish_sardine", dialog->petsDisplay, dialog->petsText);
    dialog->itemCostImage = SceneUi::AddImage(
        Rect("Gacha Confirmation Cost Icon", box, {0.5f, 0}, {-110, 270}, {70, 70}), Color::white(), false);
    dialog->itemCost = SceneUi::MakeLabel("Gacha Confirmation Cost", box, {0.5f, 0}, {40, 270}, {300, 80}, "",
                                          50, kPriceColor);
    // The same two handlers as in the product dialog; only the object names and the confirm
    // caption differ.
    AddDialogButtons(box, "Gacha", "DRAW", dialog);
    root->gameObject()->SetActive(false);
    return dialog;
}

// The featured carousel, looping over one page a featured offer.
PagedScrollView* MakeCarousel(RectTransform* parent) {
    // A child of the list, so it slides together with the rows. Its page size must match the gem
    // offer's template.
    auto* pages = SceneUi::MakePagedCarousel("Featured Carousel", "Featured", parent, {0.5f, 1}, {0, -250},
                                             {kPage.x, kPage.y}, true);
    pages->loopPage = true;
    return pages;
}

}  // namespace

// Works in two halves: first the objects without a look, filled from the catalogue, then the
// screen under `root`. The menu is the centre of the second half: it receives the panel, list,
// templates and dialogs, and PremiumShopScreen is then given the parts it needs from the same set.
void BuildPremiumShop(engine::Transform* root) {
    const SceneData& data = SceneData::Main();
    const PremiumShopCatalogue& catalogue = data.premiumShop;

    // The model and the adapter are kept from the first hub on; a later hub's copies go at once.
    auto* shopObject = engine::GameObject::Create("Premium Shop");
    // Kept off while its fields are filled, so that the component starts up on activation with the
    // whole catalogue in place. Assign further fields before the SetActive(true) below.
    shopObject->SetActive(false);
    auto* shop = shopObject->AddComponent<PremiumShop>();
    shop->items = catalogue.items;
    shop->dailyFeaturedGachas = catalogue.dailyFeaturedGachas;
    shop->regularEventFeaturedGachas = catalogue.regularEventFeaturedGachas;
    shop->discountedEventFeaturedGachas = catalogue.discountedEventFeaturedGachas;
    shop->featuredGachaResetTime = catalogue.featuredGachaResetTime;
    // The stage that opens the shop comes from the hub's gate data, so the gate is changed there
    // and not here.
    shop->requiredCompleteStage = data.FindStage(HubGatesData::Current().premiumShop);
    shopObject->SetActive(true);
    engine::GameObject::Create("Purchaser")->AddComponent<Purchaser>();
    // The rewards are assigned right after the component is added to an active object, so they are
    // not yet there while AddComponent itself runs.
    engine::GameObject::Create("Gacha Streak")->AddComponent<GachaStreak>()->streakRewards =
        catalogue.streakRewards;

    // The screen: its menu on an object that stays active, its panel shown while it is open.
    RectTransform* holder = SceneUi::MakeStretched("Premium Shop", root);
    // On the holder and not on the panel, so the menu remains active while the panel is hidden and
    // can show it again.
    auto* menu = holder->gameObject()->AddComponent<PremiumShopMenu>();
    menu->hidesOnStart = true;
    menu->topOffset = -15;
    menu->spacing = kRowSpacing;
    RectTransform* panel = SceneUi::MakeStretched("Premium Shop Panel", holder);
    SceneUi::AddImage(panel, kPanelColor, true);
    menu->panel = panel->gameObject();

    // The list and the carousel slide in together; at rest the list's top sits 600 above centre.
    RectTransform* list = Rect("Premium Shop Scroll View", panel, {0.5f, 0.5f}, {0, 600}, {1080, 1540});
    // The position is set again after the pivot has moved to the top edge, so that 600 means the
    // height of the list's top. The rows view and the rows below repeat this pattern.
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, 600});
    menu->_pagedScrollView = MakeCarousel(list);
    // Starts 500 below the list's top, under the carousel, which is 440 high and placed at -250.
    // The mask cuts off rows that scroll past this view, so they do not run over the carousel.
    RectTransform* rowsView = Rect("Premium Shop Rows View", list, {0.5f, 1}, {0, -500}, {1080, 860});
    rowsView->SetPivot({0.5f, 1});
    rowsView->SetAnchoredPosition({0, -500});
    rowsView->gameObject()->AddComponent<engine::RectMask2D>();
    // Almost invisible at alpha 0.01, but it gives the scroll view a surface of its own, so a drag
    // that begins between two buttons still has something to land on.
    SceneUi::AddImage(rowsView, {0, 0, 0, 0.01f}, true);
    // Starts with no height, because the number of rows is not known yet. Anchor and pivot at the
    // top make it grow downwards once it is given one, and the scroll range depends on that
    // height.
    RectTransform* rows = Rect("Premium Shop Rows", rowsView, {0.5f, 1}, {0, 0}, {1080, 0});
    rows->SetPivot({0.5f, 1});
    rows->SetAnchoredPosition({0, 0});
    auto* scroll = rowsView->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = rows;
    scroll->viewport = rowsView;
    // Rows scroll only up and down; sideways paging belongs to the carousel.
    scroll->horizontal = false;
    menu->slotParent = rows;

    // A container under the holder, outside the panel. It stays active itself; each template in it
    // is inactive.
    RectTransform* templates = SceneUi::MakeStretched("Premium Shop Templates", holder);
    menu->prefabPremiumShopSlot = MakeRowTemplate(templates);
    // The templates are filed under string keys, so these must match the names the menu looks them
    // up by. Three of the five come from the same small template with a different class, type and
    // colour.
    menu->buttonTemplates["product"] = MakeSmallTemplate<PremiumShopButton>(
        templates, "Product Button", PremiumShopButton::ButtonType::PRODUCT, kButtonColor);
    menu->buttonTemplates["featuredGem"] = MakeFeaturedGemTemplate(templates);
    menu->buttonTemplates["gacha"] = MakeSmallTemplate<GachaButton>(
        templates, "Gacha Button", PremiumShopButton::ButtonType::GACHA, kGachaColor);
    menu->buttonTemplates["dailyGacha"] = MakeSmallTemplate<DailyGachaButton>(
        templates, "Daily Gacha Button", PremiumShopButton::ButtonType::DAILY_GACHA, kDailyColor);
    menu->buttonTemplates["featuredGacha"] = MakeFeaturedGachaTemplate(templates);
    // Both dialogs are children of the panel, so they disappear with it, and they are created
    // after the list, which makes them later siblings that lie over it.
    menu->menuConfirmation = MakeConfirmation(panel);
    menu->gachaMenuConfirmation = MakeGachaConfirmation(panel);

    // Has to come after the dialogs are made, because their game objects are read through the
    // menu's fields just below.
    auto* screen = panel->gameObject()->AddComponent<PremiumShopScreen>();
    // Gets the whole list, carousel included, as the part that slides, and the rows separately as
    // its content.
    screen->scrollview = list->gameObject();
    screen->scrollviewContent = rows;
    screen->confirmation = menu->menuConfirmation->gameObject();
    screen->gachaConfirmation = menu->gachaMenuConfirmation->gameObject();
    // The panel is hidden only when everything under it is built and linked.
    panel->gameObject()->SetActive(false);

    // Takes no parent, so the opening of a draw is built apart from this panel and does not depend
    // on the panel being visible.
    BuildGachaOpening();
}

}  // namespace Scenes
