// Physics costs, each beside raw Box2D doing the same work in the same run:
// - one fixed step of an arena-sized scene (sync, Box2D step, write-back, contact and trigger
//   bookkeeping, messages) at 1x, 10x and 100x its size (the area grows with it, so the density
//   stays the same); one anchor steps the same bodies and reads their contacts and sensor events
//   (Box2D alone), the other also does the rest of the engine's job the plain Box2D way;
// - building N colliders and their first step, and destroying them again (against each body
//   destroyed, then the world; and against the world deleted with its bodies in it);
// - the attack-box overlap query into a 20-slot buffer, and the movers' circle cast.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Anchors.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr float kFriction = 0.4f;

// --- One scene, built twice ----------------------------------------------------------------

enum class Kind { Obstacle, Hazard, Fighter, Shot };

struct BodyPlan {
    Kind kind;
    b2Vec2 pos;
    b2Vec2 size;  // boxes; shots are circles of radius size.x
    float speed = 0;
};

// 40 dynamic fighters, 200 static obstacles, 30 static and 30 kinematic triggers in a 30 x 30
// arena, times `scale` in an area `scale` times as large.
struct ArenaLayout {
    float half = 15.0f;
    std::vector<BodyPlan> bodies;
    std::mt19937 rng{7};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    b2Vec2 Point() { return {Uniform(-half, half), Uniform(-half, half)}; }

    explicit ArenaLayout(int scale) {
        half = 15.0f * std::sqrt(static_cast<float>(scale));
        for (int i = 0; i < 200 * scale; ++i)
            bodies.push_back({Kind::Obstacle, Point(), {Uniform(0.4f, 1.4f), Uniform(0.4f, 1.4f)}});
        for (int i = 0; i < 30 * scale; ++i) bodies.push_back({Kind::Hazard, Point(), {1.5f, 1.5f}});
        for (int i = 0; i < 40 * scale; ++i) bodies.push_back({Kind::Fighter, Point(), {0.8f, 1.0f}});
        for (int i = 0; i < 30 * scale; ++i)
            bodies.push_back({Kind::Shot, Point(), {0.25f, 0.25f}, i % 2 ? 8.0f : -8.0f});
    }

    // What the movers do each fixed step: head for a goal, pick a new one on arrival; shots that
    // leave the arena are put back on the other side.
    template <typename Pos, typename SetVel, typename Teleport>
    void Drive(std::vector<b2Vec2>& goals, std::size_t fighters, std::size_t shots, Pos pos, SetVel setVel,
               Teleport teleport) {
        for (std::size_t i = 0; i < fighters; ++i) {
            b2Vec2 d = goals[i] - pos(Kind::Fighter, i);
            if (d.LengthSquared() < 0.25f) goals[i] = Point();
            const float len = d.Length();
            setVel(i, len > 1e-5f ? (3.0f / len) * d : b2Vec2(0, 0));
        }
        for (std::size_t i = 0; i < shots; ++i) {
            b2Vec2 p = pos(Kind::Shot, i);
            if (p.x > half || p.x < -half) teleport(i, b2Vec2(-p.x * 0.98f, p.y));
        }
    }
};

// --- The engine's side ---------------------------------------------------------------------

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

Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}
b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}

struct EngineArena {
    ArenaLayout scene;
    std::vector<Rigidbody2D*> fighters;
    std::vector<b2Vec2> goals;
    std::vector<Rigidbody2D*> shots;

    explicit EngineArena(int scale) : scene(scale) {
        for (const BodyPlan& s : scene.bodies) {
            switch (s.kind) {
                case Kind::Obstacle:
                    Box(Make("obstacle", V(s.pos), "Obstacle"), V(s.size));
                    break;
                case Kind::Hazard:
                    Box(Make("hazard", V(s.pos), "Default"), V(s.size), true);
                    break;
                case Kind::Fighter: {
                    GameObject* go = Make("fighter", V(s.pos), "Characters");
                    Box(go, V(s.size));
                    auto* rb = go->AddComponent<Rigidbody2D>();
                    rb->SetFreezeRotation(true);
                    go->AddComponent<Listener>();
                    fighters.push_back(rb);
                    goals.push_back(scene.Point());
                    break;
                }
                case Kind::Shot: {
                    GameObject* go = Make("shot", V(s.pos), "Default");
                    auto* c = go->AddComponent<CircleCollider2D>();
                    c->SetRadius(s.size.x);
                    c->SetIsTrigger(true);
                    auto* rb = go->AddComponent<Rigidbody2D>();
                    rb->SetBodyType(RigidbodyType2D::Kinematic);
                    rb->SetVelocity({s.speed, 0});
                    shots.push_back(rb);
                    break;
                }
            }
        }
    }

