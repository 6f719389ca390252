/*
 * Reads the daily quests and their setup from one data file, checks how they refer to each other
 * and gives access to them through the registry. Parsing looks at one record at a time and keeps
 * quests as plain ids. LinkSetup then runs over the setup with the registry at hand and reports
 * ids, indexes and a story variable that don't resolve. Quests turns id lists into records on
 * request, so the setup itself holds no pointers.
 */
#include "progression/DailyQuest.h"

#include <string_view>

#include "core/settings/LocalizationTermConstants.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "platform/TextFormat.h"
#include "tutorial/VariableManager.h"

namespace {

constexpr const char* kFile = "progression/daily_quests.json";
// The highest event the data may name. An event added to the enum after this one can't be parsed
// until this constant moves to it.
constexpr int kLastEvent = static_cast<int>(QuestEvent::QUICK_LOOT);

// Built once, on the first call. Names are added in enum order from 0, so a name's position equals
// its enum value; ParseQuest relies on that when it casts the result back to QuestEvent.
const std::vector<std::string_view>& EventNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (int i = 0; i <= kLastEvent; ++i) out.push_back(QuestEventName(static_cast<QuestEvent>(i)));
        return out;
    }();
    return names;
}

DailyQuest ParseQuest(engine::DataReader& r) {
    r.OnlyFields({"id", "questEvent", "requiredValue", "reward", "active", "term", "infoFormat"});
    DailyQuest q;
    q.id = r.RecordId();
    q.questEvent = static_cast<QuestEvent>(r.Enum("questEvent", EventNames()));
    // A quest that leaves the value out requires 10.
    q.requiredValue = r.OptInt("requiredValue", 10, 1);
    engine::DataReader reward = r.Object("reward");
    reward.OnlyFields({"item", "quantity"});
    q.reward.item = engine::DataReader::Number(reward.Ref("item", ItemCatalogue::kType));
    q.reward.quantity = reward.Int("quantity", 1);
    q.active = r.OptBool("active", true);
    q.term = r.String("term");
    // The struct's own initial value serves as the default, so it is defined in one place only.
    q.infoFormat = r.OptString("infoFormat", q.infoFormat);
    return q;
}

// Keeps order and duplicates, and accepts ids that name no quest; LinkSetup reports those.
std::vector<std::string> Ids(const engine::DataReader& r, std::string_view key) {
    std::vector<std::string> out;
    for (engine::DataReader& entry : r.List(key)) out.push_back(entry.AsString());
    return out;
}

DailyQuestSetup ParseSetup(engine::DataReader& r) {
    r.OnlyFields({"dailyResetHour", "canResetVariable", "tutorialQuestIndexes", "availableQuests",
                  "questRosters", "bonusQuest"});
    DailyQuestSetup s;
    s.dailyResetHour = r.OptFloat("dailyResetHour", 24.0f, 0.0f, 48.0f);
    engine::DataReader variable = r.Object("canResetVariable");
    variable.OnlyFields({"name", "value"});
    s.canResetVariable = Variable{variable.String("name"), variable.String("value")};
    // The same constant is given as lower and upper bound, so the list must have exactly that many
    // entries.
    for (engine::DataReader& entry : r.List("tutorialQuestIndexes", DailyQuestSetup::TUTORIAL_QUEST_COUNT,
                                            DailyQuestSetup::TUTORIAL_QUEST_COUNT))
        s.tutorialQuestIndexes.push_back(static_cast<int>(entry.AsFloat(0, 1000)));
    s.availableQuests = Ids(r, "availableQuests");
    s.questRosters = Ids(r, "questRosters");
    s.bonusQuest = r.String("bonusQuest");
    return s;
}

// Runs apart from ParseSetup because it needs the quest records as well as the setup. Each error
// names the field and position, such as questRosters[2], so the entry can be found in the data.
void LinkSetup(DailyQuestSetup& s, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    auto find = [&](const std::string& id) { return registry.Find<DailyQuest>(DailyQuest::kType, id); };
    for (auto [field, list] :
         {std::pair{"availableQuests", &s.availableQuests}, std::pair{"questRosters", &s.questRosters}})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!find((*list)[i]))
                ctx.Error(std::string(field) + "[" + std::to_string(i) + "]",
                          "refers to the unknown quest \"" + (*list)[i] + "\"");
    if (!find(s.bonusQuest)) ctx.Error("bonusQuest", "refers to the unknown quest \"" + s.bonusQuest + "\"");
    // Positions count from 0: with 8 available quests, 7 is the last valid index and 8 is
    // reported.
    for (std::size_t i = 0; i < s.tutorialQuestIndexes.size(); ++i)
        if (s.tutorialQuestIndexes[i] >= static_cast<int>(s.availableQuests.size()))
            ctx.Error("tutorialQuestIndexes[" + std::to_string(i) + "]",
                      "is past the end of availableQuests (" + std::to_string(s.availableQuests.size()) +
                          " entries)");
    // A day is drawn from the quests after the tutorial's: three distinct active ones must exist.
    int drawable = 0;
    // The first three entries are skipped and inactive or unknown quests don't count. With 7
    // entries, 4 remain: one inactive quest still leaves the 3 needed, two leave only 2 and raise
    // the error.
    for (std::size_t i = DailyQuestSetup::TUTORIAL_QUEST_COUNT; i < s.availableQuests.size(); ++i)
        if (const DailyQuest* q = find(s.availableQuests[i]); q && q->active) ++drawable;
    if (drawable < DailyQuestSetup::TUTORIAL_QUEST_COUNT)
        ctx.Error("availableQuests", "needs at least 3 active quests after the 3 tutorial quests, has " +
                                         std::to_string(drawable));
    // Checked only when the story variables are registered, so a registry without them can still
    // load the quests.
    if (registry.IsRegistered(Tutorial::VariableManager::kType) &&
        !registry.Contains(Tutorial::VariableManager::kType, s.canResetVariable.name))
        ctx.Error(
            "canResetVariable.name",
            "\"" + s.canResetVariable.name + "\" is not a declared story variable (tutorial/variables.json)");
}

}  // namespace

// The translated term is itself the format string, with {0} standing for requiredValue; the
// infoFormat field plays no part here. A translation like "Win {0} fights" gives "Win 10 fights"
// for a value of 10.
std::string DailyQuest::GetLocalizedInfoFormat() const {
    return platform::Format(LocalizationTermConstants::GetLocalized(term), requiredValue);
}

void DailyQuestSetup::Register(engine::DataRegistry& registry) {
    registry.RegisterType<DailyQuest>(DailyQuest::kType, kFile, "quests", ParseQuest);
    registry.RegisterFileType<DailyQuestSetup>(kType, kFile, kId, ParseSetup, LinkSetup);
}

const DailyQuestSetup* DailyQuestSetup::Find(const engine::DataRegistry& registry) {
    return registry.Find<DailyQuestSetup>(kType, kId);
}

// Follows the order of `ids` and skips those without a record, so the result can be shorter than
// the list. Inactive quests are included, and callers that want only active ones must test the
// flag themselves.
std::vector<const DailyQuest*> DailyQuestSetup::Quests(const engine::DataRegistry& registry,
                                                       const std::vector<std::string>& ids) {
    std::vector<const DailyQuest*> out;
    for (const std::string& id : ids)
        if (const DailyQuest* q = registry.Find<DailyQuest>(DailyQuest::kType, id)) out.push_back(q);
    return out;
}
