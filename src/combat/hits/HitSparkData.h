#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class OnHitEffect;

// A hit-spark kind as design data (data/combat/hit_sparks.json, type "hitSpark", section
// "hitSparks"):
//
//   { "id": "spark_normal", "sprite": "hit_spark", "color": "#fff0c0", "scale": [1, 1],
//     "randomColor": true, "colors": ["#ffffff", "#ffe080"], "flipsX": true, "flipsY": false,
//     "lifetime": 0.25 }
//
// sprite is required; a random colour needs at least one entry in colors. lifetime (seconds) is
// the length of the spark's animation, which ends in DestroyObject.
struct HitSparkData {
    static constexpr const char* kType = "hitSpark";

    std::string id;
    std::string spriteId;
    const engine::Sprite* sprite = nullptr;  // resolved when the data links
    engine::Color color = engine::Color::white();
    engine::Vector2 scale{1, 1};
    bool randomColor = false;
    std::vector<engine::Color> colors;
    bool flipsX = false;
    bool flipsY = false;
    float lifetime = 0.25f;
    // One state playing the life clip; shared so records stay copyable.
    std::shared_ptr<engine::AnimationClip> lifeClip;
    std::shared_ptr<engine::AnimatorController> controller;

    static const HitSparkData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);

    // A spark template built from the record: off, sprite, animator and OnHitEffect.
    OnHitEffect* Build() const;
};
