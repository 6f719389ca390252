/*
 * Assembles a game object for a projectile record and registers a builder for each record under
 * its template name. The kind picks the body, collider and behaviour component, and the record's
 * values are copied onto that component. Shared helpers build the parts that several kinds have in
 * common, so a change in one of them reaches all the kinds that use it. Records must be linked
 * before a builder runs, since sprites, attacks and curves are taken from their pointers.
 */
#include "combat/projectiles/ProjectileTemplates.h"

#include <type_traits>

#include "combat/devices/CrizyFanAccelerated.h"
#include "combat/devices/CrizyFanHoming.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/projectiles/AcceleratedProjectile.h"
#include "combat/projectiles/HomingProjectile.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::GameObject* Sprite(const std::string& name, const engine::Sprite* sprite, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Without a parent the object stays at the top level.
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    return go;
}

engine::Rigidbody2D* Body(engine::GameObject* go, engine::RigidbodyType2D type) {
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    // Keeps physics from turning the object; facing and steering are left to the projectile's own
    // component.
    rb->SetFreezeRotation(true);
    return rb;
}

void TriggerBox(engine::GameObject* go, engine::Vector2 size) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
}

// A round shot: its sprite on a dynamic body with a trigger circle as wide as the shot.
engine::Rigidbody2D* CircleShot(engine::GameObject* root, const ProjectileData& d) {
    root->AddComponent<engine::SpriteRenderer>()->SetSprite(d.sprite);
    auto* rb = Body(root, engine::RigidbodyType2D::Dynamic);
    auto* circle = root->AddComponent<engine::CircleCollider2D>();
    // Only the x size counts for a round shot: a size of [0.3, 0.3] gives a radius of 0.15.
    circle->SetRadius(d.size.x * 0.5f);
    circle->SetIsTrigger(true);
    return rb;
}

// A steering shot of kind T (a homing or an accelerated one, or a fan built on them) with the
// record's flight.
template <class T>
T* Steering(engine::GameObject* root, const ProjectileData& d) {
    auto* rb = CircleShot(root, d);
    auto* shot = root->AddComponent<T>();
    // Set here so that the component's Start need not look the body up.
    shot->rb = rb;
    // The choice is made at compile time because the two families have different fields; an
    // ordinary if would not compile for either. A type not derived from HomingProjectile must have
    // the accelerated fields.
    if constexpr (std::is_base_of_v<HomingProjectile, T>) {
        shot->speed = d.speed;
        shot->rotationSpeed = d.rotationSpeed;
    } else {
        shot->startSpeed = d.startSpeed;
        shot->endSpeed = d.endSpeed;
        shot->lerpDuration = d.lerpDuration;
    }
    return shot;
}

// A thrown object of kind T (an item or a smoke punch): its sprite on a kinematic trigger box and
// the record's throw; switched off until it is thrown.
template <class T>
T* Thrown(engine::GameObject* root, const ProjectileData& d) {
    root->AddComponent<engine::SpriteRenderer>()->SetSprite(d.sprite);
    Body(root, engine::RigidbodyType2D::Kinematic);
    TriggerBox(root, d.size);
    auto* thrown = root->AddComponent<T>();
    // The attack is not copied: the component points at the one the record refers to, which must
    // outlive it.
    thrown->hitValues = d.attack;
    thrown->hitTags = d.hitTags;
    thrown->throwDistance = d.throwDistance;
    thrown->throwDuration = d.throwDuration;
    thrown->isObstacleColliding = d.isObstacleColliding;
    thrown->SetEnabled(false);
    return thrown;
}

// What both fans take from their record besides the blow.
template <class TFan>
void FanFields(TFan& fan, const ProjectileData& d) {
    fan.collidingTags = d.hitTags;
    fan.hitInterval = d.hitInterval;
    fan.timeToLive = d.timeToLive;
    fan.knocksUp = d.knocksUp;
    // The curve is copied into the fan, unlike the attack. Without one, the fan keeps the curve it
    // was constructed with.
    if (d.knockUpCurve) fan.knockUpCurve = *d.knockUpCurve;
}

}  // namespace

