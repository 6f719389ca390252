// One battle frame with 20 fighters flying knock-up arcs (drifting, with hit stops) and 30
// projectiles in flight: straight shots, falling missiles over their marked spots, thrown
// objects testing for hits every third frame, homing and accelerating fans.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/projectiles/AcceleratedProjectile.h"
#include "combat/projectiles/HomingProjectile.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/ThrownObject.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "core/rules/BezeirCurve.h"
#include "enemies/Enemy.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

// Builds a controller that holds parameters only, with no states or clips added. One instance is
// shared by the animators of all 20 fighters.
std::shared_ptr<AnimatorController> Parameters() {
    auto c = std::make_shared<AnimatorController>();
    using T = AnimatorControllerParameterType;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // braced entries after it convert to that type.
    for (auto [name, type] : {std::pair{"knock up timer", T::Float},
                              {"death", T::Trigger},
                              {"down", T::Bool},
                              {"blinking", T::Bool},
                              {"movement speed", T::Int},
                              {"dashing", T::Bool},
                              {"is launching", T::Bool}}) {
        AnimatorControllerParameter p;
        p.name = name;
        p.type = type;
        c->parameters.push_back(p);
    }
    return c;
}

// Owns the values that the fighters and projectiles use through pointers: arc points at drift, and
// shots, missiles and thrown objects point at hit. A Battle must therefore stay where it was built
// and outlive the last engine step that uses it.
struct Battle {
    ContinuousMovementData drift;
    BezeirCurve arc;
    AttackHitValues hit;
    std::vector<KnockUpController*> arcs;
    std::vector<Character*> fighters;

    Battle() {
        drift.speed = 0.5f;
        drift.acceleration = 0.1f;
        drift.isTowardFacingDirection = false;
        arc.data = std::make_shared<BezeirCurvePointsData>();
        // Height is 0 at both ends and 3 at the two inner points.
        arc.data->points = {{0, 0}, {0.3f, 3}, {0.7f, 3}, {1, 0}};
        arc.knockUpDuration = 1000.0f;  // they stay up for the whole run
        // Taken in seconds this is five frames of kFrame, shorter than the 20 frames between two
        // hits on the same fighter in the benchmark loop, so a fighter moves again before its next
        // hit.
        arc.pauseDuration = 0.1f;
        arc.movementData = &drift;
        hit.powerPercentage = 100;
        hit.attackHitSize = {1.0f, 1.0f};

        auto controller = Parameters();
        for (int i = 0; i < 20; ++i) {
            // Five columns and four rows, from -6 to 6 across and from -3 to 3 upwards. Fighter 7
            // stands at 0, -1.
            const Vector2 at{static_cast<float>(i % 5) * 3.0f - 6.0f,
                             static_cast<float>(i / 5) * 2.0f - 3.0f};
            GameObject* go = GameObject::Create("Fighter");
            go->SetTag("Enemy");
            go->SetLayer(LayerMask::NameToLayer("Characters"));
            go->transform()->SetPosition(at);
            // The knock-up controller is given this child's transform, while the body and collider
            // sit on the root. The arc can then lift the picture apart from the fighter's place on
            // the ground.
            GameObject* visual = GameObject::Create("Visual");
            visual->transform()->SetParent(go->transform(), false);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetFreezeRotation(true);
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize({0.6f, 0.4f});
            auto* character = go->AddComponent<Enemy>();
            auto* action = go->AddComponent<CharacterAction>();
            auto* movement = go->AddComponent<CharacterMovement>();
            auto* knockUp = go->AddComponent<KnockUpController>();
            auto* animator = go->AddComponent<Animator>();
            animator->SetController(controller);
            auto* anim = go->AddComponent<AnimationController>();
            auto* hitBox = go->AddComponent<HitBox>();
            // The components refer to one another in both directions, so all of them are added
            // first and linked afterwards. The links must be complete before the first StepFrames
            // below.
            character->action = action;
            character->movement = movement;
            character->hitBox = hitBox;
            character->isFlipped = i % 2 == 0;
            hitBox->character = character;
            action->knockUpController = knockUp;
            action->animationController = anim;
            movement->rb = rb;
            movement->boxCollider = box;
            movement->knockUpController = knockUp;
            movement->animationController = anim;
            knockUp->character = character;
            knockUp->animationController = anim;
            knockUp->knockUpTransform = visual->transform();
            anim->characterAction = action;
            anim->characterMovement = movement;
            anim->animator = animator;
            arcs.push_back(knockUp);
            fighters.push_back(character);
        }
        // The new components get one frame before KnockUp is called on them.
        Engine::StepFrames(1, kFrame);
        for (KnockUpController* k : arcs) {
            k->knockUpCurve = arc;
            k->KnockUp();
        }

        // The 30 projectiles: 8 shots, 8 missiles, 8 thrown objects and two groups of 3 fans. They
        // start at heights of 8 and more or -8 and less, away from the fighters' rows. This has to
        // follow the fighter loop, because shots, missiles and throws name fighters as their
        // source.
        for (int i = 0; i < 8; ++i) Shot({-8.0f, 8.0f + i * 0.5f});
        for (int i = 0; i < 8; ++i) Missile({i * 1.5f - 6.0f, -8.0f});
        for (int i = 0; i < 8; ++i) Thrown({i * 1.5f - 6.0f, 10.0f}, fighters[static_cast<std::size_t>(i)]);
        for (int i = 0; i < 3; ++i) Fan<HomingProjectile>({i * 2.0f, 14.0f});
        for (int i = 0; i < 3; ++i) Fan<AcceleratedProjectile>({i * 2.0f, -14.0f});
        // A few frames with everything in the air run here, outside the timed loop.
        Engine::StepFrames(3, kFrame);
    }

