#pragma once
#include <string>

namespace engine {
class DataReader;
class DataRegistry;
}  // namespace engine

// A movement asset for rolls, dashes and knock-up drifts. Design data: type
// "continuousMovement", data/combat/movements.json, section "movements":
//
//   { "movements": [ { "id": "dodge_roll", "speed": 10, "hasOwnRotation": false,
//                      "rotation": 0, "isTowardFacingDirection": true, "acceleration": 0 } ] }
//
// Records in the registry are read-only; a fighter that rewrites a value (the roll's speed)
// holds its own copy.
class ContinuousMovementData {
public:
    static constexpr const char* kType = "continuousMovement";

    std::string id;
    float speed = 1.0f;
    bool hasOwnRotation = true;
    float rotation = 0.0f;                // degrees, 0 = right, counter-clockwise
    bool isTowardFacingDirection = true;  // mirrored when the fighter faces left
    float acceleration = 0.0f;            // speed added per second

    float GetRotation() const { return rotation; }
    void SetRotation(float newRot) { rotation = newRot; }

    static ContinuousMovementData Parse(engine::DataReader& r);
    static void Register(engine::DataRegistry& data);
    // Null, with a warning, for an unknown id. The one-argument form reads DataRegistry::Main().
    static const ContinuousMovementData* Find(const std::string& id, const engine::DataRegistry& data);
    static const ContinuousMovementData* Find(const std::string& id);
};
