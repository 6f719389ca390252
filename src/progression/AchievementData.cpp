/*
 * Turns the achievements JSON into an AchievementSetup and lets a tier resolve its text and run
 * its button. Register gives ParseSetup to the data registry, and Find looks the result up under
 * the same type and id. ParseSetup walks the achievements and has ParseTier read each tier, while
 * it keeps the checks that span several tiers itself. Mistakes are reported through the reader, at
 * the field concerned.
 */
#include "progression/AchievementData.h"

#include <set>
#include <string_view>

#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EnumNames.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"

namespace {

constexpr const char* kFile = "progression/achievements.json";
// Listed in the order of Option's values, 0 then 1.
constexpr auto kOptionNames = engine::MakeEnumNames<AchievementData::Option>("NONE", "ACTION_BUTTON");

// Every value from 0 to 44 is an event (RATE_STORE is 44), so a name's position is its value.
const std::vector<std::string_view>& EventNames() {
    // Built once, on the first call; later calls return the same table.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (int i = 0; i <= static_cast<int>(AchievementEvent::RATE_STORE); ++i)
            out.push_back(AchievementEventName(static_cast<AchievementEvent>(i)));
        return out;
    }();
    return names;
}

AchievementData ParseTier(const engine::DataReader& r) {
    r.OnlyFields({"id", "count", "term", "infoFormat", "rewards", "option", "actionButtonFunction"});
    AchievementData tier;
    tier.id = r.Int("id", 0);
    tier.count = r.Int("count", 1);
    tier.term = r.OptString("term");
    // The struct's own default is the fallback, so that text is written in one place only.
    tier.infoFormat = r.OptString("infoFormat", tier.infoFormat);
    for (engine::DataReader& reward : r.List("rewards", 1)) {
        reward.OnlyFields({"item", "amount"});
        tier.rewards.push_back(
            {engine::DataReader::Number(reward.Ref("item", ItemCatalogue::kType)), reward.Int("amount", 1)});
    }
    tier.option = r.OptEnum("option", kOptionNames, AchievementData::Option::NONE);
    tier.actionButtonFunction = r.OptString("actionButtonFunction");
    // The name is checked for action tiers only; with NONE it is read and kept unchecked.
    if (tier.option == AchievementData::Option::ACTION_BUTTON &&
        !AchievementManager::IsAction(tier.actionButtonFunction))
        r.Error("actionButtonFunction",
                "must be ActionRedirectFB, ActionRedirectReddit or ActionRedirectRateStore");
    return tier;
}

AchievementSetup ParseSetup(engine::DataReader& r) {
    r.OnlyFields({"achievements"});
    AchievementSetup setup;
    // Spans the whole file, since tiers of different achievements share one space of storage ids.
    std::set<int> ids;
    for (engine::DataReader& a : r.List("achievements", 1)) {
        a.OnlyFields({"achievementEvent", "tiers"});
        AchievementSetup::Entry entry;
        entry.achievementEvent = static_cast<AchievementEvent>(a.Enum("achievementEvent", EventNames()));
        // Starts again for each achievement. From 0, the first target must be at least 1; targets
        // 10, 50, 50 report the third tier, because equal is not above.
        int previous = 0;
        for (engine::DataReader& t : a.List("tiers", 1)) {
            AchievementData tier = ParseTier(t);
            if (!ids.insert(tier.id).second) t.Error("id", "is used by another tier");
            if (tier.count <= previous) t.Error("count", "must be above the tier before it");
            previous = tier.count;
            entry.tiers.push_back(std::move(tier));
        }
        setup.achievements.push_back(std::move(entry));
    }
    return setup;
}

}  // namespace

std::string AchievementData::GetLocalizedInfoFormat() const {
    if (term.empty()) return infoFormat;
    std::optional<std::string> text = platform::Platform::Localization().Find(term);
    return text ? *text : infoFormat;
}

void AchievementData::OnActionButtonClick() const {
    AchievementManager::CallActionButtonFunction(actionButtonFunction);
}

void AchievementSetup::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<AchievementSetup>(kType, kFile, kId, ParseSetup);
}

const AchievementSetup* AchievementSetup::Find(const engine::DataRegistry& registry) {
    return registry.Find<AchievementSetup>(kType, kId);
}
