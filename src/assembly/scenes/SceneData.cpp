#include "assembly/scenes/SceneData.h"

#include <climits>
#include <set>

#include "core/save/DataFieldReader.h"

namespace {

void ReadLevel(const nlohmann::json& record, const char* field, const std::string& file,
               const std::string& stageName, const ItemCatalogue& items, StageLevelInfo& out,
               std::vector<std::string>& errors) {
    if (!record.is_object() || !record.contains(field)) return;
    DataFieldReader r(record[field], file, stageName + "." + field, errors);
    if (!record[field].is_object()) return;
    r.OnlyFields({"level", "isUnlocked", "stageSceneName", "reward"});
    r.Int("level", out.level, 0, INT_MAX);
    r.Bool("isUnlocked", out.isUnlocked);
    r.String("stageSceneName", out.stageSceneName, true, false);
    if (!r.Has("reward")) return;
    const auto& rewardJson = record[field]["reward"];
    DataFieldReader rr(rewardJson, file, stageName + "." + field + ".reward", errors);
    if (!rewardJson.is_object()) return;
    rr.OnlyFields({"item", "amount"});
    int itemId = -1, amount = 0;
    rr.Int("item", itemId, 0, INT_MAX, true);
    rr.Int("amount", amount, 1, INT_MAX, true);
    if (itemId < 0) return;
    InventoryItem* item = items.Find(itemId);
    if (!item) {
        rr.Error("item", "no item has id " + std::to_string(itemId) + " in data/items.json");
        return;
    }
    out.reward = ItemAmountPair::Make(item, amount);
}

std::string RecordName(const nlohmann::json& list, std::size_t i, const char* section, const char* idField) {
    std::string name = std::string(section) + "[" + std::to_string(i) + "]";
    const auto& r = list[i];
    if (r.is_object() && r.contains(idField))
        name += " " + (r[idField].is_string() ? r[idField].get<std::string>() : r[idField].dump());
    return name;
}

}  // namespace

SceneData& SceneData::Main() {
    static SceneData data;
    return data;
}

void SceneData::Clear() {
    items = ItemCatalogue();
    stages.clear();
    klonders.clear();
    ftuxStage = firstLevelStage = nullptr;
    startingKlonder = nullptr;
    errors_.clear();
    loaded_ = false;
}

bool SceneData::Load(const std::string& dataDir) {
    Clear();
    bool ok = items.LoadFile(dataDir + "/items.json");
    for (const auto& e : items.Errors()) errors_.push_back(e);

    std::vector<std::string> fileErrors;
    auto stagesJson = DataFieldReader::ReadFile(dataDir + "/stages.json", fileErrors);
    if (stagesJson) ok = LoadStagesJson(*stagesJson, "data/stages.json") && ok;
    auto klondersJson = DataFieldReader::ReadFile(dataDir + "/klonders.json", fileErrors);
    if (klondersJson) ok = LoadKlondersJson(*klondersJson, "data/klonders.json") && ok;
    if (!fileErrors.empty()) {
        DataFieldReader::Report(fileErrors);
        errors_.insert(errors_.end(), fileErrors.begin(), fileErrors.end());
        ok = false;
    }
    loaded_ = ok;
    return ok;
}

bool SceneData::LoadStagesJson(const nlohmann::json& root, const std::string& file) {
    std::vector<std::string> errors;
    std::vector<StageRecord> loaded;
    DataFieldReader top(root, file, "stages file", errors);
    top.OnlyFields({"_about", "ftuxStage", "firstLevelStage", "stages"});
    std::string ftuxId, firstId;
    top.String("ftuxStage", ftuxId, true, false);
    top.String("firstLevelStage", firstId, true, false);
    const nlohmann::json* list = root.is_object() && root.contains("stages") ? &root["stages"] : nullptr;
    if (!list || !list->is_array()) top.Error("stages", "expected an array of stage records");

    std::set<std::string> ids;
    for (std::size_t i = 0; list && list->is_array() && i < list->size(); ++i) {
        const auto& record = (*list)[i];
        std::string name = RecordName(*list, i, "stages", "id");
        DataFieldReader r(record, file, name, errors);
        if (!record.is_object()) continue;
        r.OnlyFields({"id", "chapterNumber", "stageNumber", "isEvent", "eventName", "isTutorial", "easyLevel",
                      "mediumLevel", "hardLevel"});
        StageRecord rec;
        rec.info = std::make_unique<StageInfo>();
        StageInfo& s = *rec.info;
        r.String("id", rec.id, true, false);
        r.Int("chapterNumber", s.chapterNumber, 0, INT_MAX, true);
        r.Int("stageNumber", s.stageNumber, 0, INT_MAX, true);
        r.Bool("isEvent", s.isEvent);
        r.String("eventName", s.eventName);
        r.Bool("isTutorial", s.isTutorial);
        if (!r.Has("easyLevel")) r.Error("easyLevel", "every stage needs its EASY record");
        ReadLevel(record, "easyLevel", file, name, items, s.easyLevel, errors);
        ReadLevel(record, "mediumLevel", file, name, items, s.mediumLevel, errors);
        ReadLevel(record, "hardLevel", file, name, items, s.hardLevel, errors);
        if (!rec.id.empty() && !ids.insert(rec.id).second)
            r.Error("id", "\"" + rec.id + "\" is already used");
        loaded.push_back(std::move(rec));
    }

    auto find = [&](const std::string& id) -> StageInfo* {
        for (auto& rec : loaded)
            if (rec.id == id) return rec.info.get();
        return nullptr;
    };
    StageInfo* ftux = ftuxId.empty() ? nullptr : find(ftuxId);
    StageInfo* first = firstId.empty() ? nullptr : find(firstId);
    if (!ftuxId.empty() && !ftux) top.Error("ftuxStage", "no stage has id \"" + ftuxId + "\"");
    if (ftux && !ftux->isTutorial) top.Error("ftuxStage", "\"" + ftuxId + "\" is not marked isTutorial");
    if (!firstId.empty() && !first) top.Error("firstLevelStage", "no stage has id \"" + firstId + "\"");

    errors_.insert(errors_.end(), errors.begin(), errors.end());
    if (!DataFieldReader::Report(errors)) return false;
    stages = std::move(loaded);
    ftuxStage = ftux;
    firstLevelStage = first;
    return true;
}