    [[gnu::noinline]] void Step() {  // out of line, so that a profile shows each side apart
        scene.Drive(
            goals, fighters.size(), shots.size(),
            [&](Kind k, std::size_t i) {
                return B((k == Kind::Fighter ? fighters[i] : shots[i])->position());
            },
            [&](std::size_t i, b2Vec2 v) { fighters[i]->SetVelocity(V(v)); },
            [&](std::size_t i, b2Vec2 p) { shots[i]->transform()->SetPosition(Vector3(p.x, p.y, 0)); });
        Physics2D::Simulate(kStep);
    }

    int Messages() const {
        int n = 0;
        for (Rigidbody2D* rb : fighters) n += rb->GetComponent<Listener>()->n;
        return n;
    }
};

// --- Raw Box2D: the same bodies, what a game on Box2D alone would do ---------------------------

struct RawListener final : b2ContactListener {
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

// What a game object of a raw Box2D game keeps of its body: where to draw it, and what it met.
struct RawActor {
    b2Vec2 position{0, 0};
    long hits = 0;
};

RawActor* ActorOf(b2Body* b) {
    return reinterpret_cast<RawActor*>(b->GetUserData().pointer);
}

// Box2D's step alone, with the contacts read as the engine reads them; or, as a `game`, also
// the rest of the engine's job done the plain Box2D way: each mover's position copied to its
// game object, each touching contact and sensor overlap handed to the game objects on both
// sides, and each shot's overlaps with static colliders found by a query (Box2D never pairs a
// kinematic body with a static one).
struct RawArena {
    ArenaLayout scene;
    bool game = false;
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, kGravity));
    RawListener listener;
    std::vector<b2Body*> fighters;
    std::vector<b2Vec2> goals;
    std::vector<b2Body*> shots;
    std::vector<std::unique_ptr<RawActor>> actors;  // of the fighters and shots, apart as objects are
    long stays = 0;

    explicit RawArena(int scale, bool asGame = false) : scene(scale), game(asGame) {
        world->SetAllowSleeping(false);
        world->SetContinuousPhysics(false);
        world->SetContactListener(&listener);
        for (const BodyPlan& s : scene.bodies) {
            b2BodyDef def;
            def.position = s.pos;
            def.gravityScale = 0;  // as Rigidbody2D's default
            def.angularDamping = 0.05f;
            b2FixtureDef fd;
            fd.friction = kFriction;
            b2PolygonShape box;
            box.SetAsBox(0.5f * s.size.x, 0.5f * s.size.y);
            b2CircleShape circle;
            circle.m_radius = s.size.x;
            fd.shape = &box;
            switch (s.kind) {
                case Kind::Obstacle:
                    break;
                case Kind::Hazard:
                    fd.isSensor = true;
                    break;
                case Kind::Fighter:
                    def.type = b2_dynamicBody;
                    def.fixedRotation = true;
                    fd.density = 1.0f / (s.size.x * s.size.y);  // unit mass
                    break;
                case Kind::Shot:
                    def.type = b2_kinematicBody;
                    def.linearVelocity = {s.speed, 0};
                    fd.isSensor = true;
                    fd.shape = &circle;
                    break;
            }
            if (game && (s.kind == Kind::Fighter || s.kind == Kind::Shot)) {
                actors.push_back(std::make_unique<RawActor>());
                def.userData.pointer = reinterpret_cast<std::uintptr_t>(actors.back().get());
            }
            b2Body* body = world->CreateBody(&def);
            body->CreateFixture(&fd);
            if (s.kind == Kind::Fighter) {
                fighters.push_back(body);
                goals.push_back(scene.Point());
            }
            if (s.kind == Kind::Shot) shots.push_back(body);
        }
    }

    [[gnu::noinline]] void Step() {
        scene.Drive(
            goals, fighters.size(), shots.size(),
            [&](Kind k, std::size_t i) {
                return (k == Kind::Fighter ? fighters[i] : shots[i])->GetPosition();
            },
            [&](std::size_t i, b2Vec2 v) { fighters[i]->SetLinearVelocity(v); },
            [&](std::size_t i, b2Vec2 p) { shots[i]->SetTransform(p, 0); });
        world->Step(kStep, 8, 3);
        if (game) {
            for (const auto* movers : {&fighters, &shots})
                for (b2Body* b : *movers) ActorOf(b)->position = b->GetPosition();
        }
        // What the engine hands its listeners for each touching contact: its points and normal.
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            const bool sensor = fa->IsSensor() || fb->IsSensor();
            if (sensor && !game) continue;
            int points = 1;
            if (!sensor) {
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                points = c->GetManifold()->pointCount;
                stays += points + (wm.normal.x > 0 ? 1 : 0);
            }
            if (!game) continue;
            for (b2Fixture* f : {fa, fb})
                if (RawActor* a = ActorOf(f->GetBody())) a->hits += points;
        }
        if (game) MeetStatics();
    }

    struct StaticQuery final : b2QueryCallback {
        b2Fixture* shot = nullptr;
        RawActor* actor = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_staticBody &&
                b2TestOverlap(shot->GetShape(), 0, f->GetShape(), 0, shot->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                ++actor->hits;
            return true;
        }
    };

    void MeetStatics() {
        StaticQuery q;
        for (b2Body* b : shots) {
            q.shot = b->GetFixtureList();
            q.actor = ActorOf(b);
            b2AABB box;
            q.shot->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
            world->QueryAABB(&q, box);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Fresh();
    {
        EngineArena arena(static_cast<int>(state.range(0)));
        for (int i = 0; i < 100; ++i) arena.Step();  // settle into a steady mix of contacts
        for (auto _ : state) arena.Step();
        state.counters["messages"] = arena.Messages();
    }
    Fresh();
}

void BM_RawBox2DStep(benchmark::State& state) {
    RawArena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) arena.Step();
    for (auto _ : state) arena.Step();
    state.counters["events"] = static_cast<double>(arena.listener.events + arena.stays);
}

