#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class DataRegistry;
}  // namespace engine

// Where the rating leads: the game's store page and the support address for feedback; and the
// pages the achievements' action tiers open (the maker's social page, the game's forum). Design
// data, data/links.json: { "storePage": "https://...", "supportEmail": "name@host",
// "socialPage": "https://...", "forumPage": "https://..." }.
struct RatingLinks {
    static constexpr const char* kType = "ratingLinks";
    static constexpr const char* kId = "links";

    std::string storePage;
    std::string supportEmail;
    std::string socialPage;
    std::string forumPage;

    static void Register(engine::DataRegistry& registry);
    // The loaded links; empty ones when none are loaded.
    static const RatingLinks& Current();
};

// The hub's rating panel: stars, then the store page for more than three, feedback mail otherwise.
// It opens with no star picked, and sends nothing until the player picks one: a tap that was meant
// for a panel under it must not send a one-star mail.
class RatingScreen : public engine::Component {
public:
    int rate = 0;  // no star picked
    std::vector<engine::Ref<engine::GameObject>> enabledStars;
    engine::Ref<engine::Button> submitButton;  // takes taps once a star is picked

    void Start() override;
    // Star i shown exactly when i < starCount.
    void Rate(int starCount);
    // Nothing while no star is picked.
    void DetermineRate();
    // Opens the store page and reports RATE_STORE.
    void OpenRateStore();
    // Opens a feedback mail to the support address.
    void OpenEmail();

    KLONDERS_METHODS(RatingScreen, engine::Component, {"Rate", &RatingScreen::Rate},
                     {"DetermineRate", &RatingScreen::DetermineRate})
};
