/*
 * Fills the hub's banner carousel from records owned by chapters and premium offers. Reload
 * gathers pointers to those records and sizes the scroll view; each finished page change then runs
 * SetPagesDisplay, which gives the front, left and right containers their banner index. FillPage
 * finds or makes a view of the record's type and binds it, and the view writes the record's texts
 * and sprite.
 */
#include "hub/OverworldBanner.h"

#include "core/settings/LocalizationTermConstants.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/PlayMenu.h"
#include "ui/widgets/PagedScrollView.h"

std::string OverworldBannerData::GetLocalizedBannerType() const {
    engine::Log::Info("Localized term type " + bannerTypeTerm);
    return LocalizationTermConstants::GetLocalized(bannerTypeTerm);
}

std::string OverworldBannerData::GetLocalizedBannerInfo() const {
    engine::Log::Info("Localized term info " + bannerInfoTerm);
    return LocalizationTermConstants::GetLocalized(bannerInfoTerm);
}

void OverworldBanner::Bind(const OverworldBannerData* overworldBannerData) {
    // Keeps the pointer, not a copy, so the record must outlive its use by the view.
    _data = overworldBannerData;
    UpdateDisplay();
}

void OverworldBanner::UpdateDisplay() {
    if (_data && bannerTypeText) bannerTypeText->SetText(_data->GetLocalizedBannerType());
}

void EventStageBanner::Bind(const OverworldBannerData* overworldBannerData) {
    // Set before the base call, because the base Bind runs the virtual UpdateDisplay, which reads
    // this pointer. A record of another type gives null, and then just the type line is written.
    _eventStageBannerData = dynamic_cast<const EventStageBannerData*>(overworldBannerData);
    OverworldBanner::Bind(overworldBannerData);
}

void EventStageBanner::UpdateDisplay() {
    OverworldBanner::UpdateDisplay();
    // Bound to another kind of record: no info line.
    if (!_eventStageBannerData) return;
    if (bannerInfoText) bannerInfoText->SetText(_eventStageBannerData->GetLocalizedBannerInfo());
    if (bgImage) bgImage->SetSprite(_eventStageBannerData->bg);
    if (eventEndText) eventEndText->SetText(_eventStageBannerData->eventEnd);
}

void EventStageBanner::OnClick() {
    OverworldBanner::OnClick();
    if (PlayMenu::instance) PlayMenu::instance->EventModeClicked();
}

engine::NewestInstance<OverworldBannerMenu> OverworldBannerMenu::instance;

void OverworldBannerMenu::Awake() {
    instance.Claim(this);
}

void OverworldBannerMenu::OnDestroy() {
    instance.Release(this);
}

void OverworldBannerMenu::AddBannerData(const OverworldBannerData* bannerData) {
    _banners.push_back(bannerData);
}

void OverworldBannerMenu::Reload() {
    // The list borrows its pointers, so it is rebuilt from nothing whenever the offers change,
    // event chapters first.
    _banners.clear();
    if (ChapterManager::instance)
        for (ChapterInfo* chapter : ChapterManager::instance->availableEventChapters)
            if (chapter) AddBannerData(&chapter->bannerData);
    if (PremiumShop::instance)
        for (const PremiumItem* offer : PremiumShop::instance->generatedFeaturedForSale())
            if (offer && offer->bannerData) AddBannerData(offer->bannerData.get());
    if (!_pagedScrollView) return;
    _pagedScrollView->Initialize(static_cast<int>(_banners.size()));
    // Removing the old listener first keeps repeated reloads from filling the pages several times
    // for one page change.
    _pagedScrollView->onPageChangeEnd.RemoveTag(this);
    _pagedScrollView->onPageChangeEnd.Add([this] { SetPagesDisplay(); }, this, LifeToken());
    // The first pages are filled directly, without waiting for a page change.
    SetPagesDisplay();
}

void OverworldBannerMenu::SetPagesDisplay() {
    if (!_pagedScrollView) return;
    const int current = _pagedScrollView->GetCurrentPageIndex();
    const int count = static_cast<int>(_banners.size());
    int left = current - 1, right = current + 1;
    // With five looping banners, page 0 has 4 on its left and page 4 has 0 on its right. Without
    // looping, -1 and 5 stay out of range and FillPage leaves those sides blank. A single looping
    // banner fills all three containers.
    if (_pagedScrollView->loopPage) {
        if (left < 0) left = count - 1;
        if (right >= count) right = 0;
    }
    FillPage(_pagedScrollView->frontPageContainer.get(), current);
    FillPage(_pagedScrollView->leftPageContainer.get(), left);
    FillPage(_pagedScrollView->rightPageContainer.get(), right);
}

void OverworldBannerMenu::FillPage(engine::RectTransform* container, int index) {
    if (!container) return;
    // Everything is hidden before the index is checked, so an index without a record leaves an
    // empty page, not the last banner shown there.
    for (int c = 0; c < container->childCount(); ++c) container->GetChild(c)->gameObject()->SetActive(false);
    if (index < 0 || index >= static_cast<int>(_banners.size()) || !_banners[static_cast<std::size_t>(index)])
        return;
    const OverworldBannerData& data = *_banners[static_cast<std::size_t>(index)];
    OverworldBanner* view = nullptr;
    // Compares the exact run-time type: a view of a derived class is not taken for its base.
    // Hidden views count, which is how a container reuses what it made earlier.
    for (int c = 0; c < container->childCount() && !view; ++c)
        for (OverworldBanner* candidate :
             container->GetChild(c)->gameObject()->GetComponents<OverworldBanner>())
            if (std::type_index(typeid(*candidate)) == data.viewType) view = candidate;
    if (!view && data.overworldBanner) view = data.overworldBanner(container);
    if (!view) {
        engine::Log::Warning("OverworldBannerMenu: banner " + std::to_string(index) +
                             " has no view to show it");
        return;
    }
    // Bound before it is activated, so a reused view does not come up with its former record's
    // texts.
    view->Bind(&data);
    view->gameObject()->SetActive(true);
}
