/*
 * Turns hub.json into a record of gate stage ids and an optional advert chain, and decides whether
 * a hub feature is open. The record holds only ids; a FeatureGate works on a StageInfo pointer and
 * a screen check that its owner sets. Progress and screen are asked again on each call, so a gate
 * opens without being told.
 */
#include "hub/FeatureGate.h"

#include <utility>

#include "core/settings/LocalizationTermConstants.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "ui/overlays/Notif.h"

namespace {

constexpr float kToastSeconds = 1.0f;

AdvertChainData ParseAdvertChain(const engine::DataReader& r) {
    r.OnlyFields({"requiredCompleteStage", "cdInMins", "starBasedRewards"});
    AdvertChainData chain;
    chain.requiredCompleteStage = r.OptRef("requiredCompleteStage", Campaign::kStageType).id;
    chain.cdInMins = r.OptFloat("cdInMins", chain.cdInMins, 0);
    for (const engine::DataReader& t : r.List("starBasedRewards", 1)) {
        t.OnlyFields({"requiredStars", "rewards"});
        AdvertChainData::Tier tier;
        tier.requiredStars = t.Int("requiredStars", 0);
        // One reward for each advert of a chain.
        for (const engine::DataReader& w : t.List("rewards", 3)) {
            w.OnlyFields({"item", "amount"});
            tier.rewards.push_back(
                {engine::DataReader::Number(w.Ref("item", ItemCatalogue::kType)), w.Int("amount", 1)});
        }
        chain.starBasedRewards.push_back(std::move(tier));
    }
    return chain;
}

HubGatesData ParseGates(engine::DataReader& r) {
    r.OnlyFields({"_about", "tokenShop", "premiumShop", "pets", "dailyQuests", "dispatch",
                  "ratingStageRequired", "advertChain"});
    HubGatesData gates;
    // Pairs each field name with the string it fills, so the six gates are read alike. A new gate
    // needs its name here and in the OnlyFields list above.
    for (auto [field, id] :
         {std::pair{"tokenShop", &gates.tokenShop}, std::pair{"premiumShop", &gates.premiumShop},
          std::pair{"pets", &gates.pets}, std::pair{"dailyQuests", &gates.dailyQuests},
          std::pair{"dispatch", &gates.dispatch},
          std::pair{"ratingStageRequired", &gates.ratingStageRequired}})
        *id = r.OptRef(field, Campaign::kStageType).id;
    // Left out, the optional stays empty, which differs from a chain holding default values.
    if (r.Has("advertChain")) gates.advertChain = ParseAdvertChain(r.Object("advertChain"));
    return gates;
}

}  // namespace

bool FeatureGate::IsStageCleared() const {
    // No gate stage counts as not cleared.
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

bool FeatureGate::isUnlocked() const {
    // The function is tested before it is called, since calling an empty std::function throws.
    return IsStageCleared() && screenPresent && screenPresent();
}

std::string FeatureGate::LockedText() const {
    // Meant for a gate already found locked: an open one would also get the "coming soon" text,
    // because only the stage is looked at here.
    if (!requiredCompleteStage || IsStageCleared())
        return LocalizationTermConstants::GetLocalized(LocalizationTermConstants::COMING_SOON);
    return platform::Format(
        LocalizationTermConstants::GetLocalized(LocalizationTermConstants::CLEAR_STAGE_TO_UNLOCK_FORMAT),
        requiredCompleteStage->chapterNumber, requiredCompleteStage->stageNumber);
}

void FeatureGate::ShowLockedToast() const {
    Notif::Show(LockedText(), kToastSeconds);
}

void HubGatesData::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<HubGatesData>(kType, "hub.json", kId, ParseGates);
}

const HubGatesData& HubGatesData::Current() {
    // The empty fallback is static so that the returned reference stays valid after the call. The
    // registry is searched each time, so a record loaded later is picked up.
    static const HubGatesData none;
    const HubGatesData* loaded = engine::DataRegistry::Main().Find<HubGatesData>(kType, kId);
    return loaded ? *loaded : none;
}
