#pragma once
// Small builders and a message recorder shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/engine/EngineFixture.h"

namespace physics_test {

using namespace engine;

// One fixed step per frame.
inline void StepFixed(int steps = 1) {
    Engine::StepFrames(steps, 0.02f);
}

inline GameObject* Obj(const std::string& name, Vector2 pos, const char* layer = "Default") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(LayerMask::NameToLayer(layer));
    return go;
}

inline BoxCollider2D* AddBox(GameObject* go, Vector2 size, bool trigger = false, Vector2 offset = {}) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    c->SetIsTrigger(trigger);
    return c;
}

inline Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetFreezeRotation(true);
    return rb;
}

// Records every physics message as "kind:otherName" and keeps the last collision record. A sink,
// when set, gets a copy of each line prefixed by the receiver's name (it outlives the object).
struct Recorder : Component {
    std::vector<std::string> log;
    std::vector<std::string>* sink = nullptr;
    Collision2D last;
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& l : log) n += l == entry;
        return n;
    }
    void Note(const char* kind, const Collider2D* other) {
        log.push_back(std::string(kind) + ":" + other->name());
        if (sink) sink->push_back(name() + " " + log.back());
    }
    void OnCollisionEnter2D(Collision2D& c) override { Note("enter", c.collider), last = c; }
    void OnCollisionStay2D(Collision2D& c) override { Note("stay", c.collider), last = c; }
    void OnCollisionExit2D(Collision2D& c) override { Note("exit", c.collider), last = c; }
    void OnTriggerEnter2D(Collider2D* o) override { Note("tenter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Note("tstay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Note("texit", o); }
};

}  // namespace physics_test
