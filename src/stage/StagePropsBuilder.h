#pragma once
#include <map>
#include <string>

#include "stage/StageSceneData.h"

namespace engine {
class Transform;
}

class Item;

// Makes a stage scene's props from its record: the pick-up templates (hidden, under one holder),
// then each section's spikes, boxes, items, obstacles, obstacle removers, item spawner and the
// boxes' drop placer, under the section's object.
class StagePropsBuilder {
public:
    explicit StagePropsBuilder(const StageSceneData& data);

    void BuildSection(const StageSceneData::Section& section, engine::Transform* root);
    // The hidden template of that item; none for an unknown id.
    const Item* Template(const std::string& itemId) const;

    // An item object as a template or placed one: its collider, look, item part and flight.
    static Item* BuildItem(const StageSceneData::ItemKind& kind, engine::Transform* parent);

private:
    std::map<std::string, const Item*> templates_;
};
