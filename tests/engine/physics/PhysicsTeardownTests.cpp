#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "support/engine/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

CallLog* g_log = nullptr;

// Logs what a query over the whole arena finds from its own OnDisable and OnDestroy ("+rb": the
// collider still has a body), and can step the physics from its OnDisable.
struct Looker : Component {
    bool stepOnDisable = false;
    void Look(const char* when) {
        std::string s = name() + "." + when + "[";
        for (Collider2D* c : Physics2D::OverlapBoxAll({0, 0}, {40, 40}, 0))
            s += c->name() + (c->attachedRigidbody() ? "+rb " : " ");
        if (s.back() == ' ') s.pop_back();
        g_log->Add(s + "]");
    }
    void OnDisable() override {
        if (stepOnDisable) Physics2D::Simulate(0.02f);
        Look("OnDisable");
    }
    void OnDestroy() override { Look("OnDestroy"); }
};

Recorder* Listen(GameObject* go) {
    auto* r = go->AddComponent<Recorder>();
    r->sink = &g_log->lines;
    return r;
}

// An arena with a wall (a static collider on a shared host), a fighter resting on it (its collider
// before its body), a moving trigger, a runner (its body before its collider, a looker between
// them) and a trigger zone over the fighter, between lookers at its start and end. Another scene's guard trigger
// covers both movers.
void BuildArena(bool stepping) {
    Obj("first", {9, 9})->AddComponent<Looker>();
    AddBox(Obj("wall", {0, 0}), {4, 1});
    GameObject* fighter = Obj("fighter", {0, 0.95f});
    AddBox(fighter, {1, 1});
    AddBody(fighter);
    Listen(fighter);
    GameObject* beam = Obj("beam", {-1.5f, 1});
    AddBox(beam, {0.5f, 0.5f}, true);
    AddBody(beam, RigidbodyType2D::Kinematic);
    GameObject* runner = Obj("runner", {3, 0.95f});
    AddBody(runner);
    runner->AddComponent<Looker>()->stepOnDisable = stepping;
    AddBox(runner, {1, 1});
    AddBox(Obj("zone", {0, 1}), {1, 1}, true);
    Obj("last", {9, 9})->AddComponent<Looker>();
}

}  // namespace

class PhysicsTeardownTest : public EngineFixture {
protected:
    CallLog log;
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    // Again after each reset, which forgets the scenes.
    static void RegisterScenes() {
        SceneManager::RegisterScene("Arena", 0, [](Scene) { BuildArena(false); });
        SceneManager::RegisterScene("SteppingArena", 1, [](Scene) { BuildArena(true); });
        SceneManager::RegisterScene("Stay", 2, [](Scene) { Listen(Obj("guard", {1.5f, 1}))->gameObject(); });
        SceneManager::RegisterScene("Empty", 3, [](Scene) {});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        g_log = nullptr;
    }
    void LoadBoth(const char* arena) {
        RegisterScenes();
        SceneManager::LoadScene("Stay");
        Step();
        AddBox(GameObject::Find("guard"), {8, 2}, true);
        SceneManager::LoadScene(arena, LoadSceneMode::Additive);
        StepFixed(3);
        ASSERT_TRUE(GameObject::Find("fighter")->GetComponent<Collider2D>()->IsTouching(
            GameObject::Find("wall")->GetComponent<Collider2D>()));
        log.Clear();
    }
};

