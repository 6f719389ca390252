/*
 * Turns fighter records into complete game objects. Assemble puts the shared components on a body
 * and its visual child, applies the record and has LinkFighterParts connect them; the enemy,
 * klonder and summon builders choose the concrete classes as template arguments, then add their
 * controllers and special fields. The parts travel between these steps in a FighterParts, whose
 * pointers have base types, so each later step casts back to the class chosen earlier. Find is the
 * checked way from an id to a record of the wanted kind, and RegisterSummonTemplates wraps two of
 * the builders as templates.
 */
#include "stage/FighterBuilder.h"

#include "combat/animation/AnimationController.h"
#include "combat/animation/Paperdoll.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/HitBox.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/props/Item.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/vitals/PlayerEnergyVital.h"
#include "combat/vitals/PlayerHpVital.h"
#include "combat/vitals/PlayerStaminaVital.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyBoundsController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/EnemyMovement.h"
#include "enemies/boss/BossData.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "enemies/kinds/ChargeDirectionArrow.h"
#include "enemies/kinds/ChargingEnemyAction.h"
#include "enemies/kinds/ChargingEnemyMovement.h"
#include "enemies/kinds/ComboEnemyAction.h"
#include "enemies/kinds/FlyingEnemyAction.h"
#include "enemies/kinds/Grenade.h"
#include "enemies/kinds/GrenadeAction.h"
#include "enemies/kinds/HazzardProximity.h"
#include "enemies/kinds/RangedEnemyAction.h"
#include "enemies/kinds/RobotAction.h"
#include "enemies/kinds/ShieldedAction.h"
#include "enemies/kinds/SigaAction.h"
#include "enemies/kinds/TankyAction.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "player/AutoAimController.h"
#include "player/ChargeController.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerFighterData.h"
#include "player/PlayerMovement.h"
#include "player/StaminaNotifier.h"
#include "player/heroes/GenBantayAction.h"
#include "player/heroes/GenBantayAnimationController.h"
#include "player/heroes/GenBantayHitBox.h"
#include "player/heroes/GenBantayMovement.h"
#include "player/heroes/GirlyAction.h"
#include "player/heroes/GirlyAnimationController.h"
#include "player/input/NewPlayerController.h"
#include "player/summons/CharacterController.h"
#include "player/summons/SummonAction.h"
#include "player/summons/SummonMovement.h"
#include "player/team/PlayerPackage.h"
#include "stage/DirectionArrow.h"
#include "stage/bosses/CrizyAssembly.h"
#include "stage/bosses/D300Assembly.h"
#include "stage/bosses/GenBantayAssembly.h"
#include "stage/bosses/JesterbeeAssembly.h"
#include "stage/bosses/MayorAssembly.h"
#include "stage/bosses/TaongGAssembly.h"
#include "stage/heroes/GenBantayGirlyKlonders.h"
#include "stage/heroes/HeroAssembly.h"

using engine::GameObject;

namespace {

// The registry the builders read for animators, projectiles, bosses, indicators and klonder moves,
// whichever registry the fighter record itself came from.
engine::DataRegistry& Data() {
    return engine::DataRegistry::Main();
}

// A placeholder sprite on a new child of `parent`.
GameObject* Marker(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition,
                   engine::Vector2 size, engine::Color color, bool active) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("white_square");
    sprite->drawMode = engine::SpriteDrawMode::Sliced;
    sprite->SetSize(size);
    sprite->color = color;
    // Switched on or off last, once the marker has its place, sprite and size.
    go->SetActive(active);
    return go;
}

// The low-stamina marker over the head and the not-enough-stamina warning's template.
void BuildStaminaNotifier(GameObject& body, PlayerAction& action) {
    // The notifier and the action point at each other, so the action can raise the warnings and
    // the notifier can read the action.
    auto* notifier = body.AddComponent<StaminaNotifier>();
    notifier->action = &action;
    notifier->lowStaminaNotif = Marker("Low Stamina", body.transform(), {0.0f, 1.9f, 0.0f}, {0.5f, 0.12f},
                                       {0.2f, 0.6f, 1.0f, 1.0f}, false);
    notifier->notEnoughStaminaNotif = Marker("Not Enough Stamina", body.transform(), {0.0f, 2.2f, 0.0f},
                                             {0.8f, 0.25f}, {0.2f, 0.6f, 1.0f, 0.8f}, false);
    action.staminaNotifier = notifier;
}