engine::GameObject* ProjectileTemplates::Build(const ProjectileData& d) {
    using K = ProjectileData::Kind;
    engine::GameObject* root = engine::GameObject::Create(d.id);
    // There is no default case, so a new Kind needs its own case here as well as in the parser;
    // without one, the result would be a bare object.
    switch (d.kind) {
        case K::THROWN_ITEM:
            Thrown<ThrownItem>(root, d)->canCollide = d.canCollide;
            break;
        case K::HORIZONTAL: {
            root->AddComponent<engine::SpriteRenderer>()->SetSprite(d.sprite);
            Body(root, engine::RigidbodyType2D::Kinematic);
            TriggerBox(root, d.size);
            auto* shot = root->AddComponent<HorizontalProjectile>();
            shot->attackHitValues = d.attack;
            shot->hitTags = d.hitTags;
            shot->speed = d.speed;
            shot->xForwardOffset = d.xForwardOffset;
            shot->maxTimeToLive = d.maxTimeToLive;
            shot->destroyOnHit = d.destroyOnHit;
            shot->isShell = d.isShell;
            break;
        }
        case K::VERTICAL: {
            // The root has no sprite of its own. It stands for the landing area, while marker and
            // missile are separate children, so the missile can be moved without taking the marker
            // or the trigger box along.
            Body(root, engine::RigidbodyType2D::Kinematic);
            TriggerBox(root, d.size);  // the marked landing area
            if (d.markerSprite) Sprite("Marker", d.markerSprite, root->transform());
            engine::GameObject* missile = Sprite("Missile", d.sprite, root->transform());
            auto* m = root->AddComponent<VerticalProjectile>();
            // Gives the component the child it has to move.
            m->bulletSpriteTransform = missile->transform();
            m->attackHitValues = d.attack;
            m->hitTags = d.hitTags;
            m->speed = d.speed;
            m->yLaunchOffset = d.yLaunchOffset;
            m->maxYVanishingOffset = d.maxYVanishingOffset;
            m->canHitHeight = d.canHitHeight;
            m->landOffset = d.landOffset;
            m->launchOnStart = d.launchOnStart;
            m->destroyOnHit = d.destroyOnHit;
            m->destroyOnLand = d.destroyOnLand;
            m->isShell = d.isShell;
            break;
        }
        case K::HOMING:
            Steering<HomingProjectile>(root, d);
            break;
        case K::ACCELERATED:
            Steering<AcceleratedProjectile>(root, d);
            break;
        case K::SECOND_HAND_SMOKE: {
            // Reuses the thrown item's setup and adds only the spawn fields and the end behaviour.
            // The record's canCollide is not passed on for this kind.
            auto* smoke = Thrown<SecondHandSmoke>(root, d);  // the throw switches it on
            smoke->spawnOffset = d.spawnOffset;
            smoke->randomSpawnOffset = d.randomSpawnOffset;
            smoke->spawnMaxOffset = d.spawnMaxOffset;
            smoke->destroyOnEnd = d.destroyOnEnd;
            break;
        }
        case K::CRIZY_FAN_HOMING: {
            auto* fan = Steering<CrizyFanHoming>(root, d);
            fan->attackHitValues = d.attack;
            FanFields(*fan, d);
            // Has to come after FanFields, which writes the record's plain flag. Here the flag
            // also depends on a linked curve, so this fan does not try to knock up without one.
            fan->knocksUp = d.knocksUp && d.knockUpCurve;
            break;
        }
        case K::CRIZY_FAN_ACCELERATED: {
            auto* fan = Steering<CrizyFanAccelerated>(root, d);
            fan->hitValues = d.attack;
            FanFields(*fan, d);
            break;
        }
    }
    return root;
}

void ProjectileTemplates::RegisterTemplates(const engine::DataRegistry& registry) {
    // The lambda keeps the record's pointer and calls Build only when it is invoked. The records
    // must therefore stay at their addresses for as long as the templates are registered. The
    // pointer is captured by value, so each builder keeps its own record rather than the loop's
    // last one.
    for (const ProjectileData* d : registry.All<ProjectileData>(ProjectileData::kType))
        engine::Templates::Register(TemplateName(d->id), [d] { return Build(*d); });
}
