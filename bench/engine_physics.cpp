// Physics costs: one fixed step of an arena-sized scene (sync, Box2D step, write-back, contact and
// trigger bookkeeping, messages), and the attack-box overlap query into a 20-slot buffer.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Counts what a fighter would react to.
struct Listener : Component {
    int n = 0;
    void OnCollisionStay2D(Collision2D& c) override { n += c.contactCount; }
    void OnCollisionEnter2D(Collision2D&) override { ++n; }
    void OnTriggerEnter2D(Collider2D*) override { ++n; }
    void OnTriggerExit2D(Collider2D*) override { ++n; }
};

void Fresh() {
    Log::SetEchoToStderr(false);
    Engine::ResetForTests();
}

GameObject* Make(const char* name, Vector2 pos, const char* layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(LayerMask::NameToLayer(layer));
    return go;
}

BoxCollider2D* Box(GameObject* go, Vector2 size, bool trigger = false) {
    auto* b = go->AddComponent<BoxCollider2D>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
}

constexpr float kArena = 15.0f;  // a 30 x 30 arena

struct Arena {
    std::mt19937 rng{7};
    std::vector<Rigidbody2D*> fighters;
    std::vector<Vector2> goals;
    std::vector<Rigidbody2D*> shots;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector2 Point() { return {Uniform(-kArena, kArena), Uniform(-kArena, kArena)}; }

    // 40 dynamic fighters, 200 static obstacles, 30 static and 30 kinematic triggers.
    void Build() {
        for (int i = 0; i < 200; ++i)
            Box(Make("obstacle", Point(), "Obstacle"), {Uniform(0.4f, 1.4f), Uniform(0.4f, 1.4f)});
        for (int i = 0; i < 30; ++i) Box(Make("hazard", Point(), "Default"), {1.5f, 1.5f}, true);
        for (int i = 0; i < 40; ++i) {
            GameObject* go = Make("fighter", Point(), "Characters");
            Box(go, {0.8f, 1.0f});
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            go->AddComponent<Listener>();
            fighters.push_back(rb);
            goals.push_back(Point());
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* go = Make("shot", Point(), "Default");
            go->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
            go->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetBodyType(RigidbodyType2D::Kinematic);
            rb->SetVelocity({i % 2 ? 8.0f : -8.0f, 0});
            shots.push_back(rb);
        }
    }

    // What the movers do each fixed step: head for a goal, pick a new one on arrival; shots that
    // leave the arena are put back on the other side by their transform.
    void Drive() {
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            Vector2 d = goals[i] - fighters[i]->position();
            if (d.sqrMagnitude() < 0.25f) goals[i] = Point();
            fighters[i]->SetVelocity(d.normalized() * 3.0f);
        }
        for (Rigidbody2D* s : shots) {
            Vector2 p = s->position();
            if (p.x > kArena || p.x < -kArena) s->transform()->SetPosition(Vector3(-p.x * 0.98f, p.y, 0));
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Fresh();
    Arena arena;
    arena.Build();
    for (int i = 0; i < 100; ++i) {  // settle into a steady mix of contacts
        arena.Drive();
        Physics2D::Simulate(0.02f);
    }
    for (auto _ : state) {
        arena.Drive();
        Physics2D::Simulate(0.02f);
    }
    int messages = 0;
    for (Rigidbody2D* rb : arena.fighters) messages += rb->GetComponent<Listener>()->n;
    state.counters["messages"] = messages;
    Fresh();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// 40 fighters and 20 obstacles in a 12 x 12 area; an attack box of 2 x 1.5 in front of a fighter.
void BM_OverlapBox20(benchmark::State& state) {
    Fresh();
    std::mt19937 rng(11);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 40; ++i) {
        GameObject* go = Make("fighter", {u(-6, 6), u(-6, 6)}, "Characters");
        Box(go, {0.8f, 1.0f});
        go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    }
    for (int i = 0; i < 20; ++i) Box(Make("prop", {u(-6, 6), u(-6, 6)}, "Obstacle"), {1, 1});
    std::vector<Vector2> origins;
    for (int i = 0; i < 64; ++i) origins.push_back({u(-5, 5), u(-5, 5)});
    const int mask = LayerMask::GetMask({"Characters", "Obstacle"});
    Collider2D* buffer[20];
    std::size_t next = 0;
    long hits = 0;
    Physics2D::SyncTransforms();
    for (auto _ : state) {
        int n = Physics2D::OverlapBoxNonAlloc(origins[next], {2.0f, 1.5f}, 0, buffer, mask);
        hits += n;
        benchmark::DoNotOptimize(buffer[0]);
        next = (next + 1) % origins.size();
    }
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Fresh();
}
BENCHMARK(BM_OverlapBox20)->Unit(benchmark::kNanosecond);

// The movers' short obstacle probe: a circle cast of a fighter's half width.
void BM_CircleCastObstacle(benchmark::State& state) {
    Fresh();
    std::mt19937 rng(3);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 200; ++i) Box(Make("obstacle", {u(-15, 15), u(-15, 15)}, "Obstacle"), {1, 1});
    std::vector<Vector2> origins;
    for (int i = 0; i < 64; ++i) origins.push_back({u(-15, 15), u(-15, 15)});
    const int mask = LayerMask::GetMask({"Obstacle"});
    std::size_t next = 0;
    Physics2D::SyncTransforms();
    for (auto _ : state) {
        RaycastHit2D hit = Physics2D::CircleCast(origins[next], 0.4f, {1, 0}, 0.4f, mask);
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % origins.size();
    }
    Fresh();
}
BENCHMARK(BM_CircleCastObstacle)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
