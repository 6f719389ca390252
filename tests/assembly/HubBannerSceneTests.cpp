// The booted hub's banner carousel with the premium shop's featured offers: each offer that has a
// banner gets a page, and a tap on it opens the premium shop once the shop is unlocked.
#include <gtest/gtest.h>

#include <string>

#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "economy/PremiumShopMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/OverworldBanner.h"
#include "hub/StageInfo.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/widgets/PagedScrollView.h"

namespace {

class HubBannerSceneTest : public SceneFlowFixture {
protected:
    // The banner shown on the front page; none when the page is empty.
    static FeaturedGachaBanner* Front() {
        engine::RectTransform* front =
            OverworldBannerMenu::instance->_pagedScrollView->frontPageContainer.get();
        for (int c = 0; c < front->childCount(); ++c) {
            engine::GameObject* child = front->GetChild(c)->gameObject();
            if (child->activeSelf()) return child->GetComponent<FeaturedGachaBanner>();
        }
        return nullptr;
    }
};

TEST_F(HubBannerSceneTest, TheFeaturedOffersHaveTheirBannersAndATapOpensTheShopOnceItIsUnlocked) {
    ASSERT_TRUE(BootIntoHub());
    ASSERT_TRUE(OverworldBannerMenu::instance && PremiumShop::instance && PremiumShopMenu::instance);
    int withBanner = 0;
    for (const PremiumItem* offer : PremiumShop::instance->generatedFeaturedForSale())
        if (offer && offer->bannerData) ++withBanner;
    ASSERT_GT(withBanner, 0);
    EXPECT_EQ(static_cast<int>(OverworldBannerMenu::instance->_banners.size()), withBanner);
    EXPECT_EQ(OverworldBannerMenu::instance->_pagedScrollView->pageCount(), withBanner);

    FeaturedGachaBanner* banner = Front();
    ASSERT_NE(banner, nullptr);
    const int page = OverworldBannerMenu::instance->_pagedScrollView->GetCurrentPageIndex();
    EXPECT_EQ(banner->_data, OverworldBannerMenu::instance->_banners[static_cast<std::size_t>(page)]);
    EXPECT_EQ(banner->bannerTypeText->text(), "Featured Offer");
    EXPECT_FALSE(banner->bannerInfoText->text().empty());

    // Locked, the tap only toasts; unlocked, it opens the shop.
    auto* button = banner->GetComponent<engine::Button>();
    button->Press();
    Step();
    EXPECT_FALSE(PremiumShopMenu::instance->IsShowing());
    const_cast<StageInfo*>(PremiumShop::instance->requiredCompleteStage)->easyLevel.completed = true;
    button->Press();
    Step();
    EXPECT_TRUE(PremiumShopMenu::instance->IsShowing());
}

}  // namespace
