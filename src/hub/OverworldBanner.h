#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "hub/EventStageBannerData.h"

class PagedScrollView;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// A banner's view: the type line; subclasses add their own part to each operation after the base.
class OverworldBanner : public engine::Component {
public:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Text> bannerTypeText, bannerInfoText;
    const OverworldBannerData* _data = nullptr;

    virtual void Bind(const OverworldBannerData* overworldBannerData);
    virtual void UpdateDisplay();
    virtual void OnClick() {}

    KLONDERS_METHODS(OverworldBanner, engine::Component, {"OnClick", &OverworldBanner::OnClick})
};

// An event chapter's banner: info line, background and the event's end; a tap opens the event list.
class EventStageBanner : public OverworldBanner {
public:
    const EventStageBannerData* _eventStageBannerData = nullptr;  // none for another record type
    engine::Ref<engine::Text> eventEndText;

    void Bind(const OverworldBannerData* overworldBannerData) override;
    void UpdateDisplay() override;
    void OnClick() override;
};

// The hub's banner carousel: one page per available event chapter, then one per featured premium
// offer that has a banner. Three page containers only: each page change fills the front, left
// and right pages again, reusing the views each container made before.
class OverworldBannerMenu : public engine::Component {
public:
    static engine::NewestInstance<OverworldBannerMenu> instance;

    engine::Ref<PagedScrollView> _pagedScrollView;
    std::vector<const OverworldBannerData*> _banners;

    void Awake() override;
    void OnDestroy() override;
    void Start() override { Reload(); }

    // Rebuilds the list and the carousel (the premium shop calls it when its offers change).
    void Reload();
    void AddBannerData(const OverworldBannerData* bannerData);
    void SetPagesDisplay();

private:
    void FillPage(engine::RectTransform* container, int index);
};
