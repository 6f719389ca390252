#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}

// The triangle's look, from data/elements.json (type "weaknessTriangle", one record "triangle"):
//   { "power": { "icon": <sprite>, "border": <sprite>, "profileBg": <sprite>, "color": "#rrggbb" },
//     "speed": { ... }, "tech": { ... } }
// Every sprite must exist in data/sprites.json.
struct WeaknessTriangleLooks {
    struct Look {
        std::string icon, border, profileBg;  // sprite ids
        engine::Color color = engine::Color::clear();
    };
    Look power, speed, tech;
};

// The element triangle: PAPER beats ROCK, SCISSORS beats PAPER, ROCK beats SCISSORS.
// The rules are static and need no instance; the sprites and colours come from the kept
// instance (a persistent component of the first scene: first instance wins).
class WeaknessTriangle : public engine::Component {
public:
    static engine::FirstInstance<WeaknessTriangle> instance;

    // Presentation names: ROCK is power, PAPER speed, SCISSORS tech.
    enum class Element : int { ROCK = 0, PAPER = 1, SCISSORS = 2 };
    static constexpr auto kElementNames = engine::MakeEnumNames<Element>("ROCK", "PAPER", "SCISSORS");

    // Damage factor of an attacker against a target: 1 for the same element, 1 + w when the
    // attacker beats the target, 1 - w otherwise (w = GlobalSettings::weaknessEffectivenessValue()).
    static float GetElementEffectiveness(Element attacker, Element target);
    // The element that beats the given one (ROCK -> PAPER, PAPER -> SCISSORS, SCISSORS -> ROCK).
    // A value outside the three comes back unchanged.
    static Element GetElementWeakness(Element element);
    static bool Beats(Element attacker, Element target);
    static bool IsValid(Element element);

    // "ROCK", "PAPER", "SCISSORS"; "" for a value outside the three.
    static std::string ElementName(Element element);
    // Parses the names above; false for anything else.
    static bool TryParseElement(const std::string& name, Element& out);

    // Sprites of the kept instance; nullptr for a value outside the three or without an instance.
    static const engine::Sprite* GetIcon(Element element);
    static const engine::Sprite* GetBorder(Element element);
    static const engine::Sprite* GetProfileBG(Element element);
    // (0, 0, 0, 0) for a value outside the three or without an instance.
    static engine::Color ElementToColor(Element element);

    // Set with the scene.
    const engine::Sprite* powerIcon = nullptr;
    const engine::Sprite* speedIcon = nullptr;
    const engine::Sprite* techIcon = nullptr;
    const engine::Sprite* powerBorder = nullptr;
    const engine::Sprite* speedBorder = nullptr;
    const engine::Sprite* techBorder = nullptr;
    const engine::Sprite* powerProfileBg = nullptr;
    const engine::Sprite* speedProfileBg = nullptr;
    const engine::Sprite* techProfileBg = nullptr;
    engine::Color powerColor = engine::Color::clear();
    engine::Color speedColor = engine::Color::clear();
    engine::Color techColor = engine::Color::clear();

    static WeaknessTriangle* Current() { return instance.get(); }

    static constexpr const char* kType = "weaknessTriangle";
    static constexpr const char* kRecordId = "triangle";
    static void Register(engine::DataRegistry& registry);
    // Sets the sprites and colours from the registry's record; false, with a warning, when it has
    // none (the look-ups then give none and clear).
    bool TakeLooks(const engine::DataRegistry& registry);

    void Awake() override;
};