// The steering arrow at the feet, hidden until a finger steers.
void BuildDirectionArrow(GameObject& body, PlayerController& controller) {
    // The base stays switched on and only the head starts hidden. The DirectionArrow component
    // sits on the body, not on the head it controls, so hiding the head doesn't switch the
    // component off.
    GameObject* base = GameObject::Create("Direction Arrow");
    base->transform()->SetParent(body.transform(), false);
    GameObject* arrow = Marker("Direction Arrow Head", base->transform(), {}, {0.25f, 0.25f},
                               {1.0f, 1.0f, 1.0f, 0.6f}, false);
    auto* direction = body.AddComponent<DirectionArrow>();
    direction->arrowBaseTransform = base->transform();
    direction->arrowTransform = arrow->transform();
    direction->controller = &controller;
}

// Turns an optional curve of a record into a value: the curve is copied when present, and a
// missing one becomes a default BezeirCurve, so callers can assign the result without a null
// check.
BezeirCurve CurveOr(const BezeirCurve* curve) {
    return curve ? *curve : BezeirCurve{};
}

// Every part side by side on the body; the kind's own classes are the template arguments.
template <class TCharacter, class TAction, class TMovement, class THp, class TBounds, class THitBox = HitBox,
          class TAnim = AnimationController>
FighterParts Assemble(GameObject* body, const FighterData& data, const char* tag) {
    // The body must already have its name and, where it matters, its place; this fills it with
    // parts and returns them unlinked to any controller, which the callers add afterwards.
    FighterParts f;
    f.body = body;
    body->SetTag(tag);
    body->SetLayer(engine::LayerMask::NameToLayer("Characters"));
    // The picture is a child of its own, apart from the collider and rigidbody on the body.
    // LinkFighterParts hands its transform to the knock-up controller, so the picture can be moved
    // while the body keeps its place.
    f.visual = GameObject::Create(body->name() + " Visual");
    f.visual->transform()->SetParent(body->transform(), false);

    f.rb = body->AddComponent<engine::Rigidbody2D>();
    f.rb->SetFreezeRotation(true);
    f.box = body->AddComponent<engine::BoxCollider2D>();
    f.box->SetSize(data.bodyBox);
    // These are stored through base pointers. A caller that casts one back uses static_cast, which
    // checks nothing at run time, so the cast must match the template argument given here.
    f.character = body->AddComponent<TCharacter>();
    f.action = body->AddComponent<TAction>();
    f.movement = body->AddComponent<TMovement>();
    f.hitBox = body->AddComponent<THitBox>();
    f.knockUp = body->AddComponent<KnockUpController>();
    f.hp = body->AddComponent<THp>();
    f.bounds = body->AddComponent<TBounds>();

    f.visual->AddComponent<engine::SpriteRenderer>();
    f.animator = f.visual->AddComponent<engine::Animator>();
    // An unknown animator id leaves the animator without a controller; the fighter is built all
    // the same.
    if (auto controller = Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType,
                                                                        data.animatorControllerId))
        f.animator->SetController(std::move(controller));
    f.anim = f.visual->AddComponent<TAnim>();
    // Found on the visual because the renderer was added above; added later, this pointer would be
    // null.
    f.anim->spriteRenderer = f.visual->GetComponent<engine::SpriteRenderer>();

    // Needs the character and the action to exist. It runs before any code of the kinds, so a
    // value a caller sets afterwards replaces the one applied here.
    data.ApplyTo(*f.character, *f.action);
    LinkFighterParts(f);
    f.character->onHitTransformPosition = f.visual->transform();
    // A record without a dodge movement leaves the movement's own default in place.
    if (data.dodgeMovement) f.movement->dodgeMovementData = *data.dodgeMovement;
    f.bounds->characterBounds = f.box;
    return f;
}

}  // namespace

