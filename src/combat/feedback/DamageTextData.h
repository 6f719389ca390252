#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class DamageText;

// A damage-number template as design data (data/combat/damage_text.json, type "damageText",
// section "damageTexts"):
//
//   { "id": "damage_normal", "type": "NORMAL", "color": "#ffffff",
//     "colors": { "NORMAL": "#ffffff", "EFFECTIVE": "#ffb030", "WEAK": "#9aa4b0", "PLAYER": "#ff5050",
//                 "HP_HEAL": "#50ff70" },
//     "positionRandom": [0.3, 0.2], "characterSize": 0.08, "fontSize": 48, "lifetime": 0.8, "rise": 0.6 }
//
// type names the DamageTextType the template stands for (one template per type at most; NORMAL
// and CRITICAL are required). colors lists the text colour per type; a type left out keeps the
// template's own colour. lifetime (seconds) ends the number; it floats up by rise meanwhile.
struct DamageTextData {
    static constexpr const char* kType = "damageText";
    static constexpr int kTypeCount = 6;
    // DamageTextType by number: NORMAL 0, EFFECTIVE 1, WEAK 2, CRITICAL 3, PLAYER 4, HP_HEAL 5.
    static const std::vector<std::string_view>& TypeNames();

    std::string id;
    int textType = 0;
    engine::Color color = engine::Color::white();
    std::vector<engine::Color> colors;  // kTypeCount entries, by type
    engine::Vector2 positionRandom{0.3f, 0.2f};
    float characterSize = 0.08f;
    int fontSize = 48;
    float lifetime = 0.8f;
    float rise = 0.6f;
    std::shared_ptr<engine::AnimationClip> lifeClip;  // floats up, ends in DestroyObject

    static const DamageTextData* Find(std::string_view id, const engine::DataRegistry& data);
    // The template of a type; none when the data has none.
    static const DamageTextData* ForType(int textType, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);

    // A number built from the record: off, text mesh and its life clip.
    DamageText* Build() const;
};
