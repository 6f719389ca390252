#include "hub/FeatureGate.h"

#include <utility>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "ui/overlays/Notif.h"

namespace {

constexpr float kToastSeconds = 1.0f;

HubGatesData ParseGates(engine::DataReader& r) {
    r.OnlyFields({"tokenShop", "premiumShop", "pets", "dailyQuests", "dispatch", "ratingStageRequired"});
    HubGatesData gates;
    for (auto [field, id] :
         {std::pair{"tokenShop", &gates.tokenShop}, std::pair{"premiumShop", &gates.premiumShop},
          std::pair{"pets", &gates.pets}, std::pair{"dailyQuests", &gates.dailyQuests},
          std::pair{"dispatch", &gates.dispatch},
          std::pair{"ratingStageRequired", &gates.ratingStageRequired}})
        *id = r.OptRef(field, Campaign::kStageType).id;
    return gates;
}

}  // namespace

bool FeatureGate::IsStageCleared() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

bool FeatureGate::isUnlocked() const {
    return IsStageCleared() && screenPresent && screenPresent();
}

std::string FeatureGate::LockedText() const {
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
    static const HubGatesData none;
    const HubGatesData* loaded = engine::DataRegistry::Main().Find<HubGatesData>(kType, kId);
    return loaded ? *loaded : none;
}
