/*
 * Turns stages.json and chapters.json into the stage and chapter objects of a run. The Parse
 * functions read one record's own fields and the Link functions check rules that need other
 * records; both report errors and read on where they can. Take then copies the checked records
 * into heap objects, stages first because chapters and gates hold plain pointers to them. Each
 * object sits beside the design it was made from, so ResetRunState can rebuild it in place, and
 * Fill lends the same pointers to the chapter manager. Those pointers last until Clear, which Take
 * also calls.
 */
#include "hub/Campaign.h"

#include <map>
#include <set>

#include "economy/ItemCatalogue.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "hub/ChapterManager.h"

namespace {

using Reward = StageData::Reward;
using StarNaming = StageCompletionData::StarNaming;

// Pairs a starGems field name with the star whose gem reward it sets. A new star needs a row in
// the table below and its name in ReadLevel's OnlyFields list.
struct StarGemField {
    const char* name;
    StarNaming star;
};
constexpr StarGemField kStarGemFields[] = {{"starStageComplete", StarNaming::STAGE_COMPLETE},
                                           {"starUnder3mins", StarNaming::UNDER_3_MIN},
                                           {"starNoDeath", StarNaming::NO_DEATH}};

// Reads one difficulty record into `out` and its reward into `reward`. An absent field leaves both
// as the caller made them; whether a record may be absent is for ParseStage to decide.
void ReadLevel(const engine::DataReader& r, std::string_view field, StageLevelInfo& out, Reward& reward) {
    if (!r.Has(field)) return;
    // A grown error count is the sign that the field could not be opened as an object; reading on
    // would only pile up follow-up errors.
    const std::size_t before = r.Errors().Count();
    const engine::DataReader level = r.Object(field);
    if (r.Errors().Count() != before) return;
    level.OnlyFields({"level", "isUnlocked", "stageSceneName", "reward", "starGems"});
    out.level = level.OptInt("level", out.level, 0);
    out.isUnlocked = level.OptBool("isUnlocked", out.isUnlocked);
    out.stageSceneName = level.String("stageSceneName");
    // Without starGems the stars keep the gem rewards completionData starts with; with it, a star
    // the object leaves out is set to 0.
    if (level.Has("starGems")) {
        const engine::DataReader gems = level.Object("starGems");
        gems.OnlyFields({"starStageComplete", "starUnder3mins", "starNoDeath"});
        for (const StarGemField& f : kStarGemFields)
            out.completionData.Star(f.star).gemReward = gems.OptInt(f.name, 0, 0);
    }
    // Leaving here keeps the item at -1, the mark for no reward.
    if (!level.Has("reward")) return;
    const engine::DataReader rr = level.Object("reward");
    rr.OnlyFields({"item", "amount"});
    reward.item = engine::DataReader::Number(rr.Ref("item", ItemCatalogue::kType));
    reward.amount = rr.Int("amount", 1);
}

// Reads a stage's own fields; most optional ones fall back on the values a new StageInfo has. EASY
// is needed by every stage and HARD by all but the tutorial, while MEDIUM may be absent without an
// error.
StageData ParseStage(engine::DataReader& r) {
    r.OnlyFields({"id", "chapterNumber", "stageNumber", "isEvent", "eventName", "isTutorial",
                  "recommendedType", "autolootTypes", "easyLevel", "mediumLevel", "hardLevel"});
    StageData s;
    StageInfo& info = s.info;
    info.chapterNumber = r.Int("chapterNumber", 0);
    info.stageNumber = r.Int("stageNumber", 0);
    info.isEvent = r.OptBool("isEvent", info.isEvent);
    info.eventName = r.OptString("eventName", info.eventName);
    info.isTutorial = r.OptBool("isTutorial", info.isTutorial);
    info.recommendedType =
        r.OptEnum("recommendedType", WeaknessTriangle::kElementNames, info.recommendedType);
    for (const engine::DataReader& t : r.OptList("autolootTypes")) {
        const std::string name = t.AsString();
        // An unknown name is reported on its own list entry and left out, so the known types
        // around it are still taken.
        const auto type = InventoryItem::kCurrencyTypeNames.Parse(name);
        if (!type)
            t.Error("", "\"" + name + "\" is not a currency type");
        else
            info.autolootTypes.push_back(*type);
    }
    if (!r.Has("easyLevel")) r.Error("easyLevel", "every stage needs its EASY record");
    if (!info.isTutorial && !r.Has("hardLevel"))
        r.Error("hardLevel", "every stage but the tutorial needs its HARD record");
    // Only the first failing number is named: with chapter 0 and stage 0 the error goes to
    // chapterNumber.
    if (!info.isTutorial && (info.chapterNumber < 1 || info.stageNumber < 1))
        r.Error(info.chapterNumber < 1 ? "chapterNumber" : "stageNumber", "a chapter's stages count from 1");
    ReadLevel(r, "easyLevel", info.easyLevel, s.easyReward);
    ReadLevel(r, "mediumLevel", info.mediumLevel, s.mediumReward);
    ReadLevel(r, "hardLevel", info.hardLevel, s.hardReward);
    return s;
}

void LinkStage(StageData& s, engine::DataLinkContext& ctx) {
    // Until the stage scene type is registered a name cannot be looked up, so it passes unchecked.
    // Afterwards a bad name is reported under its level, such as "hardLevel.stageSceneName".
    if (!ctx.registry().IsRegistered(Campaign::kStageSceneType)) return;
    for (auto [field, level] : Campaign::LevelFields(s.info))
        if (!level->stageSceneName.empty() &&
            !ctx.registry().Contains(Campaign::kStageSceneType, level->stageSceneName))
            ctx.Error(std::string(field) + ".stageSceneName",
                      "names the unknown stage scene \"" + level->stageSceneName + "\"");
}

// Keeps the chapter's stages as bare ids, since the stage records are looked up only in
// LinkChapter. Their order matters: position 0 stands for stage 1.
ChapterData ParseChapter(engine::DataReader& r) {
    r.OnlyFields({"id", "chapterNumber", "chapterName", "isEvent", "remoteKey", "remoteDurationKey",
                  "bgImage", "requiredStarsFromPrevStage", "stages"});
    ChapterData c;
    ChapterInfo& info = c.info;
    info.chapterNumber = r.Int("chapterNumber", 1);
    info.chapterName = r.OptString("chapterName", info.chapterName);
    info.isEvent = r.OptBool("isEvent", info.isEvent);
    info.remoteKey = r.OptString("remoteKey");
    info.remoteDurationKey = r.OptString("remoteDurationKey");
    info.bgImage = r.OptRef("bgImage", engine::SpriteRegistry::kType).id;
    info.requiredStarsFromPrevStage =
        r.OptInt("requiredStarsFromPrevStage", info.requiredStarsFromPrevStage, 0);
    if (!info.isEvent && !info.remoteKey.empty())
        r.Error("remoteKey", "only an event chapter has a remote switch");
    for (const engine::DataReader& s : r.List("stages", 1)) c.stages.push_back(s.AsString());
    return c;
}

// A chapter's stages: known, carrying its numbers in list order, of its kind.
void LinkChapter(ChapterData& c, engine::DataLinkContext& ctx) {
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        const std::string field = "stages[" + std::to_string(i) + "]";
        const auto* stage = ctx.registry().Find<StageData>(Campaign::kStageType, c.stages[i]);
        if (!stage) {
            ctx.Error(field, "refers to the unknown stage \"" + c.stages[i] + "\"");
            continue;
        }
        const StageInfo& s = stage->info;
        // The tests form one chain, so an entry gets one error at most. The numbers must follow
        // from the position: the third entry of chapter 2, at i = 2, has to be stage 2-3. This
        // also catches a stage listed twice in one chapter, since its single stageNumber fits only
        // one position.
        if (s.isTutorial)
            ctx.Error(field, "the tutorial stage belongs to no chapter");
        else if (s.isEvent != c.info.isEvent)
            ctx.Error(field, "\"" + c.stages[i] + "\" is " + (s.isEvent ? "" : "not ") + "an event stage");
        else if (s.chapterNumber != c.info.chapterNumber || s.stageNumber != static_cast<int>(i) + 1)
            ctx.Error(field, "\"" + c.stages[i] + "\" is stage " + std::to_string(s.chapterNumber) + "-" +
                                 std::to_string(s.stageNumber) + ", expected " +
                                 std::to_string(c.info.chapterNumber) + "-" + std::to_string(i + 1));
    }
}