// Gives null for an unknown id and for a record of another kind, each with its own log line. The
// kind is checked because a record carries separate enemy and summon fields, and a builder reads
// just the set that belongs to it.
const FighterData* FighterBuilder::Find(const std::string& id, FighterData::Kind kind) {
    const FighterData* data = FighterData::Find(id, Data());
    if (!data) {
        engine::Log::Error("FighterBuilder: no fighter \"" + id + "\" in data/combat/fighters.json");
        return nullptr;
    }
    if (data->kind != kind) {
        engine::Log::Error("FighterBuilder: fighter \"" + id + "\" is not " +
                           (kind == FighterData::Kind::PLAYER  ? "a klonder"
                            : kind == FighterData::Kind::ENEMY ? "an enemy"
                                                               : "a summon"));
        return nullptr;
    }
    return data;
}

namespace {

// The built-in shapes the kinds make copies of: the charger's arrow and the bosses' warnings.
void EnsureEnemyTemplates() {
    // Called for each enemy built, so registered templates are left alone and only the first call
    // does the work. The circle stands for the whole group of warning shapes: when it is there,
    // the group isn't registered again.
    if (!engine::Templates::Has(ChargeDirectionArrow::kTemplateName))
        ChargeDirectionArrow::RegisterTemplate();
    if (!engine::Templates::Has(IndicatorController::ShapeTemplateName("CIRCLE")))
        IndicatorController::RegisterTemplates();
}

// An enemy of the kind's classes, with what every enemy takes from its record.
template <class TAction, class TMovement = EnemyMovement, class THitBox = HitBox,
          class TAnim = AnimationController, class TController = EnemyController, class TCharacter = Enemy,
          class THp = EnemyHpVital>
FighterParts AssembleEnemy(GameObject* body, const FighterData& data) {
    // The bounds class and the tag are the same for all enemies. The casts below rely on
    // TCharacter deriving from Enemy, TAction from EnemyAction and THp from EnemyHpVital; a new
    // kind has to keep to that.
    FighterParts f = Assemble<TCharacter, TAction, TMovement, THp, EnemyBoundsController, THitBox, TAnim>(
        body, data, "Enemy");
    const FighterData::EnemyFields& e = data.enemy;
    auto* enemy = static_cast<Enemy*>(f.character);
    enemy->addLevel = e.addLevel;
    f.movement->walkingSpeed = data.walkingSpeed;
    f.movement->runningSpeed = data.runningSpeed;
    auto* action = static_cast<EnemyAction*>(f.action);
    action->knockUpDefault = CurveOr(data.knockUpDefault);
    action->basicAttackHitValues = e.basicAttackHitValues;
    action->specialAttackHitValues = e.specialAttackHitValues;
    action->maxSpecialAttackCount = e.maxSpecialAttackCount;
    // The enemy starts with its special attacks full: a maximum of 3 gives 3 at once. The
    // grenadier replaces this start value in AssembleKind.
    action->specialAttackCount = e.maxSpecialAttackCount;
    action->specialAttackRegeneration = e.specialAttackRegeneration;
    // Clips are appended in the record's order, each with the duration it should take. The shield
    // bearer's case reads the finished list later.
    for (const FighterData::TimedClip& c : e.specialAttackClips)
        action->specialAttackAnimation.clips.push_back({c.clip, c.desiredDuration});
    static_cast<EnemyHpVital*>(f.hp)->hpDifficultyMultipliers = e.hpDifficultyMultipliers;
    static_cast<EnemyBoundsController*>(f.bounds)->enemy = enemy;

    // Added last because it points at the enemy, action, movement and box made above. It has no
    // target and isn't given control here; whoever spawns the enemy does that, as
    // EndlessSpawner::SpawnOne does through targetCharacter and hasControl.
    auto* controller = body->AddComponent<TController>();
    controller->enemy = enemy;
    controller->enemyAction = action;
    controller->enemyMovement = f.movement;
    controller->characterBounds = f.box;
    controller->attackSlotHitValues = e.attackSlotHitValues;
    controller->stepHitValues = e.stepHitValues;
    // Ranges and decision times are copied as they are, without a check that a minimum lies below
    // its maximum; the record has to keep them in order.
    controller->visionRadius = e.visionRadius;
    controller->xEngagingDistance = e.xEngagingDistance;
    controller->yEngagingDistance = e.yEngagingDistance;
    controller->minDecisionTime = e.minDecisionTime;
    controller->maxDecisionTime = e.maxDecisionTime;
    controller->engagingPause = e.engagingPause;
    return f;
}

// A grenadier's grenade: the thrown-item object of its projectile record with the grenade on it,
// fused by the "grenade" state machine; one template a grenadier record.
engine::Template GrenadeTemplate(const FighterData& data) {
    // The record's id is part of the name because projectile and arc differ by record. Grenadiers
    // of one record share a template, and two records never overwrite each other's.
    const std::string name = std::string(Grenade::kTemplateName) + "/" + data.id;
    // Registered by an earlier grenadier of this record, so the projectile lookup and the
    // registration are skipped.
    if (engine::Templates::Has(name)) return engine::Template(name);
    const ProjectileData* shot = ProjectileData::Find(data.enemy.projectileId, Data());
    // An unknown projectile gives an empty template and registers nothing, so the next grenadier
    // of this record looks it up again.
    if (!shot) return {};
    const BezeirCurve arc = CurveOr(data.enemy.kindKnockUp);
    // The builder runs later, whenever a grenade is made. It holds the arc by value, since the
    // local is gone by then, but the projectile record by pointer, so that record has to outlive
    // the template.
    engine::Templates::Register(name, [shot, arc] {
        GameObject* go = ProjectileTemplates::Build(*shot);
        auto* animator = go->AddComponent<engine::Animator>();
        if (auto controller =
                Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType, "grenade"))
            animator->SetController(std::move(controller));
        auto* grenade = go->AddComponent<Grenade>();
        grenade->animator = animator;
        // Hit values and target tags come from the projectile record, while the arc comes from the
        // grenadier's own record.
        grenade->hitValues = shot->attack;
        grenade->hitTags = shot->hitTags;
        grenade->knockUpCurve = arc;
        grenade->durability = 1.0f;
        return go;
    });
    return engine::Template(name);
}