// Every OnDisable, then every OnDestroy, object by object as before; the exits of the pairs still
// touching go out from the collider's own OnDisable; a query sees every collider whose OnDisable has
// not run (a collider whose body went first stays where it was, with no body) and nothing after.
// The scene that stays goes on stepping, meeting and querying as before.
TEST_F(PhysicsTeardownTest, AnAdditiveUnloadRunsEveryCallbackInOrderAndQueriesSeeWhatHasNotLeft) {
    for (const char* arena : {"Arena", "SteppingArena"}) {
        SCOPED_TRACE(arena);
        Engine::ResetForTests();
        log.Clear();
        LoadBoth(arena);
        Step();
        log.Clear();
        SceneManager::UnloadSceneAsync(arena);
        Step();
        // The unloading frame's own step came first.
        std::erase_if(log.lines, [&, seen = false](const std::string& l) mutable {
            return !(seen = seen || l.starts_with("first."));
        });
        const bool stepping = std::string(arena) == "SteppingArena";
        EXPECT_EQ(log.Joined("\n"),
                  "first.OnDisable[guard wall fighter+rb beam+rb runner+rb zone]\n"
                  "fighter exit:wall\n"
                  "guard texit:fighter\n"
                  "fighter texit:guard\n"
                  "fighter texit:zone\n"
                  "guard texit:beam\n" +
                      std::string(stepping ? "guard texit:runner\nrunner.OnDisable[guard runner zone]\n"
                                           : "runner.OnDisable[guard runner zone]\nguard texit:runner\n") +
                      "last.OnDisable[guard]\n"
                      "first.OnDestroy[guard]\n"
                      "runner.OnDestroy[guard]\n"
                      "last.OnDestroy[guard]");
        EXPECT_FALSE(LogHas(LogLevel::Error, ""));

        log.Clear();
        GameObject* crate = Obj("crate", {1.5f, 1});
        AddBox(crate, {1, 1});
        AddBody(crate);
        AddBox(Obj("floor", {1.5f, 0}), {4, 1});
        StepFixed(2);
        EXPECT_EQ(log.Joined(), "guard tenter:crate guard tstay:crate");
        EXPECT_TRUE(crate->GetComponent<Collider2D>()->IsTouching(
            GameObject::Find("floor")->GetComponent<Collider2D>()));
        std::vector<std::string> seen;
        for (Collider2D* c : Physics2D::OverlapBoxAll({0, 0}, {40, 40}, 0)) seen.push_back(c->name());
        EXPECT_EQ(seen, (std::vector<std::string>{"guard", "crate", "floor"}));
        EXPECT_EQ(Physics2D::Raycast({-10, -0.3f}, {1, 0}).collider,
                  GameObject::Find("floor")->GetComponent<Collider2D>());
    }
}

// When a load leaves nothing in the physics world, the world starts afresh: gravity and the layer
// matrix stay as set, nothing of the old scene is met or found, and its Refs read empty.
TEST_F(PhysicsTeardownTest, ASceneThatTakesEverythingLeavesTheSettingsAndNothingElse) {
    RegisterScenes();
    Physics2D::SetGravity({0, -5});
    const int characters = LayerMask::NameToLayer("Characters");
    const int obstacle = LayerMask::NameToLayer("Obstacle");
    Physics2D::IgnoreLayerCollision(characters, obstacle);
    SceneManager::LoadScene("Arena");
    StepFixed(2);
    Ref<Collider2D> wall(GameObject::Find("wall")->GetComponent<Collider2D>());
    SceneManager::LoadScene("Empty");
    StepFixed(1);
    EXPECT_FALSE(wall);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {40, 40}, 0).empty());

    GameObject* faller = Obj("faller", {20, 0});
    AddBox(faller, {1, 1});
    AddBody(faller)->SetGravityScale(1);
    GameObject* hero = Obj("hero", {0, 0}, "Characters");
    AddBox(hero, {1, 1});
    AddBody(hero);
    auto* heard = Listen(hero);
    AddBox(Obj("rock", {0, 0.9f}, "Obstacle"), {1, 1});
    AddBox(Obj("post", {0, -0.9f}), {1, 1});
    log.Clear();
    StepFixed(1);
    EXPECT_NEAR(faller->GetComponent<Rigidbody2D>()->velocity().y, -5 * 0.02f, 1e-4f);
    EXPECT_EQ(heard->log, (std::vector<std::string>{"enter:post"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.2f})->name(), "rock");
}