ChapterListData ParseChapterList(engine::DataReader& r) {
    r.OnlyFields({"hardModeRequiredStage", "eventRequiredStage"});
    ChapterListData list;
    list.hardModeRequiredStage = r.Ref("hardModeRequiredStage", Campaign::kStageType).id;
    list.eventRequiredStage = r.Ref("eventRequiredStage", Campaign::kStageType).id;
    return list;
}

// Rules over all chapters: story chapters numbered 1.. in list order, event chapters numbered
// apart, each stage in one chapter, every story stage in one, the gates story stages.
void LinkChapterList(ChapterListData& list, engine::DataLinkContext& ctx) {
    // Chapter and stage errors below go to the record at fault, with its own file and id, because
    // the record being linked here is the list; only the gate errors belong to it and use
    // ctx.Error.
    const engine::DataRegistry& registry = ctx.registry();
    std::map<std::string, std::string> chapterOf;  // stage id -> chapter id
    std::set<int> eventNumbers;
    int story = 0;
    for (const std::string& id : registry.Ids(Campaign::kChapterType)) {
        const auto* c = registry.Find<ChapterData>(Campaign::kChapterType, id);
        if (!c) continue;
        const std::string file = registry.FileOf(Campaign::kChapterType, id);
        // The counter moves on for each story chapter, even a misnumbered one, so one slip gives
        // one error: the numbers 1, 5, 3 report only the 5, expected 2. Event chapters leave the
        // counter alone and need only differ from one another.
        if (c->info.isEvent) {
            if (!eventNumbers.insert(c->info.chapterNumber).second)
                ctx.Errors().Add(file, id, "chapterNumber", "another event chapter has this number");
        } else if (c->info.chapterNumber != ++story) {
            ctx.Errors().Add(
                file, id, "chapterNumber",
                "story chapters are numbered 1, 2, ... in list order; expected " + std::to_string(story));
        }
        for (const std::string& stage : c->stages) {
            // emplace keeps the first chapter that listed the stage. A repeat within the same
            // chapter is passed over here because LinkChapter's position check reports it.
            auto [it, added] = chapterOf.emplace(stage, id);
            if (!added && it->second != id)
                ctx.Errors().Add(file, id, "stages",
                                 "\"" + stage + "\" is already in chapter \"" + it->second + "\"");
        }
    }
    // Looks from the other side for story stages that no chapter claimed. It needs chapterOf
    // complete, so it has to follow the chapter loop.
    for (const std::string& id : registry.Ids(Campaign::kStageType)) {
        const auto* s = registry.Find<StageData>(Campaign::kStageType, id);
        if (s && s->info.IsStory() && !chapterOf.count(id))
            ctx.Errors().Add(registry.FileOf(Campaign::kStageType, id), id, "chapterNumber",
                             "no chapter of chapters.json lists this stage");
    }
    for (auto [field, stage] : {std::pair{"hardModeRequiredStage", &list.hardModeRequiredStage},
                                std::pair{"eventRequiredStage", &list.eventRequiredStage}}) {
        // An id that finds no stage is passed over; this check is only about the kind of a stage
        // that exists.
        const auto* s = registry.Find<StageData>(Campaign::kStageType, *stage);
        if (s && !s->info.IsStory()) ctx.Error(field, "\"" + *stage + "\" is not a story stage");
    }
}

}  // namespace

