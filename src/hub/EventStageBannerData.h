#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine
class OverworldBanner;

// A banner of the hub's carousel: its type and info lines (localisation terms), its background,
// and the view it is shown with. The view is made from `overworldBanner` the first time a page
// container shows a record of that view type, then reused.
struct OverworldBannerData {
    virtual ~OverworldBannerData() = default;

    std::string bannerTypeTerm, bannerInfoTerm;
    const engine::Sprite* bg = nullptr;
    // Makes the view under a page container; `viewType` is the type it makes.
    std::function<OverworldBanner*(engine::Transform* parent)> overworldBanner;
    std::type_index viewType = typeid(void);

    template <typename View>
    void SetView(std::function<View*(engine::Transform* parent)> make) {
        viewType = typeid(View);
        overworldBanner = [make = std::move(make)](engine::Transform* parent) -> OverworldBanner* {
            return make(parent);
        };
    }

    // The localised lines; each writes "Localized term type " / "Localized term info " + term.
    std::string GetLocalizedBannerType() const;
    std::string GetLocalizedBannerInfo() const;
};

// An event chapter's banner, with the event's end text (from remote configuration, empty while it
// cannot be read); the chapter fills it as it loads.
struct EventStageBannerData : OverworldBannerData {
    std::string eventEnd;
};
