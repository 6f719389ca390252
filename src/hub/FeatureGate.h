#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DataRegistry;
}
class StageInfo;

// A hub feature's gate: the feature opens once its gate stage (`requiredCompleteStage`) has its
// EASY level completed, and only while its screen is there to open. A feature whose screen is not
// built yet, or that has no gate stage, stays locked.
class FeatureGate {
public:
    StageInfo* requiredCompleteStage = nullptr;
    // Whether the feature's screen exists; none: it does not.
    std::function<bool()> screenPresent;

    // The gate stage's EASY level is completed.
    bool IsStageCleared() const;
    // Cleared and the screen is there.
    bool isUnlocked() const;

    // "CLEAR_STAGE_TO_UNLOCK_FORMAT" with the gate's chapter and stage numbers, or "Coming soon"
    // while the gate is cleared but the screen is missing (or there is no gate stage).
    std::string LockedText() const;
    // The locked text as a 1 s toast.
    void ShowLockedToast() const;
};

// The hub's advert chain (hub.json's "advertChain"): its gate stage, the rest after a chain, and
// the reward tiers by story stars, each paying one reward per advert of a chain, in order:
//   { "requiredCompleteStage": <stage>, "cdInMins": 180,
//     "starBasedRewards": [ { "requiredStars": 0, "rewards": [ { "item": <item>, "amount": 5 }, x3 ] } ] }
// At least one tier, and three rewards a tier, else the file does not load.
struct AdvertChainData {
    struct Reward {
        int item = 0;
        int amount = 1;
    };
    struct Tier {
        int requiredStars = 0;
        std::vector<Reward> rewards;
    };
    std::string requiredCompleteStage;
    float cdInMins = 180;
    std::vector<Tier> starBasedRewards;
};

// The hub's gate stages (design data, data/hub.json, stage ids; each may be left out, which keeps
// that feature locked and, for the rating, never asks):
//   { "tokenShop", "premiumShop", "pets", "dailyQuests", "dispatch", "ratingStageRequired",
//     "advertChain" (above; left out: no advert chain) }
struct HubGatesData {
    static constexpr const char* kType = "hubGates";
    static constexpr const char* kId = "hub";

    std::string tokenShop, premiumShop, pets, dailyQuests, dispatch, ratingStageRequired;
    std::optional<AdvertChainData> advertChain;

    static void Register(engine::DataRegistry& registry);
    // The loaded record; an empty one (everything locked) when none is loaded.
    static const HubGatesData& Current();
};
