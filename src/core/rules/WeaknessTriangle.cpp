/*
 * Decides which of three elements beats which, and supplies the sprites and colours that go with
 * them. The rules are pure functions of the element values, apart from the strength of the bonus,
 * which is read from the global settings at each call. The looks take a longer path: Register ties
 * the parser to the data file, TakeLooks copies the parsed record into an instance and resolves
 * its sprite ids, and the static look-ups read that instance through Current().
 */
#include "core/rules/WeaknessTriangle.h"

#include "core/settings/GlobalSettings.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"

// The enum is backed by int, so a cast from a stored number can hold a value outside the three.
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
    // Of two different elements exactly one beats the other, so "does not beat" means "is beaten".
    // With w = 0.25 the factors are 1.25 and 0.75.
    return Beats(attacker, target) ? 1.0f + w : 1.0f - w;
}

// Has to agree with Beats: for each of the three, the element returned here beats the one passed
// in.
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
    // On failure out keeps the value the caller gave it.
    if (element) out = *element;
    return element.has_value();
}

namespace {

// Holds the one mapping from element to look for icons, borders, backgrounds and colours, so the
// arguments must come in the order power, speed, tech.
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
    // The type is spelled out because nullptr has a type of its own and deduction of T would
    // conflict.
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

namespace {

WeaknessTriangleLooks::Look ReadLook(const engine::DataReader& triangle, std::string_view key) {
    const engine::DataReader r = triangle.Object(key);
    r.OnlyFields({"icon", "border", "profileBg", "color"});
    WeaknessTriangleLooks::Look look;
    // Sprites stay as ids at this stage; TakeLooks turns them into pointers.
    look.icon = r.Ref("icon", engine::SpriteRegistry::kType).id;
    look.border = r.Ref("border", engine::SpriteRegistry::kType).id;
    look.profileBg = r.Ref("profileBg", engine::SpriteRegistry::kType).id;
    look.color = r.ColorField("color");
    return look;
}

WeaknessTriangleLooks ParseLooks(engine::DataReader& r) {
    r.OnlyFields({"power", "speed", "tech"});
    // Filled by position, so this order must follow the member order of WeaknessTriangleLooks.
    return {ReadLook(r, "power"), ReadLook(r, "speed"), ReadLook(r, "tech")};
}

}  // namespace

void WeaknessTriangle::Register(engine::DataRegistry& registry) {
    // TakeLooks searches with the same type and record id, so both places must use the same
    // constants.
    registry.RegisterFileType<WeaknessTriangleLooks>(kType, "elements.json", kRecordId, ParseLooks);
}

bool WeaknessTriangle::TakeLooks(const engine::DataRegistry& registry) {
    const auto* looks = registry.Find<WeaknessTriangleLooks>(kType, kRecordId);
    if (!looks) {
        engine::Log::Warning("WeaknessTriangle: the design data holds no element looks; no icons or colours");
        return false;
    }
    // The targets are references to the pointers, so one lambda can fill the members of each
    // element. The pointers are looked up once, here; later changes in the sprite registry show
    // only after another call.
    auto take = [](const WeaknessTriangleLooks::Look& look, const engine::Sprite*& icon,
                   const engine::Sprite*& border, const engine::Sprite*& profileBg, engine::Color& color) {
        icon = engine::SpriteRegistry::Find(look.icon);
        border = engine::SpriteRegistry::Find(look.border);
        profileBg = engine::SpriteRegistry::Find(look.profileBg);
        color = look.color;
    };
    take(looks->power, powerIcon, powerBorder, powerProfileBg, powerColor);
    take(looks->speed, speedIcon, speedBorder, speedProfileBg, speedColor);
    take(looks->tech, techIcon, techBorder, techProfileBg, techColor);
    return true;
}
