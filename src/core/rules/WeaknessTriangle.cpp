#include "core/rules/WeaknessTriangle.h"

#include "core/settings/GlobalSettings.h"

bool WeaknessTriangle::IsValid(Element element) {
    return element == Element::ROCK || element == Element::PAPER || element == Element::SCISSORS;
}

bool WeaknessTriangle::Beats(Element attacker, Element target) {
    return (attacker == Element::PAPER && target == Element::ROCK) ||
           (attacker == Element::SCISSORS && target == Element::PAPER) ||
           (attacker == Element::ROCK && target == Element::SCISSORS);
}

float WeaknessTriangle::GetElementEffectiveness(Element attacker, Element target) {
    if (attacker == target) return 1.0f;
    float w = GlobalSettings::weaknessEffectivenessValue();
    return Beats(attacker, target) ? 1.0f + w : 1.0f - w;
}

WeaknessTriangle::Element WeaknessTriangle::GetElementWeakness(Element element) {
    switch (element) {
        case Element::ROCK:
            return Element::PAPER;
        case Element::PAPER:
            return Element::SCISSORS;
        case Element::SCISSORS:
            return Element::ROCK;
    }
    return element;
}

std::string WeaknessTriangle::ElementName(Element element) {
    return std::string(kElementNames.Name(element));
}

bool WeaknessTriangle::TryParseElement(const std::string& name, Element& out) {
    const auto element = kElementNames.Parse(name);
    if (element) out = *element;
    return element.has_value();
}

namespace {

template <typename T>
T Pick(WeaknessTriangle::Element element, T power, T speed, T tech, T none) {
    switch (element) {
        case WeaknessTriangle::Element::ROCK:
            return power;
        case WeaknessTriangle::Element::PAPER:
            return speed;
        case WeaknessTriangle::Element::SCISSORS:
            return tech;
    }
    return none;
}

}  // namespace

const engine::Sprite* WeaknessTriangle::GetIcon(Element element) {
    auto* t = Current();
    if (!t) return nullptr;
    return Pick<const engine::Sprite*>(element, t->powerIcon, t->speedIcon, t->techIcon, nullptr);
}

const engine::Sprite* WeaknessTriangle::GetBorder(Element element) {
    auto* t = Current();
    if (!t) return nullptr;
    return Pick<const engine::Sprite*>(element, t->powerBorder, t->speedBorder, t->techBorder, nullptr);
}

const engine::Sprite* WeaknessTriangle::GetProfileBG(Element element) {
    auto* t = Current();
    if (!t) return nullptr;
    return Pick<const engine::Sprite*>(element, t->powerProfileBg, t->speedProfileBg, t->techProfileBg,
                                       nullptr);
}

engine::Color WeaknessTriangle::ElementToColor(Element element) {
    auto* t = Current();
    if (!t) return engine::Color::clear();
    return Pick(element, t->powerColor, t->speedColor, t->techColor, engine::Color::clear());
}

engine::FirstInstance<WeaknessTriangle> WeaknessTriangle::instance;

void WeaknessTriangle::Awake() {
    instance.Keep(this);
}