bool SceneData::LoadKlondersJson(const nlohmann::json& root, const std::string& file) {
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<CharacterSelectData>> loaded;
    DataFieldReader top(root, file, "klonders file", errors);
    top.OnlyFields({"_about", "startingKlonder", "klonders"});
    int startingId = -1;
    top.Int("startingKlonder", startingId, 0, INT_MAX, true);
    const nlohmann::json* list = root.is_object() && root.contains("klonders") ? &root["klonders"] : nullptr;
    if (!list || !list->is_array()) top.Error("klonders", "expected an array of klonder records");

    std::set<int> ids;
    for (std::size_t i = 0; list && list->is_array() && i < list->size(); ++i) {
        const auto& record = (*list)[i];
        DataFieldReader r(record, file, RecordName(*list, i, "klonders", "characterName"), errors);
        if (!record.is_object()) continue;
        r.OnlyFields({"id", "characterName", "largePortrait", "tansan", "orb", "startingLevel",
                      "startingLevelCap", "alwaysUnlocked"});
        auto k = std::make_unique<CharacterSelectData>();
        r.Int("id", k->data.id, 0, INT_MAX, true);
        r.String("characterName", k->data.characterName, true, false);
        r.String("largePortrait", k->largePortrait);
        r.Int("startingLevel", k->startingLevel, 1, INT_MAX);
        r.Int("startingLevelCap", k->startingLevelCap, 1, INT_MAX);
        r.Bool("alwaysUnlocked", k->alwaysUnlocked);
        auto item = [&](const char* field, InventoryItem::CurrencyType type, InventoryItem*& out) {
            int id = -1;
            r.Int(field, id, 0, INT_MAX);
            if (id < 0) return;
            out = items.Find(id);
            if (!out)
                r.Error(field, "no item has id " + std::to_string(id) + " in data/items.json");
            else if (out->currencyType != type)
                r.Error(field, "item " + std::to_string(id) + " has the wrong currency type");
        };
        item("tansan", InventoryItem::CurrencyType::TANSAN, k->tansan);
        item("orb", InventoryItem::CurrencyType::ORB, k->orb);
        if (k->startingLevel > k->startingLevelCap) r.Error("startingLevel", "is above startingLevelCap");
        k->data.currentLevel = k->startingLevel;
        k->data.currentLevelCap = k->startingLevelCap;
        if (record.contains("id") && !ids.insert(k->data.id).second)
            r.Error("id", "id " + std::to_string(k->data.id) + " is already used");
        loaded.push_back(std::move(k));
    }

    CharacterSelectData* starting = nullptr;
    for (auto& k : loaded)
        if (k->data.id == startingId) starting = k.get();
    if (startingId >= 0 && !starting)
        top.Error("startingKlonder", "no klonder has id " + std::to_string(startingId));

    errors_.insert(errors_.end(), errors.begin(), errors.end());
    if (!DataFieldReader::Report(errors)) return false;
    klonders = std::move(loaded);
    startingKlonder = starting;
    return true;
}

StageInfo* SceneData::FindStage(const std::string& id) const {
    for (const auto& rec : stages)
        if (rec.id == id) return rec.info.get();
    return nullptr;
}

CharacterSelectData* SceneData::FindKlonder(int id) const {
    for (const auto& k : klonders)
        if (k->data.id == id) return k.get();
    return nullptr;
}

std::vector<std::string> SceneData::StageSceneNames() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& rec : stages)
        for (const StageLevelInfo* level :
             {&rec.info->easyLevel, &rec.info->mediumLevel, &rec.info->hardLevel})
            if (!level->stageSceneName.empty() && seen.insert(level->stageSceneName).second)
                names.push_back(level->stageSceneName);
    return names;
}
