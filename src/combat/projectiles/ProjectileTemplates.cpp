#include "combat/projectiles/ProjectileTemplates.h"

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
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    return go;
}

engine::Rigidbody2D* Body(engine::GameObject* go, engine::RigidbodyType2D type) {
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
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
    circle->SetRadius(d.size.x * 0.5f);
    circle->SetIsTrigger(true);
    return rb;
}

}  // namespace

engine::GameObject* ProjectileTemplates::Build(const ProjectileData& d) {
    using K = ProjectileData::Kind;
    engine::GameObject* root = engine::GameObject::Create(d.id);
    switch (d.kind) {
        case K::THROWN_ITEM: {
            root->AddComponent<engine::SpriteRenderer>()->SetSprite(d.sprite);
            Body(root, engine::RigidbodyType2D::Kinematic);
            TriggerBox(root, d.size);
            auto* thrown = root->AddComponent<ThrownItem>();
            thrown->hitValues = d.attack;
            thrown->hitTags = d.hitTags;
            thrown->throwDistance = d.throwDistance;
            thrown->throwDuration = d.throwDuration;
            thrown->isObstacleColliding = d.isObstacleColliding;
            thrown->canCollide = d.canCollide;
            thrown->SetEnabled(false);
            break;
        }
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
            Body(root, engine::RigidbodyType2D::Kinematic);
            TriggerBox(root, d.size);  // the marked landing area
            if (d.markerSprite) Sprite("Marker", d.markerSprite, root->transform());
            engine::GameObject* missile = Sprite("Missile", d.sprite, root->transform());
            auto* m = root->AddComponent<VerticalProjectile>();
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
        case K::HOMING: {
            auto* rb = CircleShot(root, d);
            auto* homing = root->AddComponent<HomingProjectile>();
            homing->rb = rb;
            homing->speed = d.speed;
            homing->rotationSpeed = d.rotationSpeed;
            break;
        }
        case K::ACCELERATED: {
            auto* rb = CircleShot(root, d);
            auto* accelerated = root->AddComponent<AcceleratedProjectile>();
            accelerated->rb = rb;
            accelerated->startSpeed = d.startSpeed;
            accelerated->endSpeed = d.endSpeed;
            accelerated->lerpDuration = d.lerpDuration;
            break;
        }
        case K::SECOND_HAND_SMOKE: {
            root->AddComponent<engine::SpriteRenderer>()->SetSprite(d.sprite);
            Body(root, engine::RigidbodyType2D::Kinematic);
            TriggerBox(root, d.size);
            auto* smoke = root->AddComponent<SecondHandSmoke>();
            smoke->hitValues = d.attack;
            smoke->hitTags = d.hitTags;
            smoke->throwDistance = d.throwDistance;
            smoke->throwDuration = d.throwDuration;
            smoke->isObstacleColliding = d.isObstacleColliding;
            smoke->spawnOffset = d.spawnOffset;
            smoke->randomSpawnOffset = d.randomSpawnOffset;
            smoke->spawnMaxOffset = d.spawnMaxOffset;
            smoke->destroyOnEnd = d.destroyOnEnd;
            smoke->SetEnabled(false);  // the throw switches it on
            break;
        }
        case K::CRIZY_FAN_HOMING: {
            auto* rb = CircleShot(root, d);
            auto* fan = root->AddComponent<CrizyFanHoming>();
            fan->rb = rb;
            fan->speed = d.speed;
            fan->rotationSpeed = d.rotationSpeed;
            fan->attackHitValues = d.attack;
            fan->collidingTags = d.hitTags;
            fan->hitInterval = d.hitInterval;
            fan->timeToLive = d.timeToLive;
            fan->knocksUp = d.knocksUp && d.knockUpCurve;
            if (d.knockUpCurve) fan->knockUpCurve = *d.knockUpCurve;
            break;
        }
        case K::CRIZY_FAN_ACCELERATED: {
            auto* rb = CircleShot(root, d);
            auto* fan = root->AddComponent<CrizyFanAccelerated>();
            fan->rb = rb;
            fan->startSpeed = d.startSpeed;
            fan->endSpeed = d.endSpeed;
            fan->lerpDuration = d.lerpDuration;
            fan->hitValues = d.attack;
            fan->collidingTags = d.hitTags;
            fan->hitInterval = d.hitInterval;
            fan->timeToLive = d.timeToLive;
            fan->knocksUp = d.knocksUp;
            if (d.knockUpCurve) fan->knockUpCurve = *d.knockUpCurve;
            break;
        }
    }
    return root;
}

void ProjectileTemplates::RegisterTemplates(const engine::DataRegistry& registry) {
    for (const ProjectileData* d : registry.All<ProjectileData>(ProjectileData::kType))
        engine::Templates::Register(TemplateName(d->id), [d] { return Build(*d); });
}