// The shield bearer's second body, without its shield: its own sprite, state machine and facade,
// switched off until the shield goes.
GameObject* BuildBareBody(const FighterParts& f, const FighterData& data) {
    // The facade is a plain AnimationController that shares the bearer's action and movement.
    // BuildSecondBody returns it already switched off, and only its game object is needed here.
    return FighterBuilder::BuildSecondBody(
               f, f.body->name() + " Visual Without Shield", data.enemy.noShieldAnimatorId,
               [](GameObject& g) { return g.AddComponent<AnimationController>(); })
        ->gameObject();
}

// Chooses the classes for the record's kind and then copies the fields only that kind uses.
// AssembleEnemy has to come first in each case, because the special fields live on the components
// it creates and some of them replace values it has set.
FighterParts AssembleKind(GameObject* body, const FighterData& data) {
    using Kind = FighterData::EnemyKind;
    const FighterData::EnemyFields& e = data.enemy;
    switch (e.kind) {
        case Kind::CHARGER: {
            FighterParts f =
                AssembleEnemy<ChargingEnemyAction, ChargingEnemyMovement, HitBox,
                              ChargingEnemyAnimationController, ChargingEnemyController>(body, data);
            auto* a = static_cast<ChargingEnemyAction*>(f.action);
            a->stunDuration = e.stunDuration;
            a->chargeKnockUp = CurveOr(e.kindKnockUp);
            // Copied only when the record has one; otherwise the action keeps its default dash.
            if (e.dashMovement) a->dashAttackContinuousMovement = *e.dashMovement;
            static_cast<ChargingEnemyMovement*>(f.movement)->chargingSpeed = e.chargingSpeed;
            return f;
        }
        // The flyer needs its own movement and hit box classes as well as its action; the jump
        // clip is the one extra field taken from the record.
        case Kind::FLYER: {
            FighterParts f =
                AssembleEnemy<FlyingEnemyAction, FlyingEnemyMovement, FlyingEnemyHitBox>(body, data);
            f.movement->jumpClip = e.jumpClip;
            return f;
        }
        case Kind::BRUTE: {
            FighterParts f = AssembleEnemy<TankyAction>(body, data);
            auto* a = static_cast<TankyAction*>(f.action);
            // The same kindKnockUp field serves several kinds: here it is the brute's curve, for
            // the charger the charge's and for the grenadier the grenade's arc.
            a->knockUpCurve = CurveOr(e.kindKnockUp);
            a->sturdyDuration = e.sturdyDuration;
            a->sturdyLevel = e.sturdyLevel;
            return f;
        }
        case Kind::SHIELD: {
            FighterParts f = AssembleEnemy<ShieldedAction, EnemyMovement, ShieldedHitBox>(body, data);
            auto* a = static_cast<ShieldedAction*>(f.action);
            // The hit box gets a direct pointer to the shield action, typed as ShieldedAction,
            // beside the general links made by LinkFighterParts.
            static_cast<ShieldedHitBox*>(f.hitBox)->shieldedAction = a;
            a->shieldStrength = e.shieldStrength;
            a->backAttacksToFlip = e.backAttacksToFlip;
            a->shieldLockDuration = e.shieldLockDuration;
            // Takes over the special attack clips, so it has to follow AssembleEnemy, which fills
            // them; before that the list would lack the record's clips.
            a->mChargeClip = a->specialAttackAnimation;
            // The bearer owns two pictures on one body: the normal visual, which is on, and the
            // bare one, which starts off. Both facades share the same action and movement.
            a->characterWithShield = f.visual;
            a->characterNoShield = BuildBareBody(f, data);
            // The held shield: an item of the bearer's strength, hidden in its hand.
            GameObject* shieldObject = GameObject::Create(body->name() + " Shield");
            shieldObject->transform()->SetParent(body->transform(), false);
            shieldObject->AddComponent<engine::SpriteRenderer>()->SetSprite("enemy_shield");
            auto* shield = shieldObject->AddComponent<Item>();
            // The item's durability starts at the same number as the action's shieldStrength: a
            // strength of 5 makes an item of 5.0.
            shield->durability = static_cast<float>(e.shieldStrength);
            // Keeps the shield from being taken like a loose item while it hangs on its bearer.
            shield->pickable = false;
            f.character->item = shield;
            // Called after the item is assigned, because it takes no argument and has only the
            // character's own field to go by.
            f.character->SetPickedUpItem();
            return f;
        }
        case Kind::GRENADIER: {
            FighterParts f = AssembleEnemy<GrenadeAction>(body, data);
            auto* a = static_cast<GrenadeAction*>(f.action);
            a->grenadeTemplate = GrenadeTemplate(data);
            a->dropItemHitValues = e.dropItemHitValues;
            // The first special attack clip doubles as the clip for charging an item; front on an
            // empty list is undefined, so a record without clips gives null.
            a->itemChargeClip = e.specialAttackClips.empty() ? nullptr : e.specialAttackClips.front().clip;
            // One charge a grenade: the refill brings one back with a new grenade.
            a->specialAttackCount = 1;
            return f;
        }
        // This kind and the next two differ from the plain enemy in their action class alone, so
        // the shared enemy fields are all they take.
        case Kind::PUPPET:
            return AssembleEnemy<ComboEnemyAction>(body, data);
        case Kind::ROBOT:
            return AssembleEnemy<RobotAction>(body, data);
        case Kind::MELEE:
            return AssembleEnemy<SigaAction>(body, data);
        case Kind::SHOOTER: {
            FighterParts f = AssembleEnemy<RangedEnemyAction>(body, data);
            // Only a handle made from the projectile's name: nothing is looked up or registered
            // here, so the projectile's template has to be registered elsewhere under the same
            // name.
            static_cast<RangedEnemyAction*>(f.action)->horizontalProjectile =
                engine::Template(ProjectileTemplates::TemplateName(e.projectileId));
            return f;
        }
        // The boss cases work in two steps: AssembleEnemy builds the common enemy with the boss's
        // classes, then the boss's own assembly function receives those parts and the record and
        // returns the finished set.
        case Kind::TAONG_G:
            return AssembleTaongG(
                AssembleEnemy<TaongGEnemyAction, TaongGEnemyMovement, HitBox, TaongGEnemyAnimationController>(
                    body, data),
                data);
        case Kind::D300:
            return AssembleD300(
                AssembleEnemy<D300EnemyAction, EnemyMovement, HitBox, D300EnemyAnimationController>(body,
                                                                                                    data),
                data);
        case Kind::CRIZY:
            return AssembleCrizy(
                AssembleEnemy<CrizyEnemyAction, EnemyMovement, HitBox, CrizyEnemyAnimationController>(body,
                                                                                                      data),
                data);
        case Kind::MAYOR:
            return AssembleMayor(
                AssembleEnemy<MayorEnemyAction, EnemyMovement, HitBox, MayorEnemyAnimationController>(body,
                                                                                                      data),
                data);
        // This boss also replaces the character and hit point classes. They are the last template
        // arguments, so the default EnemyController has to be written out to reach them.
        case Kind::GEN_BANTAY:
            return AssembleGenBantay(AssembleEnemy<GenBantayEnemyAction, GenBantayEnemyMovement, HitBox,
                                                   GenBantayEnemyAnimationController, EnemyController,
                                                   GenBantayCharacter, GenBantayHpVital>(body, data),
                                     data);
        case Kind::JESTERBEE:
            return AssembleJesterbee(
                AssembleEnemy<JesterbeeEnemyAction, EnemyMovement, HitBox, JesterbeeEnemyAnimationController>(
                    body, data),
                data);
        // A kind without a case of its own still becomes a complete enemy with the basic action.
        default:
            return AssembleEnemy<EnemyAction>(body, data);
    }
}

}  // namespace

