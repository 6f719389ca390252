#include "player/heroes/GenBantayHitBox.h"

#include <algorithm>
#include <string>

#include "combat/fighter/Character.h"
#include "combat/vitals/Vital.h"
#include "core/rules/WeaknessTriangle.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "player/heroes/GenBantayAction.h"

HitBox::HitResult GenBantayHitBox::ReceiveDamage(const HitProperties& hitProperties) {
    Character* self = character.get();
    auto* action = self ? dynamic_cast<GenBantayAction*>(self->action.get()) : nullptr;
    if (!action || !action->isOnBurst || !self->hpVital) return HitBox::ReceiveDamage(hitProperties);
    const int hp = self->hpVital->currentInt();
    if (hp <= 1 && action->fragmentArmorCount >= 1) {
        // The armour lands at least 1 point of any hit, which would take the last one: at 1 HP
        // the hit only shows, the fighter reacting as to any other.
        if (!self->CanBeHit(hitProperties.hitsAirborne)) return {};
        action->OnBeingHit(hitProperties.sourceTransform.get(), hitProperties.onHitEffect);
        HitResult held;
        held.isHit = true;
        return held;
    }
    int limit = hp <= 1 ? 0 : hp - 1;
    // The element's bonus is applied after this limit: keep the landed damage within it too.
    if (const Character* source = hitProperties.sourceCharacter.get()) {
        const float factor = WeaknessTriangle::GetElementEffectiveness(source->element, self->element);
        if (factor > 1.0f) limit = static_cast<int>(static_cast<float>(limit) / factor);
    }
    HitProperties limited = hitProperties;
    limited.damage.damage = std::clamp(limited.damage.damage, 0, limit);
    limited.damage.airborneDamage = std::clamp(limited.damage.airborneDamage, 0, limit);
    if (limited.damage.damage < hitProperties.damage.damage)
        engine::Log::Info(gameObject()->name() + ": the rage holds a hit of " +
                          std::to_string(hitProperties.damage.damage) + " to " +
                          std::to_string(limited.damage.damage) + " (" + std::to_string(hp) + " HP)");
    return HitBox::ReceiveDamage(limited);
}