// A destroy that leaves others in the world frees what it took one by one: neither a dying
// enemy's collider nor a live body's destroyed child trigger is found or met afterwards, and the
// live body goes on meeting through the collider it keeps.
TEST_F(PhysicsTeardownTest, ADestroyAmongSurvivorsLeavesNothingBehind) {
    enum class Gone { Enemy, ChildOfLiveBody };
    for (Gone gone : {Gone::Enemy, Gone::ChildOfLiveBody}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Engine::ResetForTests();
        AddBox(Obj("wall", {0, 0}), {4, 1});
        GameObject* hero = Obj("hero", {-5, 0.95f});
        AddBox(hero, {1, 1});
        AddBody(hero);
        auto* heard = Listen(hero);
        GameObject* shield = Obj("shield", {-4, 0.95f});
        shield->transform()->SetParent(hero->transform());
        AddBox(shield, {1, 1}, true);
        GameObject* enemy = Obj("enemy", {1, 0.95f});
        AddBox(enemy, {1, 1});
        AddBody(enemy);
        StepFixed(2);
        log.Clear();
        Object::DestroyImmediate(gone == Gone::Enemy ? enemy : shield);
        EXPECT_EQ(Physics2D::OverlapPoint(gone == Gone::Enemy ? Vector2{1, 0.95f} : Vector2{-4, 0.95f}),
                  nullptr);
        hero->transform()->SetPosition({0.5f, 0.95f});  // its shield, were it there, over the enemy
        StepFixed(2);
        EXPECT_EQ(heard->count("enter:wall"), 1);
        EXPECT_EQ(heard->count("enter:enemy"), gone == Gone::Enemy ? 0 : 1);
        EXPECT_EQ(heard->count("tenter:enemy"), 0);
        EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->attachedColliderCount(), gone == Gone::Enemy ? 2 : 1);
    }
}

// A floor and a trigger zone each paired with many bodies (more pairs than a collider keeps in
// itself): destroying some bodies one by one takes exactly their pairs, the rest stay paired, and
// each survivor hears the floor's and the zone's exits once when they go.
TEST_F(PhysicsTeardownTest, ManyPairsOnOneColliderLeaveOneByOne) {
    GameObject* floor = Obj("floor", {0, 0});
    AddBox(floor, {24, 1});
    GameObject* zone = Obj("zone", {0, 1});
    AddBox(zone, {24, 4}, true);
    std::vector<GameObject*> bodies;
    std::vector<Recorder*> heard;
    for (int i = 0; i < 9; ++i) {
        GameObject* b = Obj(("b" + std::to_string(i)).c_str(), {-8.0f + 2.0f * static_cast<float>(i), 0.95f});
        AddBox(b, {1, 1});
        AddBody(b);
        heard.push_back(Listen(b));
        bodies.push_back(b);
    }
    StepFixed(2);
    for (int i : {7, 1, 4}) {
        Object::DestroyImmediate(bodies[static_cast<std::size_t>(i)]);
        EXPECT_EQ(heard[static_cast<std::size_t>(i)]->count("exit:floor"), 1) << i;
        EXPECT_EQ(heard[static_cast<std::size_t>(i)]->count("texit:zone"), 1) << i;
    }
    Step();
    log.Clear();
    StepFixed(1);
    std::vector<std::string> expected;
    for (int i : {0, 2, 3, 5, 6, 8}) {
        const std::string n = "b" + std::to_string(i);
        expected.push_back(n + " stay:floor");
        expected.push_back(n + " tstay:zone");
    }
    std::sort(log.lines.begin(), log.lines.end());
    EXPECT_EQ(log.lines, expected);
    log.Clear();
    Object::DestroyImmediate(floor);
    Object::DestroyImmediate(zone);
    for (int i : {0, 2, 3, 5, 6, 8}) {
        EXPECT_EQ(heard[static_cast<std::size_t>(i)]->count("exit:floor"), 1) << i;
        EXPECT_EQ(heard[static_cast<std::size_t>(i)]->count("texit:zone"), 1) << i;
    }
    EXPECT_EQ(log.lines.size(), 12u);
}