// Builds an enemy that is switched on and stands at the given position. The kind decides the
// classes in AssembleKind; boss data and warnings are added here because they depend on fields of
// the record, not on the kind.
FighterParts FighterBuilder::BuildEnemy(const FighterData& data, const std::string& name,
                                        engine::Vector3 position) {
    // Comes before the body is made, so the shared shapes are registered by the time any part of
    // the enemy asks for a copy.
    EnsureEnemyTemplates();
    GameObject* body = GameObject::Create(name);
    // Placed before any component is added, so the parts start out at the spawn point and not at
    // the origin.
    body->transform()->SetPosition(position);
    FighterParts f = AssembleKind(body, data);
    const FighterData::EnemyFields& e = data.enemy;
    auto* enemy = static_cast<Enemy*>(f.character);
    // An empty id means the enemy has no boss data, and the lookup is skipped.
    if (!e.bossDataId.empty()) enemy->bossData = BossData::Find(e.bossDataId, Data());
    if (!e.indicatorIds.empty()) {
        // On the visual, where the special's clips call CreateIndicator.
        auto* warnings = f.visual->AddComponent<IndicatorController>();
        warnings->caster = enemy;
        // One entry is added for each id, in the record's order, so an entry's index matches the
        // index of its id.
        for (const std::string& id : e.indicatorIds)
            warnings->indicatorsData.push_back(IndicatorController::IndicatorData::Find(id, Data()));
        // An enemy that isn't a boss may have warnings too. The cast is checked at run time, and
        // such an enemy keeps the component on its visual without a link from its action.
        if (auto* boss = dynamic_cast<BossEnemyAction*>(f.action)) boss->indicatorController = warnings;
    }
    return f;
}