// The engine and both raw forms in turns of several steps each, in one loop. The machine this
// runs on is shared and its speed drifts over seconds, so runs apart can differ by more than the
// engine's own cost; turns put every side in the same moments. Each turn's first step, which
// finds its caches filled by the other sides, is not counted. The time is the engine's turn; the
// counters give each side's step.
void BM_PhysicsStepInTurns(benchmark::State& state) {
    Fresh();
    {
        const int scale = static_cast<int>(state.range(0));
        EngineArena arena(scale);
        RawArena raw(scale);
        RawArena game(scale, true);
        for (int i = 0; i < 100; ++i) arena.Step(), raw.Step(), game.Step();
        const int turn = std::max(4, 400 / scale);
        using Clock = std::chrono::steady_clock;
        double spent[3] = {0, 0, 0};
        const auto play = [&](int side, auto&& step) {
            step();
            const auto t0 = Clock::now();
            for (int i = 1; i < turn; ++i) step();
            spent[side] += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        for (auto _ : state) {
            const double before = spent[0];
            play(0, [&] { arena.Step(); });
            play(1, [&] { raw.Step(); });
            play(2, [&] { game.Step(); });
            state.SetIterationTime(spent[0] - before);
        }
        const double steps = static_cast<double>(state.iterations()) * (turn - 1);
        state.counters["engine_us"] = 1e6 * spent[0] / steps;
        state.counters["box2d_us"] = 1e6 * spent[1] / steps;
        state.counters["game_us"] = 1e6 * spent[2] / steps;
        state.counters["vs_box2d"] = spent[0] / spent[1];
        state.counters["vs_game"] = spent[0] / spent[2];
    }
    Fresh();
}

void BM_RawBox2DGameStep(benchmark::State& state) {
    RawArena arena(static_cast<int>(state.range(0)), true);
    for (int i = 0; i < 100; ++i) arena.Step();
    for (auto _ : state) arena.Step();
    state.counters["events"] = static_cast<double>(arena.listener.events + arena.stays);
}

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DGameStep)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepInTurns)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->MinTime(4)
    ->Unit(benchmark::kMicrosecond);
