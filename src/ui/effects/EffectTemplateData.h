#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}

// A spawned effect as design data (data/effects.json, type "effect", section "effects"):
//
//   { "id": "dust_land", "sprite": "white_square", "color": "#c8b89080", "scale": [0.8, 0.3],
//     "offset": [0, -0.1, 0], "ignoreFacing": false, "flipsOnFacing": true, "minQualityLevel": 2,
//     "isParentedToOrigin": false, "lifetime": 0.4, "radius": 1.5 }
//
// sprite is required; colour (white), scale ([1, 1]), offset (zero), the three flags (false),
// minQualityLevel (2, 0..9) are optional; lifetime (seconds, > 0) is how long it shows before it
// ends itself. With radius (> 0) the effect lands anywhere inside that circle instead of at offset.
struct EffectTemplateData {
    static constexpr const char* kType = "effect";

    std::string id;
    std::string spriteId;
    const engine::Sprite* sprite = nullptr;  // resolved when the data links
    engine::Color color = engine::Color::white();
    engine::Vector2 scale{1, 1};
    engine::Vector3 offset;
    bool ignoreFacing = false;
    bool flipsOnFacing = false;
    int minQualityLevel = 2;
    bool isParentedToOrigin = false;
    float lifetime = 0.5f;
    float radius = 0.0f;  // > 0: a random-offset effect
    // Its clip: `lifetime` long, ending in the DestroyObject event. Shared so records stay copyable.
    std::shared_ptr<engine::AnimationClip> lifeClip;

    static const EffectTemplateData* Find(std::string_view id, const engine::DataRegistry& data);
};

// A pool of pre-made copies of one effect (section "factories"):
//
//   { "id": "dust_pool", "effect": "dust_land", "preMade": 6, "forceReuse": true }
//
// preMade 1..64 (required), forceReuse false by default.
struct EffectFactoryData {
    static constexpr const char* kType = "effectFactory";

    std::string id;
    std::string effectId;
    int preMade = 1;
    bool forceReuse = false;

    static const EffectFactoryData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);  // both record types
};