// Builds a klonder as a switched-off package: a root that carries PlayerPackage, and below it the
// body with all the fighter's parts. Two records with the same id are needed, the general fighter
// record and the player one with the moves.
PlayerPackage* FighterBuilder::BuildKlonderTemplate(const FighterData& data) {
    // Looked up before any object is created, so a missing record returns null and leaves nothing
    // half built behind.
    const PlayerFighterData* moves = PlayerFighterData::Find(data.id, Data());
    if (!moves) {
        engine::Log::Error("FighterBuilder: no klonder \"" + data.id +
                           "\" in data/combat/player_fighters.json");
        return nullptr;
    }
    GameObject* root = GameObject::Create(data.id);
    // The root is off before the still empty body is attached, so the components added later join
    // an inactive hierarchy.
    root->SetActive(false);
    GameObject* body = GameObject::Create(data.id + " Fighter");
    body->transform()->SetParent(root->transform(), false);
    using Name = Character::CharacterName;
    FighterParts f;
    // Two klonders have classes of their own that are named here; the rest go through
    // AssembleHero. Every branch uses Player as the character class, which the cast after the
    // switch depends on.
    switch (data.characterName) {
        case Name::GEN_BANTAY:
            f = Assemble<Player, GenBantayAction, GenBantayMovement, PlayerHpVital, CharacterBoundsController,
                         GenBantayHitBox, GenBantayAnimationController>(body, data, "Player");
            break;
        case Name::GIRLY:
            f = Assemble<Player, GirlyAction, PlayerMovement, PlayerHpVital, CharacterBoundsController,
                         HitBox, GirlyAnimationController>(body, data, "Player");
            break;
        default:
            // AssembleHero picks the action and animation classes for the name and calls this
            // lambda with them as template arguments. Movement, hit points, bounds and hit box
            // stay the same for all klonders built this way.
            f = hero_assembly::AssembleHero(data.characterName, [&]<class TAction, class TAnim>() {
                return Assemble<Player, TAction, PlayerMovement, PlayerHpVital, CharacterBoundsController,
                                HitBox, TAnim>(body, data, "Player");
            });
    }

    auto* player = static_cast<Player*>(f.character);
    player->characterName = data.characterName;
    // Assemble adds only the hit points; stamina and energy are klonder parts and are attached
    // here, before the move record is applied to the player.
    player->staminaVital = body->AddComponent<PlayerStaminaVital>();
    player->energyVital = body->AddComponent<PlayerEnergyVital>();
    auto* action = static_cast<PlayerAction*>(f.action);
    action->normalAttackHitValues = data.attackHitValues;
    auto* movement = static_cast<PlayerMovement*>(f.movement);
    // One aim component is shared: action and movement hold the same pointer, so both work from
    // the same aim state.
    auto* aim = body->AddComponent<AutoAimController>();
    aim->player = player;
    movement->autoAimController = aim;
    action->autoAimController = aim;
    auto* controller = body->AddComponent<NewPlayerController>();
    controller->player = player;
    controller->playerAction = action;
    controller->playerMovement = movement;
    auto* charge = body->AddComponent<ChargeController>();
    // Linked in both directions, so either of the two can reach the other.
    charge->action = action;
    action->chargeController = charge;
    BuildStaminaNotifier(*body, *action);
    BuildDirectionArrow(*body, *controller);
    // The hand a picked-up item shows in, in front of the klonder at mid height.
    Paperdoll::Build(*player, *f.visual->transform(), {0.45f, 0.8f, 0.0f},
                     f.visual->GetComponent<engine::SpriteRenderer>(), "item_hand");
    // Speeds, clips and arcs of a klonder come from its playerFighter record.
    moves->ApplyTo(*player, *action, *movement, *controller, *aim, OnHitEffectsPool::instance.get());
    // Runs after the move record is applied, so whatever it sets replaces the record's value. It
    // also needs the finished parts in f.
    hero_assembly::FitHeroKit(f, data);
    // The last step for the two klonders with their own cases above, once moves and kit are in
    // place. At most one of these two conditions holds.
    if (data.characterName == Name::GEN_BANTAY) GenBantayGirlyKlonders::CompleteGenBantay(f, data);
    if (data.characterName == Name::GIRLY) GenBantayGirlyKlonders::CompleteGirly(f, data);

    // Sits on the root, not on the body, and keeps the pointer to the player below it. The package
    // is returned with its root still switched off.
    auto* package = root->AddComponent<PlayerPackage>();
    package->player = player;
    return package;
}

