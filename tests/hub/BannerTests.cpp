// The hub's banner carousel: which banner each of the three pages shows, the views made once per
// page container and reused, and an event banner bound to another kind of record.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/OverworldBanner.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"
#include "ui/widgets/PagedScrollView.h"

namespace {

engine::RectTransform* Container(const std::string& name) {
    // The object is created with a RectTransform as its transform, so the conversion from the
    // plain transform finds one.
    return engine::RectTransform::From(
        engine::GameObject::CreateWith<engine::RectTransform>(name)->transform());
}

// Counts the views built by MakeView. It outlives a single test, so SetUp sets it back to 0.
int made = 0;

// The factory given to each chapter's banner data. Counting here lets the tests tell a view that
// was bound again from one that was newly built.
EventStageBanner* MakeView(engine::Transform* parent) {
    ++made;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Banner View");
    go->transform()->SetParent(parent, false);
    auto* view = go->AddComponent<EventStageBanner>();
    // The text sits on the same object as the view, so the info line can be read without a prefab.
    view->bannerInfoText = go->AddComponent<engine::Text>();
    return view;
}

// Two event chapters with their banners on a looping carousel.
class BannerTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        platform::Platform::Localization().SetLanguage("English");
        made = 0;
        chapters = engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>();
        // The loop holds pointers to the fixture's own chapters, so the changes reach `first` and
        // `second`. With English set above, their terms read "Hideout" and "Downtown".
        for (auto [chapter, term] : {std::pair{&first, "HIDEOUT"}, std::pair{&second, "DOWNTOWN"}}) {
            chapter->bannerData.bannerInfoTerm = term;
            chapter->bannerData.SetView<EventStageBanner>(MakeView);
        }
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Carousel");
        pages = go->AddComponent<PagedScrollView>();
        pages->loopPage = true;
        pages->frontPageContainer = Container("Front");
        pages->leftPageContainer = Container("Left");
        pages->rightPageContainer = Container("Right");
        menu = go->AddComponent<OverworldBannerMenu>();
        menu->_pagedScrollView = pages;
    }
    // The info line of the banner a page container shows; "" for none.
    static std::string Shown(engine::RectTransform* container) {
        // Inactive children are skipped, so a view kept hidden for later use does not count as
        // shown. The first active child decides.
        for (int c = 0; c < container->childCount(); ++c) {
            engine::GameObject* child = container->GetChild(c)->gameObject();
            if (child->activeSelf()) return child->GetComponent<EventStageBanner>()->bannerInfoText->text();
        }
        return "";
    }

    ChapterManager* chapters = nullptr;
    ChapterInfo first, second;
    PagedScrollView* pages = nullptr;
    OverworldBannerMenu* menu = nullptr;
};

TEST_F(BannerTest, TwoLoopingBannersShowTheSecondOnBothSidesOfTheFirst) {
    // The chapters are made available only in this test; the other one relies on the list being
    // empty.
    chapters->availableEventChapters = {&first, &second};
    menu->Reload();
    EXPECT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(Shown(pages->frontPageContainer.get()), "Hideout");
    // Page 0 is in front. To its left, page -1 wraps round to page 1, and to its right is page 1
    // as well, so both sides show the second banner.
    EXPECT_EQ(Shown(pages->leftPageContainer.get()), "Downtown");
    EXPECT_EQ(Shown(pages->rightPageContainer.get()), "Downtown");
    // One view for each of the three containers, although there are only two banners.
    EXPECT_EQ(made, 3);

    // Another page: the views are bound again, none made.
    pages->currentPageIndex = 1;
    // With page 1 in front, the page to the right wraps round to page 0, which brings "Hideout"
    // back.
    menu->SetPagesDisplay();
    EXPECT_EQ(Shown(pages->frontPageContainer.get()), "Downtown");
    EXPECT_EQ(Shown(pages->rightPageContainer.get()), "Hideout");
    EXPECT_EQ(made, 3);
}

TEST_F(BannerTest, NoBannersNoPagesAndAnEventViewOfAnotherRecordShowsNoInfo) {
    menu->Reload();
    EXPECT_EQ(pages->pageCount(), 0);
    EXPECT_EQ(Shown(pages->frontPageContainer.get()), "");
    EXPECT_EQ(made, 0);

    // A base record, not the event kind. Its term is filled in on purpose, so the empty text below
    // comes from the kind of record and not from a lack of words.
    OverworldBannerData plain;
    plain.bannerInfoTerm = "HIDEOUT";
    EventStageBanner* view = MakeView(pages->frontPageContainer.get());
    view->Bind(&plain);
    EXPECT_EQ(view->_eventStageBannerData, nullptr);
    EXPECT_EQ(view->bannerInfoText->text(), "");
}

}  // namespace