const bool kStepAnchored = bench::Compare("BM_PhysicsStep", "BM_RawBox2DStep") &&
                           bench::Compare("BM_PhysicsStep", "BM_RawBox2DGameStep") &&
                           bench::Sweep("BM_PhysicsStep") && bench::Sweep("BM_RawBox2DStep") &&
                           bench::Sweep("BM_RawBox2DGameStep");

// --- Build and teardown ----------------------------------------------------------------------
// The arena scene at a size of N colliders (N / 300 of the bench scene), built and stepped once;
// and destroyed. The engine builds objects with their components; raw Box2D bodies and fixtures.

int ScaleFor(benchmark::State& state) {
    return static_cast<int>(state.range(0) / 300);
}

void BM_PhysicsBuild(benchmark::State& state) {
    Fresh();
    for (auto _ : state) {
        {
            EngineArena arena(ScaleFor(state));
            arena.Step();
            state.PauseTiming();
        }
        Fresh();
        state.ResumeTiming();
    }
}

void BM_RawBox2DBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto arena = std::make_unique<RawArena>(ScaleFor(state));
        arena->Step();
        state.PauseTiming();
        arena.reset();
        state.ResumeTiming();
    }
}

// The arena's scene unloaded (a single-mode load of an empty scene): every object destroyed at
// once, then the frame's end frees them. The unloading frame runs no fixed step (time scale 0):
// the scene goes at the frame's end, so a step would still simulate the whole arena.
// Out of line, so that a profile collects the timed work of each side alone.
[[gnu::noinline]] void UnloadArena() {
    SceneManager::LoadScene("Empty");
    Engine::StepFrames(1);
}

void BM_PhysicsTeardown(benchmark::State& state) {
    Fresh();
    const int scale = ScaleFor(state);
    SceneManager::RegisterScene("Arena", 0, [scale](Scene) { EngineArena arena(scale); });
    SceneManager::RegisterScene("Empty", 1, [](Scene) {});
    for (auto _ : state) {
        state.PauseTiming();
        Time::SetTimeScale(1);
        SceneManager::LoadScene("Arena");
        Engine::StepFrames(2);  // the arena's Starts run in its second frame, not in the timed one
        Physics2D::Simulate(kStep);
        Time::SetTimeScale(0);
        state.ResumeTiming();
        UnloadArena();
    }
    Fresh();
}

// The same work as the engine's: every body destroyed and every allocation freed (the world's
// own blocks and the actors kept beside the bodies).
[[gnu::noinline]] void DropRawArena(std::unique_ptr<RawArena>& arena) {
    while (b2Body* b = arena->world->GetBodyList()) arena->world->DestroyBody(b);
    arena.reset();
}

// The cheapest raw form: the world deleted with its bodies in it, which frees its fixtures and
// broad phase wholesale, as the engine does when a scene takes every body with it.
[[gnu::noinline]] void DropRawWorld(std::unique_ptr<RawArena>& arena) {
    arena.reset();
}

// A raw arena built and stepped untimed, then dropped by `drop` timed.
void TimeRawDrop(benchmark::State& state, void (*drop)(std::unique_ptr<RawArena>&)) {
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<RawArena>(ScaleFor(state));
        arena->Step();
        state.ResumeTiming();
        drop(arena);
    }
}

void BM_RawBox2DTeardown(benchmark::State& state) {
    TimeRawDrop(state, DropRawArena);
}

void BM_RawBox2DDropWorld(benchmark::State& state) {
    TimeRawDrop(state, DropRawWorld);
}

BENCHMARK(BM_PhysicsBuild)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DBuild)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsTeardown)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DTeardown)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DDropWorld)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
const bool kBuildAnchored = bench::Compare("BM_PhysicsBuild", "BM_RawBox2DBuild") &&
                            bench::Compare("BM_PhysicsTeardown", "BM_RawBox2DTeardown") &&
                            bench::Compare("BM_PhysicsTeardown", "BM_RawBox2DDropWorld") &&
                            bench::Sweep("BM_PhysicsBuild") && bench::Sweep("BM_PhysicsTeardown") &&
                            bench::Sweep("BM_RawBox2DBuild") && bench::Sweep("BM_RawBox2DTeardown") &&
                            bench::Sweep("BM_RawBox2DDropWorld");

// --- Queries ---------------------------------------------------------------------------------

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

BENCH_ANCHORED_MAIN()
