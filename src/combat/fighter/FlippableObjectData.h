#pragma once
#include <string>

#include "engine/core/Templates.h"

namespace engine {
class DataReader;
class DataRegistry;
}  // namespace engine

// An object an animation event spawns beside a fighter. Design data: type "flippableObject",
// data/combat/movements.json, section "flippableObjects":
//   { "id": "dust_puff", "facingOffset": 0.3, "heightOffset": 0, "flipsWithCharacter": true,
//     "object": "fx_dust" }
class FlippableObjectData {
public:
    static constexpr const char* kType = "flippableObject";

    std::string id;
    float facingOffset = 0.0f;  // mirrored with the facing
    float heightOffset = 0.0f;
    bool flipsWithCharacter = false;
    engine::Template Object;  // the template to spawn

    static FlippableObjectData Parse(engine::DataReader& r);
    static void Register(engine::DataRegistry& data);
};
