/*
 * Teaches the data registry to load flairs and finds them again by id. Register files
 * ParseContainer under kType and Find asks for the same kType, so registration has to come before
 * a lookup.
 */
#include "combat/feedback/GameFlairValuesContainer.h"

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

GameFlairValuesContainer ParseContainer(engine::DataReader& r) {
    // Order follows BlendMode, because the index is cast to it: OVERRIDE 0, ADDITIVE 1.
    static const std::vector<std::string_view> kBlendModes = {"OVERRIDE", "ADDITIVE"};
    GameFlairValuesContainer c;
    c.id = r.RecordId();
    c.blendMode = static_cast<GameFlairValuesContainer::BlendMode>(r.Enum("blendMode", kBlendModes));
    for (engine::DataReader& group : r.List("linkedFlairs", 1)) {
        CombinedFlair combined;
        for (engine::DataReader& flair : group.List("gameFlairs"))
            combined.gameFlairs.push_back(GameFlairValues::Parse(flair));
        // A group without flairs is still added; FlairRoutine skips it when playing.
        c.linkedFlairs.push_back(std::move(combined));
    }
    return c;
}

}  // namespace

const GameFlairValuesContainer* GameFlairValuesContainer::Find(std::string_view id,
                                                               const engine::DataRegistry& data) {
    return data.Find<GameFlairValuesContainer>(kType, id);
}

void GameFlairValuesContainer::Register(engine::DataRegistry& data) {
    data.RegisterType<GameFlairValuesContainer>(kType, "combat/flair.json", "flairs", &ParseContainer);
}
