#pragma once
// The shipped design data with one record changed, loaded into a fresh registry of the game's
// types: what a test of a load-time refusal starts from.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataRegistry.h"
#include "stage/ArenaScene.h"
#include "support/DesignDataFiles.h"

// `patch` is merged into the record `id` of the section `section` of `file`.
inline engine::DataErrors LoadPatchedDesignData(const std::string& file, const std::string& section,
                                                const std::string& id, const std::string& patch) {
    auto files = DesignDataFiles();
    nlohmann::json doc = nlohmann::json::parse(files[file]);
    for (nlohmann::json& record : doc[section])
        if (record["id"] == id) record.merge_patch(nlohmann::json::parse(patch));
    files[file] = doc.dump();
    engine::DataRegistry data;
    ArenaScene::RegisterTypes(data);
    return data.LoadFromTexts(files);
}