void Campaign::RegisterStages(engine::DataRegistry& registry) {
    registry.RegisterType<StageData>(kStageType, "stages.json", "stages", ParseStage, LinkStage);
}

// chapters.json is registered twice: once for the entries of its chapters list and once for the
// file's own two gate fields. The file's record also carries the link step for the rules across
// all chapters.
void Campaign::RegisterChapters(engine::DataRegistry& registry) {
    registry.RegisterType<ChapterData>(kChapterType, "chapters.json", "chapters", ParseChapter, LinkChapter);
    registry.RegisterFileType<ChapterListData>(kChapterListType, "chapters.json", kChapterListId,
                                               ParseChapterList, LinkChapterList);
}

// The pointers lead into `stage`, so the result must not outlive it. The order easy, medium, hard
// carries over into the order of StageSceneNames.
std::array<Campaign::LevelField, 3> Campaign::LevelFields(const StageInfo& stage) {
    return {{{"easyLevel", &stage.easyLevel},
             {"mediumLevel", &stage.mediumLevel},
             {"hardLevel", &stage.hardLevel}}};
}

// Destroys the stage and chapter objects, so pointers taken from FindStage or Fill are dead
// afterwards. The two gates are such pointers and are set to null along with the rest.
void Campaign::Clear() {
    chapters.clear();
    chapterDesigns.clear();
    stages.clear();
    items_ = nullptr;
    hardModeRequiredStage = eventRequiredStage = nullptr;
}

