/*
 * Builds two advertising parts of the hub's mode menu: a chain of rewarded adverts and a carousel
 * of banners. The chain is an AreaMenuAd on its own watch button. A tap opens a confirmation
 * panel, whose confirm button starts the advert, and a second panel offers to go on or to stop.
 * For the carousel, each event chapter's and featured product's banner record first gets a
 * function that makes its view, and the paged view and its menu component are added afterwards.
 */
#include "assembly/scenes/HubAdverts.h"

#include <string>

#include "assembly/scenes/KlonderScreens.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "hub/AreaMenuAd.h"
#include "hub/ChapterInfo.h"
#include "hub/FeatureGate.h"
#include "hub/OverworldBanner.h"
#include "ui/widgets/PagedScrollView.h"

namespace Scenes {

namespace {

const engine::Color kPanelColor{0.05f, 0.08f, 0.12f, 0.95f};
const engine::Color kAdColor{0.55f, 0.35f, 0.7f, 1};
const engine::Color kActionColor{0.25f, 0.55f, 0.3f, 1};
const engine::Color kCancelColor{0.3f, 0.3f, 0.36f, 1};

// A panel over the whole screen with a text and a reward (icon and count).
engine::RectTransform* MakePanel(const std::string& name, engine::Transform* parent, const std::string& term,
                                 engine::Text** count, engine::Image** icon) {
    // `count` and `icon` are out parameters written without a null test, so a caller must pass
    // both. The panel comes back hidden, with an empty count for the caller's component to fill.
    engine::RectTransform* panel = SceneUi::MakeStretched(name, parent);
    SceneUi::AddImage(panel, kPanelColor, true);
    SceneUi::AddTermLabel(SceneUi::MakeRect(name + " Text", panel, {0.5f, 0.5f}, {0, 260}, {900, 200}), term,
                          52);
    *icon = SceneUi::AddImage(
        SceneUi::MakeRect(name + " Reward Icon", panel, {0.5f, 0.5f}, {-90, 60}, {140, 140}),
        engine::Color::white(), false);
    *count = SceneUi::MakeLabel(name + " Reward Count", panel, {0.5f, 0.5f}, {90, 60}, {200, 120}, "", 70,
                                {1, 0.85f, 0.3f, 1});
    panel->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

AreaMenuAd* BuildAdvertChain(engine::Transform* parent) {
    const std::optional<AdvertChainData>& design = HubGatesData::Current().advertChain;
    // The caller gets null when there is no record and must allow for it.
    if (!design) return nullptr;
    SceneData& data = SceneData::Main();

    engine::Button* watch = AddColouredButton("Watch Ads Button", parent, {0.5f, 0.5f}, {0, -560}, {620, 150},
                                              kAdColor, "WATCH_ADS");
    auto* chain = watch->gameObject()->AddComponent<AreaMenuAd>();
    chain->watchAdButton = watch;
    chain->requiredCompleteStage = data.FindStage(design->requiredCompleteStage);
    chain->cdInMins = design->cdInMins;
    for (const AdvertChainData::Tier& t : design->starBasedRewards) {
        ConsecutiveAdRewards tier;
        tier.requiredStars = t.requiredStars;
        // An item the inventory does not know is skipped. The tier is still added, even with no
        // rewards left, so the tiers keep the order and number they have in the design data.
        for (const AdvertChainData::Reward& r : t.rewards)
            if (InventoryItem* item = data.items.Find(r.item))
                tier.rewards.push_back(ItemAmountPair::Make(item, r.amount));
        chain->starBasedRewards.push_back(std::move(tier));
    }
    // A child of the watch button stretched over it, so it covers the caption while shown and
    // moves with the button.
    engine::RectTransform* cooldown = SceneUi::MakeStretched("Watch Ads Countdown Panel", watch->transform());
    SceneUi::AddImage(cooldown, {0.1f, 0.1f, 0.12f, 1}, false);  // opaque: the caption under it must not show
    chain->cdText = SceneUi::AddLabel(SceneUi::MakeStretched("Watch Ads Countdown", cooldown), "", 56);
    chain->cooldownPanel = cooldown->gameObject();
    cooldown->gameObject()->SetActive(false);

    // Under the canvas root, so that they cover the whole screen.
    engine::Transform* root = parent;
    while (root->parent()) root = root->parent();
    // The panels below are not children of the watch button, so one of them could outlive the
    // chain. Their listeners therefore hold a Ref and test it before the call.
    engine::Ref<AreaMenuAd> chainRef = chain;

    // Both panels reuse these two variables. The first panel's label and icon must be stored in
    // `preview` before the second MakePanel overwrites them.
    engine::Text* count = nullptr;
    engine::Image* icon = nullptr;
    engine::RectTransform* confirm =
        MakePanel("Watch Ad Confirmation Panel", root, "WATCH_AD_OFFER", &count, &icon);
    // One preview component serves both panels: it sits on the confirmation panel and later also
    // receives the continue panel's label and icon.
    auto* preview = confirm->gameObject()->AddComponent<ConsecutiveRewardAdPreview>();
    preview->areaMenuAd = chain;
    preview->rewardCountText = count;
    preview->rewardIconImage = icon;
    chain->rewardAdPreview = preview;
    chain->watchAdConfirmationPanels.push_back(confirm->gameObject());
    engine::Ref<engine::GameObject> confirmRef = confirm->gameObject();
    engine::Ref<ConsecutiveRewardAdPreview> previewRef = preview;
    // The preview is set before the panel becomes active, so the panel does not open with what it
    // held before.
    watch->onClick.AddListener([confirmRef, previewRef] {
        if (previewRef) previewRef->SetFirstPreview();
        if (confirmRef) confirmRef->SetActive(true);
    });
    // This button does not hide its panel. The chain holds the panel in watchAdConfirmationPanels,
    // so closing it is left to the chain.
    AddColouredButton("Watch Ad Confirm Button", confirm, {0.5f, 0.5f}, {-220, -160}, {380, 150},
                      kActionColor, "WATCH")
        ->onClick.AddListener([chainRef] {
            if (chainRef) chainRef->WatchAds();
        });
    // Cancel just hides the panel and tells the chain nothing, as no advert has been asked for at
    // this point. Declining in the continue panel does tell it.
    AddColouredButton("Watch Ad Cancel Button", confirm, {0.5f, 0.5f}, {220, -160}, {380, 150}, kCancelColor,
                      "CANCEL")
        ->onClick.AddListener([confirmRef] {
            if (confirmRef) confirmRef->SetActive(false);
        });

    engine::RectTransform* next = MakePanel("Continue Ads Panel", root, "WATCH_AD_CONTINUE", &count, &icon);
    preview->rewardCountText2 = count;
    preview->rewardIconImage2 = icon;
    chain->continuePanel = next->gameObject();
    engine::Ref<engine::GameObject> nextRef = next->gameObject();
    // The panel is hidden before WatchAds runs. In the other order, a continue panel shown again
    // from within that call would be hidden at once.
    AddColouredButton("Continue Watch Button", next, {0.5f, 0.5f}, {-220, -160}, {380, 150}, kActionColor,
                      "WATCH")
        ->onClick.AddListener([chainRef, nextRef] {
            if (nextRef) nextRef->SetActive(false);
            if (chainRef) chainRef->WatchAds();
        });
    AddColouredButton("Continue Decline Button", next, {0.5f, 0.5f}, {220, -160}, {380, 150}, kCancelColor,
                      "LATER")
        ->onClick.AddListener([chainRef, nextRef] {
            if (nextRef) nextRef->SetActive(false);
            if (chainRef) chainRef->CancelContinuousWatchad();
        });
    return chain;
}

namespace {

constexpr engine::Vector2 kBannerPage{1000, 120};

// A banner view under a page container: its background (a tap runs the view's OnClick), the type
// line on the left and the info line at `infoAt`.
template <typename View>
View* MakeBannerView(engine::Transform* parent, const std::string& name, engine::Color colour,
                     engine::Vector2 infoAt) {
    // `View` can be any component with bgImage, bannerTypeText, bannerInfoText and an OnClick
    // method. The texts start empty, to be filled from the banner record.
    engine::RectTransform* rect = SceneUi::MakeStretched(name, parent);
    auto* banner = rect->gameObject()->AddComponent<View>();
    banner->bgImage = SceneUi::AddImage(rect, colour, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = banner->bgImage;
    engine::Ref<View> bannerRef = banner;
    button->onClick.AddListener([bannerRef] {
        if (bannerRef) bannerRef->OnClick();
    });
    // On the 120 high page this line spans 16 to 56 above the centre. A featured banner's info
    // line at y = -14 spans -44 to 16, so the two meet without overlapping.
    banner->bannerTypeText =
        SceneUi::MakeLabel(name + " Type", rect, {0, 0.5f}, {160, 36}, {300, 40}, "", 28);
    banner->bannerInfoText =
        SceneUi::MakeLabel(name + " Info", rect, {0.5f, 0.5f}, infoAt, {700, 60}, "", 40);
    return banner;
}

// The event chapter's banner view, with the event's end under its info line.
EventStageBanner* MakeEventBanner(engine::Transform* parent) {
    // The info line sits higher here, at y = 20, to make room for the end line. It spans -10 to 50
    // and the end line -50 to -10, both within the page.
    auto* banner =
        MakeBannerView<EventStageBanner>(parent, "Event Stage Banner", {0.45f, 0.25f, 0.5f, 1}, {60, 20});
    banner->eventEndText = SceneUi::MakeLabel("Event Stage Banner End", banner->transform(), {0.5f, 0.5f},
                                              {60, -30}, {600, 40}, "", 28, {0.9f, 0.9f, 0.9f, 1});
    return banner;
}

// The view of a featured offer's banner, by the name its design data gives.
void SetFeaturedBannerView(OverworldBannerData& banner) {
    // Any name other than "featuredGem", an empty or misspelt one included, gets the gacha view.
    if (banner.viewName == "featuredGem")
        banner.SetView<FeaturedGemBanner>([](engine::Transform* parent) {
            return MakeBannerView<FeaturedGemBanner>(parent, "Featured Gem Banner", {0.2f, 0.5f, 0.35f, 1},
                                                     {100, -14});
        });
    else
        banner.SetView<FeaturedGachaBanner>([](engine::Transform* parent) {
            return MakeBannerView<FeaturedGachaBanner>(parent, "Featured Gacha Banner",
                                                       {0.6f, 0.45f, 0.15f, 1}, {100, -14});
        });
}

}  // namespace

void BuildBannerCarousel(engine::Transform* parent) {
    for (const auto& chapter : SceneData::Main().campaign.chapters) {
        if (!chapter->isEvent) continue;
        // Taken by reference, because the record belongs to the chapter in the shared scene data.
        // Building the hub again sets the same fields anew and adds no second banner.
        EventStageBannerData& banner = chapter->bannerData;
        banner.bannerTypeTerm = "EVENT";
        banner.bannerInfoTerm = chapter->chapterName;
        banner.bg = engine::SpriteRegistry::Find(chapter->bgImage);
        banner.SetView<EventStageBanner>(MakeEventBanner);
    }
    // A product without banner data has no page in the carousel.
    for (const auto& product : SceneData::Main().premiumShop.products)
        if (product->bannerData) SetFeaturedBannerView(*product->bannerData);
    auto* pages = SceneUi::MakePagedCarousel("Banner Carousel", "Banner", parent, {0.5f, 0.5f}, {0, 470},
                                             {kBannerPage.x, kBannerPage.y}, false);
    pages->loopPage = true;
    pages->autoScrollinterval = 5;
    // Added last, when the banner records have their views and the paged view has its settings, so
    // the component finds both ready.
    pages->gameObject()->AddComponent<OverworldBannerMenu>()->_pagedScrollView = pages;
}

}  // namespace Scenes
