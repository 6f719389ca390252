#pragma once
// The anchor of a game frame's physics: a raw Box2D world made of the engine's live bodies and
// colliders (the same count, body types, shapes, triggers, layers' filters and velocities as they
// stand when it is made), stepped as the engine steps (its fixed step, its iterations, no sleeping,
// no continuous collision) with the contacts read as the engine reads them (every touching
// contact, with the manifold of the solid ones). Nothing drives its bodies, so it times Box2D's
// share of a frame, not the game's.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace bench {

class RawBox2DMirror {
public:
    RawBox2DMirror() {
        const engine::Vector2 g = engine::Physics2D::gravity();
        world_ = std::make_unique<b2World>(b2Vec2(g.x, g.y));
        world_->SetAllowSleeping(false);
        world_->SetContinuousPhysics(false);
        std::unordered_map<const engine::Rigidbody2D*, b2Body*> bodies;
        for (engine::Rigidbody2D* rb : engine::Object::FindObjectsOfType<engine::Rigidbody2D>()) {
            if (!rb->isActiveAndEnabled() || !rb->simulated()) continue;
            b2BodyDef def;
            def.type = rb->bodyType() == engine::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                       : rb->bodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                              : b2_staticBody;
            const engine::Vector2 p = rb->position();
            const engine::Vector2 v = rb->velocity();
            def.position = {p.x, p.y};
            def.linearVelocity = {v.x, v.y};
            def.gravityScale = rb->gravityScale();
            def.linearDamping = rb->drag();
            def.angularDamping = rb->angularDrag();
            def.fixedRotation = rb->freezeRotation();
            bodies[rb] = world_->CreateBody(&def);
        }
        b2BodyDef still;
        b2Body* statics = world_->CreateBody(&still);
        for (engine::Collider2D* c : engine::Object::FindObjectsOfType<engine::Collider2D>()) {
            if (!c->isActiveAndEnabled()) continue;
            engine::Rigidbody2D* rb = c->attachedRigidbody();
            auto it = rb ? bodies.find(rb) : bodies.end();
            b2Body* body = it != bodies.end() ? it->second : statics;
            const engine::Vector3 s = c->transform()->lossyScale();
            const engine::Vector3 at =
                c->transform()->TransformPoint(engine::Vector3{c->offset().x, c->offset().y, 0.0f});
            const b2Vec2 local = body->GetLocalPoint({at.x, at.y});
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fd;
            if (auto* bc = dynamic_cast<engine::BoxCollider2D*>(c)) {
                box.SetAsBox(std::max(0.005f, 0.5f * bc->size().x * std::abs(s.x)),
                             std::max(0.005f, 0.5f * bc->size().y * std::abs(s.y)), local, 0.0f);
                fd.shape = &box;
            } else if (auto* cc = dynamic_cast<engine::CircleCollider2D*>(c)) {
                circle.m_p = local;
                circle.m_radius = cc->radius() * std::max(std::abs(s.x), std::abs(s.y));
                fd.shape = &circle;
            } else {
                continue;
            }
            fd.isSensor = c->isTrigger();
            fd.density = 1.0f;
            const int layer = c->gameObject()->layer();
            fd.filter.categoryBits = static_cast<std::uint16_t>(1u << (layer % 16));
            fd.filter.maskBits = static_cast<std::uint16_t>(engine::Physics2D::GetLayerCollisionMask(layer));
            body->CreateFixture(&fd);
            ++colliders;
        }
        bodyCount = static_cast<int>(bodies.size());
    }

    // One frame of `dt`: the fixed steps the engine would take in it.
    void Frame(float dt) {
        const float step = engine::Time::fixedDeltaTime();
        for (accumulated_ += dt; accumulated_ >= step; accumulated_ -= step) {
            world_->Step(step, 8, 3);
            ReadContacts();
            ++steps;
        }
    }

    int bodyCount = 0;
    int colliders = 0;
    long steps = 0;
    long touching = 0;  // touching contacts read, over every step
    long points = 0;

private:
    void ReadContacts() {
        for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            ++touching;
            if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            points += c->GetManifold()->pointCount + (wm.normal.x > 0 ? 1 : 0);
        }
    }

    std::unique_ptr<b2World> world_;
    float accumulated_ = 0.0f;
};

}  // namespace bench