// Builds a fighter for the player's side from the base Character and Vital classes, with the
// default hit box and animation facade. Unlike a klonder it is switched on at once, and its
// controller picks opponents from a list of tags.
FighterParts FighterBuilder::BuildSummon(const FighterData& data, const std::string& name,
                                         engine::Vector3 position) {
    GameObject* body = GameObject::Create(name);
    body->transform()->SetPosition(position);
    FighterParts f = Assemble<Character, SummonAction, SummonMovement, Vital, CharacterBoundsController>(
        body, data, "Summon");
    const FighterData::SummonFields& s = data.summon;
    f.movement->walkingSpeed = data.walkingSpeed;
    f.movement->runningSpeed = data.runningSpeed;
    auto* action = static_cast<SummonAction*>(f.action);
    action->basicAttackHitValues = s.basicAttackHitValues;

    auto* controller = body->AddComponent<CharacterController>();
    // Tags and priorities are copied in the record's order; a record without targets leaves the
    // controller with an empty list.
    for (const FighterData::SummonFields::Target& t : s.targets)
        controller->targets.push_back({t.tag, t.priority});
    controller->character = f.character;
    controller->characterAction = f.action;
    controller->characterMovement = f.movement;
    controller->characterBounds = f.box;
    controller->attackSlotHitValues = s.attackSlotHitValues;
    controller->xEngagingDistance = s.xEngagingDistance;
    controller->yEngagingDistance = s.yEngagingDistance;
    controller->minDecisionTime = s.minDecisionTime;
    controller->maxDecisionTime = s.maxDecisionTime;
    controller->engagingPause = s.engagingPause;
    // The controller is added after the action and the movement, so their links back to it can be
    // set only now.
    action->controller = controller;
    static_cast<SummonMovement*>(f.movement)->controller = controller;
    return f;
}

