/*
 * Turns the attack event into a projectile: DoAttack copies the shot template at the shooter's
 * position and gives the copy its facing and its owner.
 */
#include "enemies/kinds/RangedEnemyAction.h"

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

void RangedEnemyAction::DoAttack(const AttackHitValues* /*attackHitValues*/) {
    Character* self = character();
    if (!self) return;
    // A name that is set but not registered counts as no template: the attack logs a warning and
    // ends without a shot.
    if (!horizontalProjectile || !engine::Templates::Has(horizontalProjectile.name)) {
        engine::Log::Warning("RangedEnemyAction: " + name() + " has no shot template \"" +
                             horizontalProjectile.name + "\"; it fires nothing");
        return;
    }
    engine::Transform* parent = BattleState::ActiveSection();
    engine::GameObject* shot = engine::Object::Instantiate(horizontalProjectile, transform()->position(),
                                                           engine::Quaternion::identity(), parent);
    auto* projectile = shot ? shot->GetComponent<HorizontalProjectile>() : nullptr;
    if (!projectile) return;
    // Facing is taken once, at firing; a shooter that turns later does not change it.
    projectile->isFlipped = self->isFlipped;
    projectile->sourceCharacter = self;
    projectile->RecordFiredDamage();
}
