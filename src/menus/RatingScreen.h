#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DataRegistry;
}

// Where the rating leads: the game's store page and the support address for feedback. Design
// data, data/links.json: { "storePage": "https://...", "supportEmail": "name@host" }.
struct RatingLinks {
    static constexpr const char* kType = "ratingLinks";
    static constexpr const char* kId = "links";

    std::string storePage;
    std::string supportEmail;

    static void Register(engine::DataRegistry& registry);
    // The loaded links; empty ones when none are loaded.
    static const RatingLinks& Current();
};

// The hub's rating panel: stars, then the store page for more than three, feedback mail otherwise.
class RatingScreen : public engine::Component {
public:
    int rate = 1;
    std::vector<engine::Ref<engine::GameObject>> enabledStars;

    // Star i shown exactly when i < starCount.
    void Rate(int starCount);
    void DetermineRate();
    // Opens the store page and reports RATE_STORE.
    void OpenRateStore();
    // Opens a feedback mail to the support address.
    void OpenEmail();

    KLONDERS_METHODS(RatingScreen, engine::Component, {"Rate", &RatingScreen::Rate},
                     {"DetermineRate", &RatingScreen::DetermineRate})
};