// The assignment replaces the whole stage, run changes and old reward pairs included, so the
// rewards have to be made after it. A reward whose item the catalogue does not find, or a stage
// made without a catalogue, ends up with null.
void Campaign::MakeRunStage(StageInfo& stage, const StageData& design) const {
    stage = design.info;
    // Rewards are shared pairs the game may change, so each stage gets its own.
    auto reward = [&](StageLevelInfo& level, const StageData::Reward& r) {
        InventoryItem* item = items_ ? items_->Find(r.item) : nullptr;
        level.reward = item ? ItemAmountPair::Make(item, r.amount) : nullptr;
    };
    reward(stage.easyLevel, design.easyReward);
    reward(stage.mediumLevel, design.mediumReward);
    reward(stage.hardLevel, design.hardReward);
}

// Copies what it needs from `registry` but keeps a pointer to `items`, which must live until Clear
// or the next Take, because ResetRunState makes rewards from it again.
void Campaign::Take(const engine::DataRegistry& registry, const ItemCatalogue& items) {
    Clear();
    items_ = &items;
    for (const std::string& id : registry.Ids(kStageType)) {
        const StageData* design = registry.Find<StageData>(kStageType, id);
        if (!design) continue;
        // The StageInfo is held by unique_ptr so that its address stays the same while `stages`
        // grows; chapters and gates point at it.
        StageRecord record{id, std::make_unique<StageInfo>(), *design};
        MakeRunStage(*record.info, record.design);
        stages.push_back(std::move(record));
    }
    for (const std::string& id : registry.Ids(kChapterType)) {
        const ChapterData* design = registry.Find<ChapterData>(kChapterType, id);
        if (!design) continue;
        std::unique_ptr<ChapterInfo> chapter =
            design->info.isEvent ? std::make_unique<EventChapterInfo>() : std::make_unique<ChapterInfo>();
        // Only the ChapterInfo part is assigned; what EventChapterInfo adds keeps its initial
        // values.
        static_cast<ChapterInfo&>(*chapter) = design->info;
        for (const std::string& stage : design->stages)
            if (StageInfo* s = FindStage(stage)) chapter->stages.push_back(s);
        chapters.push_back(std::move(chapter));
        chapterDesigns.push_back(*design);
    }
    // Without this record the gates stay null, as Clear left them.
    if (const auto* list = registry.Find<ChapterListData>(kChapterListType, kChapterListId)) {
        hardModeRequiredStage = FindStage(list->hardModeRequiredStage);
        eventRequiredStage = FindStage(list->eventRequiredStage);
    }
}

void Campaign::ResetRunState() {
    for (StageRecord& record : stages) MakeRunStage(*record.info, record.design);
    for (std::size_t i = 0; i < chapters.size() && i < chapterDesigns.size(); ++i) {
        ChapterInfo& chapter = *chapters[i];
        // The design's ChapterInfo has no stage pointers, so assigning it would empty the list.
        // The list is moved out first and put back after; it is still right because the stages
        // were rebuilt at their old addresses.
        std::vector<StageInfo*> chapterStages = std::move(chapter.stages);
        chapter = chapterDesigns[i].info;
        chapter.stages = std::move(chapterStages);
    }
}

// Searches in record order and returns null for an unknown id, which Take relies on to leave such
// a stage out of its chapter.
StageInfo* Campaign::FindStage(const std::string& id) const {
    for (const auto& rec : stages)
        if (rec.id == id) return rec.info.get();
    return nullptr;
}

std::vector<std::string> Campaign::StageSceneNames() const {
    std::vector<std::string> names;
    // The set only answers whether a name was met before; the vector keeps the order. Levels
    // naming a, a and b give a, b.
    std::set<std::string> seen;
    for (const auto& rec : stages)
        for (auto [field, level] : LevelFields(*rec.info))
            if (!level->stageSceneName.empty() && seen.insert(level->stageSceneName).second)
                names.push_back(level->stageSceneName);
    return names;
}

// Hands out borrowed pointers, so the manager must be filled again after a Take. The list of
// available event chapters is emptied and not refilled here.
void Campaign::Fill(ChapterManager& manager) const {
    manager.storyChapters.clear();
    manager._eventChapters.clear();
    manager.availableEventChapters.clear();
    for (const auto& chapter : chapters)
        (chapter->isEvent ? manager._eventChapters : manager.storyChapters).push_back(chapter.get());
    manager.hardModeRequiredStage = hardModeRequiredStage;
    manager.eventRequiredStage = eventRequiredStage;
}