    // The part that every projectile shares; the caller adds the projectile component. The
    // collider is a trigger, so it reports overlaps without pushing fighters or other projectiles
    // aside.
    static GameObject* Body(Vector2 at, Vector2 size, RigidbodyType2D type) {
        GameObject* go = GameObject::Create("Projectile");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetFreezeRotation(true);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go;
    }
    void Shot(Vector2 at) {
        GameObject* go = Body(at, {0.3f, 0.3f}, RigidbodyType2D::Kinematic);
        auto* p = go->AddComponent<HorizontalProjectile>();
        p->speed = 0.01f;  // in flight for the whole run
        p->maxTimeToLive = 1.0e6f;
        p->attackHitValues = &hit;
        p->sourceCharacter = fighters[0];
        // The fighters are tagged Enemy and nothing in this battle is tagged Player, so a shot
        // finds no target that would end its flight.
        p->hitTags = {"Player"};
    }
    void Missile(Vector2 spot) {
        GameObject* go = Body(spot, {1.5f, 0.8f}, RigidbodyType2D::Kinematic);
        // The picture is a child with its own transform, so it can rise and fall while the root
        // with the collider stays on the marked spot.
        GameObject* sprite = GameObject::Create("Missile sprite");
        sprite->transform()->SetParent(go->transform(), false);
        auto* m = go->AddComponent<VerticalProjectile>();
        m->bulletSpriteTransform = sprite->transform();
        m->attackHitValues = &hit;
        m->sourceCharacter = fighters[1];
        m->hitTags = {"Player"};
        m->speed = 0.001f;
        m->maxY = 1.0e5f;  // still rising for the whole run
        m->SetPositions(spot, spot);
    }
    void Thrown(Vector2 at, Character* thrower) {
        GameObject* go = Body(at, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
        auto* t = go->AddComponent<ThrownObject>();
        t->hitValues = &hit;
        // Unlike the shots, these look for the tag the fighters carry, so their hit tests have
        // real candidates to consider.
        t->hitTags = {"Enemy"};
        t->throwDuration = 1.0e6f;
        // A distance of 1000 over a duration of 1000000 averages 0.001 per unit of time, so the
        // object hardly moves during the run.
        t->throwDistance = 1.0e3f;
        // Switched off until TryThrow launches it. The projectile counter below counts a thrown
        // object only while it is enabled, so a throw that did not start shows up as a lower
        // number.
        t->SetEnabled(false);
        ThrownObject::TryThrow(go, Direction2D::RIGHT, thrower, thrower->hitBox.get());
    }
    // Works for a projectile type with an rb member. The body is dynamic here, unlike the other
    // projectiles, and the remaining settings keep the type's defaults.
    template <class T>
    void Fan(Vector2 at) {
        GameObject* go = Body(at, {0.4f, 0.4f}, RigidbodyType2D::Dynamic);
        auto* p = go->AddComponent<T>();
        p->rb = go->GetComponent<Rigidbody2D>();
    }
};

void BM_KnockUpArcsAndProjectilesFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine::ResetForTests();
    Battle battle;
    int frame = 0;
    for (auto _ : state) {
        // Keep the air hits coming: one fighter is hit every frame (a hit stop each).
        battle.arcs[static_cast<std::size_t>(frame++ % 20)]->OnInterrupted();
        Engine::StepFrames(1, kFrame);
    }
    // Counted after the loop, so it costs no measured time. A value below 20 means some fighters
    // landed and the timing covers a lighter scene than intended.
    int flying = 0;
    for (KnockUpController* k : battle.arcs) flying += k->isActive ? 1 : 0;
    state.counters["flying"] = flying;
    int thrownInFlight = 0;
    for (ThrownObject* t : Object::FindObjectsOfType<ThrownObject>()) thrownInFlight += t->enabled() ? 1 : 0;
    state.counters["projectiles"] = static_cast<double>(
        Object::FindObjectsOfType<HorizontalProjectile>().size() +
        Object::FindObjectsOfType<VerticalProjectile>().size() +
        Object::FindObjectsOfType<HomingProjectile>().size() +
        Object::FindObjectsOfType<AcceleratedProjectile>().size() + static_cast<std::size_t>(thrownInFlight));
    // Runs while battle still exists, because the components hold pointers to its hit and drift
    // values.
    Engine::ResetForTests();
}
BENCHMARK(BM_KnockUpArcsAndProjectilesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