// Makes each summon and enemy record available under its summon template name, while klonder
// records are skipped. Each copy is built at the zero position and named after its id, so the
// summoner has to move it to its place.
void FighterBuilder::RegisterSummonTemplates(const engine::DataRegistry& registry) {
    for (const FighterData* d : registry.All<FighterData>(FighterData::kType)) {
        // The lambdas in both branches keep a pointer to the record and read it each time a copy
        // is made, so the registry's records have to stay alive and in place as long as the
        // templates are used.
        if (d->kind == FighterData::Kind::SUMMON)
            engine::Templates::Register(CooldownSkillData::SummonTemplateName(d->id),
                                        [d] { return BuildSummon(*d, d->id, engine::Vector3{}).body; });
        // A boss's summons (its double) fight on its side.
        else if (d->kind == FighterData::Kind::ENEMY)
            engine::Templates::Register(CooldownSkillData::SummonTemplateName(d->id),
                                        [d] { return BuildEnemy(*d, d->id, engine::Vector3{}).body; });
    }
}

// Gives a fighter another picture, with its own sprite, animator and facade, driven by the same
// action and movement. The links run one way: the action and movement still point at the first
// facade until other code changes them.
AnimationController* FighterBuilder::BuildSecondBody(
    const FighterParts& f, const std::string& name, const std::string& animatorId,
    const std::function<AnimationController*(engine::GameObject&)>& addFacade) {
    GameObject* second = GameObject::Create(name);
    second->transform()->SetParent(f.body->transform(), false);
    auto* sprite = second->AddComponent<engine::SpriteRenderer>();
    auto* animator = second->AddComponent<engine::Animator>();
    // As with the main visual, an unknown animator id leaves the animator without a controller and
    // the build goes on.
    if (auto controller =
            Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType, animatorId))
        animator->SetController(std::move(controller));
    // The caller decides the facade's class. The callback has to add it to the object it receives
    // and must not return null, because the result is used right away.
    AnimationController* anim = addFacade(*second);
    anim->spriteRenderer = sprite;
    anim->animator = animator;
    anim->characterAction = f.action;
    anim->characterMovement = f.movement;
    // Starts hidden, since the first visual is on; whoever swaps the two switches this one on.
    second->SetActive(false);
    return anim;
}

// Connects the parts of one fighter. It may be called with an incomplete set: a missing part is
// skipped as a receiver, but most links to it are still written, as null. Calling it again after a
// part is replaced points the others at the new one.
void LinkFighterParts(const FighterParts& f) {
    if (f.character) {
        f.character->action = f.action;
        f.character->movement = f.movement;
        f.character->hitBox = f.hitBox;
        // Written only when there is one, so a set without hit points keeps the character's
        // earlier link; the rigidbody of the movement is treated the same way.
        if (f.hp) f.character->hpVital = f.hp;
    }
    if (f.hitBox) f.hitBox->character = f.character;
    if (f.action) {
        f.action->knockUpController = f.knockUp;
        f.action->animationController = f.anim;
    }
    if (f.movement) {
        f.movement->boxCollider = f.box;
        f.movement->knockUpController = f.knockUp;
        f.movement->animationController = f.anim;
        if (f.rb) f.movement->rb = f.rb;
    }
    if (f.knockUp) {
        f.knockUp->character = f.character;
        f.knockUp->animationController = f.anim;
        // The knock-up acts on the visual's transform, not on the body's, so a fighter can rise on
        // screen while its collider stays on the ground.
        if (f.visual) f.knockUp->knockUpTransform = f.visual->transform();
    }
    if (f.anim) {
        // The facade's links back complete the circle: action and movement reach it to play clips,
        // and it reaches them in turn. BuildSecondBody sets the same fields by hand for an extra
        // picture.
        f.anim->characterAction = f.action;
        f.anim->characterMovement = f.movement;
        f.anim->animator = f.animator;
    }
}
