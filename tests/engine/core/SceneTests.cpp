/*
 * Checks when scenes appear, become active and go away by comparing the exact order of callbacks
 * in one text log. The fixture registers builders for the small scenes A to D and points a global
 * at its log; probes made by those builders write their lifecycle calls there, and a listener adds
 * a "loaded:" entry per scene. A request does its work in a later Step(), so the tests ask, step,
 * then compare the joined text. The last tests drive longer sequences: a routine that swaps scenes
 * over many frames, and a wipe started from inside the loaded event.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// Scene builders create probes without any link to the fixture, so the probes reach the log
// through this pointer. It is set in SetUp and points into the fixture, so it must not outlive it.
CallLog* g_log = nullptr;

// Writes entries such as "a1.OnEnable". Awake also appends setByBuilder, so "a1.Awake1" shows that
// a value assigned after AddComponent had arrived before Awake ran.
struct Probe : Component {
    int setByBuilder = 0;
    void Say(const std::string& what) const {
        // With no log set a callback stays silent instead of following a null pointer.
        if (g_log) g_log->Add(name() + "." + what);
    }
    void Awake() override { Say("Awake" + std::to_string(setByBuilder)); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// The active state is set before the component is added, so the probe of an inactive object joins
// an object that is already off.
void AddProbe(const char* name, int value, bool active = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(active);
    go->AddComponent<Probe>()->setByBuilder = value;  // set after AddComponent, seen in Awake
}

}  // namespace

class SceneTest : public EngineFixture {
protected:
    CallLog log;
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before any scene is loaded, or the first callbacks would be missing from the
        // log.
        g_log = &log;
        // The numbers are build indices: later tests load B as 1 and A as 0. A has two active
        // objects and an inactive one, which should leave no entry in the log.
        SceneManager::RegisterScene("A", 0, [](Scene) {
            AddProbe("a1", 1);
            AddProbe("a2", 2);
            AddProbe("aOff", 3, false);
        });
        SceneManager::RegisterScene("B", 1, [](Scene) { AddProbe("b1", 4); });
        SceneManager::RegisterScene("C", 2, [](Scene) { AddProbe("c1", 5); });
        // Has no objects, so loading it leaves just "loaded:D" in the log.
        SceneManager::RegisterScene("D", 3, [](Scene) {});
        // Sharing the log with the probes shows where the event falls: after the Awake and
        // OnEnable calls of its own scene and before those of the next.
        SceneManager::sceneLoaded.Add([this](Scene s, LoadSceneMode) { log.Add("loaded:" + s.name()); });
    }
    void TearDown() override {
        // The base goes first while the log can still take callbacks; the pointer is cleared after
        // it, because the log dies with the fixture.
        EngineFixture::TearDown();
        g_log = nullptr;
    }
};

TEST_F(SceneTest, AdditiveLoadsAwakeEverythingBeforeAnyStart) {
    SceneManager::LoadScene("A", LoadSceneMode::Additive);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(log.Joined(), "");  // never inline
    Step();
    // Loading comes after the Start and Update part of a step, so the new objects have only been
    // awoken and enabled here. Their first Start waits for the next step.
    EXPECT_EQ(log.Joined(),
              "a1.Awake1 a1.OnEnable a2.Awake2 a2.OnEnable loaded:A "
              "b1.Awake4 b1.OnEnable loaded:B");
    log.Clear();
    Step();
    // All Starts run before the first Update, across both scenes and in load order.
    EXPECT_EQ(log.Joined(), "a1.Start a2.Start b1.Start a1.Update a2.Update b1.Update");

    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "A");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");  // additive loads keep the first active
    Scene a = SceneManager::GetSceneByName("A");
    EXPECT_TRUE(a.isValid() && a.isLoaded());
    EXPECT_EQ(a.buildIndex(), 0);
    // Three roots although two of them logged: the inactive aOff belongs to the scene as well.
    EXPECT_EQ(a.GetRootGameObjects().size(), 3u);
    EXPECT_EQ(GameObject::Find("b1")->scene(), SceneManager::GetSceneByName("B"));

    // Unloading one: its objects get OnDisable/OnDestroy, the handle goes invalid.
    log.Clear();
    std::string unloaded;
    SceneManager::sceneUnloaded.Add([&](Scene) { unloaded = "yes"; });
    auto op = SceneManager::UnloadSceneAsync("A");
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    // The scene still gets its Update in the step that unloads it. OnDisable then runs for both
    // objects before OnDestroy runs for either.
    EXPECT_EQ(log.Joined(),
              "a1.Update a2.Update b1.Update a1.OnDisable a2.OnDisable a1.OnDestroy a2.OnDestroy");
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(unloaded, "yes");
    // A was the active scene, so its removal hands that role to B, the one left.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");

    // The last loaded scene cannot go.
    auto last = SceneManager::UnloadSceneAsync("B");
    Step();
    // A refused unload still finishes, with failed() set, so code that waits for isDone() does not
    // hang.
    EXPECT_TRUE(last->isDone());
    EXPECT_TRUE(last->failed());
}

TEST_F(SceneTest, HeldLoadsStopAtNinetyPercentAndActivateInOrderFirstBecomingActive) {
    // An empty scene to start from: it takes index 0, which is why C is later found at index 1 and
    // the count ends at 4.
    SceneManager::LoadScene("D");
    Step();
    std::vector<AsyncOperationPtr> ops;
    // The order differs from the build indices (2, 0, 1), so the activation order at the end can
    // only match the order of the requests.
    std::vector<std::string> names{"C", "A", "B"};
    // As the scene loader does: request one, wait until it reaches 0.9, then the next.
    for (auto& n : names) {
        auto op = SceneManager::LoadSceneAsync(n, LoadSceneMode::Additive);
        // Set before the next step; a load left at the default would activate as soon as it was
        // ready.
        op->allowSceneActivation = false;
        ops.push_back(op);
        EXPECT_TRUE(Engine::RunUntil([&] { return op->progress() >= 0.9f; }, 5));
    }
    Step(3);
    for (auto& op : ops) {
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
    }
    // A held scene cannot be found by name yet, and its builder has not run: the log still holds
    // D's entry alone.
    EXPECT_FALSE(SceneManager::GetSceneByName("C").isValid());
    EXPECT_EQ(log.Joined(), "loaded:D");

    // Allowing only the second keeps it waiting behind the first.
    ops[1]->allowSceneActivation = true;
    Step();
    EXPECT_FALSE(ops[1]->isDone());
    int completedCalls = 0;
    // The callback runs when C is already done and can be found by name, so it can be made active
    // from here. A and B activate after it in the same step and do not take that role away.
    ops[0]->completed.Add([&](AsyncOperation& op) {
        ++completedCalls;
        EXPECT_TRUE(op.isDone());
        SceneManager::SetActiveScene(SceneManager::GetSceneByName("C"));
    });
    // One step is enough for all three once nothing ahead of them is held.
    for (auto& op : ops) op->allowSceneActivation = true;
    Step();
    for (auto& op : ops) EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "C");
    EXPECT_EQ(SceneManager::sceneCount(), 4);
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "C");
    EXPECT_EQ(log.Joined(),
              "loaded:D c1.Awake5 c1.OnEnable loaded:C a1.Awake1 a1.OnEnable a2.Awake2 "
              "a2.OnEnable loaded:A b1.Awake4 b1.OnEnable loaded:B");
    bool called = false;
    ops[2]->OnCompleted([&](AsyncOperation&) { called = true; });  // already done: runs now
    EXPECT_TRUE(called);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene("A");
    Step();
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    Object::DontDestroyOnLoad(keeper);
    Scene previous;
    Scene next;
    SceneManager::activeSceneChanged.Add([&](Scene p, Scene n) {
        previous = p;
        next = n;
    });
    // Drops the entries made so far, Keeper's Awake and OnEnable among them, so the expected text
    // begins with the Starts.
    log.Clear();
    auto op = SceneManager::LoadSceneAsync(1);  // by build index
    Step();
    EXPECT_TRUE(op->isDone());
    // Keeper lives on, but whatever holds persistent objects is not counted as a scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(next.name(), "B");
    EXPECT_FALSE(previous.isValid());  // A is gone by the time it changes
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
    // aOff was never active: never awoken, so no OnDestroy either.
    EXPECT_EQ(log.Joined(),
              "a1.Start a2.Start Keeper.Start a1.Update a2.Update Keeper.Update a1.OnDisable "
              "a2.OnDisable a1.OnDestroy a2.OnDestroy b1.Awake4 b1.OnEnable loaded:B");
}

TEST_F(SceneTest, UnknownScenesLogAnErrorAndTheirOperationsComplete) {
    SceneManager::LoadScene("A");
    Step();
    struct Case {
        AsyncOperationPtr op;
        const char* logged;
    };
    // The errors are expected right after the requests, before any step, while the operations
    // themselves complete in the step that follows.
    Case cases[] = {
        {SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive), "'Nowhere'"},
        {SceneManager::LoadSceneAsync(42, LoadSceneMode::Single), "build index 42"},
        {SceneManager::UnloadSceneAsync("Nowhere"), "'Nowhere'"},
    };
    for (auto& c : cases) EXPECT_TRUE(LogHas(LogLevel::Error, c.logged)) << c.logged;
    bool completed = false;
    // Attached after the request has already failed, yet still called, because completion waits
    // for the step.
    cases[0].op->completed.Add([&](AsyncOperation&) { completed = true; });
    Step();
    for (auto& c : cases) {
        EXPECT_TRUE(c.op->isDone()) << c.logged;
        EXPECT_TRUE(c.op->failed()) << c.logged;
        // A failed operation reports full progress, so a loop that waits for 0.9 ends as well.
        EXPECT_FLOAT_EQ(c.op->progress(), 1.0f);
    }
    EXPECT_TRUE(completed);
    // A held load behind a failed one is not blocked by it.
    auto ok = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    Step();
    EXPECT_TRUE(ok->isDone());
    // A plain LoadScene of an unknown name logs and changes nothing.
    SceneManager::LoadScene("Missing");
    Step();
    EXPECT_TRUE(LogHas(LogLevel::Error, "'Missing'"));
    // A and B are both still there: the unknown name did not clear them to make room.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

namespace {

// The game's loader, in its shape: a persistent object runs a routine that empties the current
// scenes through a container scene, loads the requested scenes one by one with activation held,
// activates them together and makes the first one active.
struct Loader : Component {
    std::vector<std::string> notes;
    // The names are taken by value so that the routine owns them across its waits; the caller's
    // temporary list is gone after the first one.
    Routine Load(std::vector<std::string> names) {
        Scene container = SceneManager::GetSceneByName("Container");
        if (!container.isValid()) {
            // Additive, so the scenes to be emptied stay until the container stands. A last
            // remaining scene cannot be unloaded, and the container fills that place.
            auto op = SceneManager::LoadSceneAsync("Container", LoadSceneMode::Additive);
            while (!op->isDone()) co_await NextFrame();
            SceneManager::SetActiveScene(SceneManager::GetSceneByName("Container"));
        }
        for (GameObject* root : SceneManager::GetSceneByName("Container").GetRootGameObjects()) {
            Object::Destroy(root);
            co_await NextFrame();
        }
        // Names are collected before anything is unloaded, since each unload shifts the indices:
        // with A at 0 and Container at 1, removing A inside this loop would move Container to 0
        // while i goes on to 1.
        std::vector<std::string> others;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            if (SceneManager::GetSceneAt(i).name() != "Container")
                others.push_back(SceneManager::GetSceneAt(i).name());
        for (auto& n : others) {
            auto op = SceneManager::UnloadSceneAsync(n);
            while (!op->isDone()) co_await NextFrame();
        }
        co_await NextFrame();
        std::vector<AsyncOperationPtr> ops;
        for (auto& n : names) {
            auto op = SceneManager::LoadSceneAsync(n, LoadSceneMode::Additive);
            // Held before the first wait below, so the scene cannot activate while later ones are
            // still loading.
            op->allowSceneActivation = false;
            ops.push_back(op);
            while (op->progress() < 0.9f) co_await NextFrame();
            notes.push_back("scene " + n + " loaded!");
        }
        // All are released before any is waited for, so they can activate in the same step.
        for (auto& op : ops) op->allowSceneActivation = true;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            while (!ops[i]->isDone()) co_await NextFrame();
            // Done as soon as the first scene is in, since it cannot be made active before it
            // exists.
            if (i == 0) SceneManager::SetActiveScene(SceneManager::GetSceneByName(names[0]));
        }
        notes.push_back("done");
    }
};

}  // namespace

TEST_F(SceneTest, LoaderRoutineEmptiesScenesAndLoadsSeveralActivatingTheFirst) {
    // The object gives the routine's clearing loop something to destroy; the rootCount() check at
    // the end depends on it.
    SceneManager::RegisterScene("Container", 9, [](Scene) { GameObject::Create("leftover"); });
    SceneManager::LoadScene("A");
    Step();
    GameObject* host = GameObject::Create("Loader");
    // The routine unloads scene A, and a routine ends with its object, so the host must not belong
    // to that scene.
    Object::DontDestroyOnLoad(host);
    auto* loader = host->AddComponent<Loader>();
    RoutineHandle h = loader->StartRoutine(loader->Load({"C", "B", "D"}));
    ASSERT_TRUE(Engine::RunUntil([&] { return h.finished(); }, 60));
    EXPECT_EQ(loader->notes,
              (std::vector<std::string>{"scene C loaded!", "scene B loaded!", "scene D loaded!", "done"}));
    std::vector<std::string> loaded;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) loaded.push_back(SceneManager::GetSceneAt(i).name());
    // A is gone and Container has moved to the front; the others follow in the order asked for.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Container", "C", "B", "D"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "C");
    EXPECT_EQ(SceneManager::GetSceneByName("Container").rootCount(), 0);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
}

// The data wipe: from the scene-loaded event, destroy everything at once (persistent objects too)
// and load the first scene again.
TEST_F(SceneTest, WipeFromTheSceneLoadedEventRestartsFromIndexZero) {
    SceneManager::RegisterScene("Clean Scene", 7, [](Scene) {});
    SceneManager::LoadScene("A");
    Step();
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    Object::DontDestroyOnLoad(keeper);
    Step();
    // Declared before the listener so that the lambda can capture it by reference. It holds the
    // real id by the time the event fires, which is in a later step.
    Event<Scene, LoadSceneMode>::Id id = 0;
    id = SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) {
        if (s.name() != "Clean Scene") return;
        SceneManager::sceneLoaded.Remove(id);
        Object::DestroyAllObjectsImmediate();
        // Called inside the event, this only queues the load: after the first step the clean scene
        // is still active, and A replaces it in the second.
        SceneManager::LoadScene(0);
    });
    SceneManager::LoadScene("Clean Scene");
    Step();
    EXPECT_EQ(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Clean Scene");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(GameObject::Find("a1"), nullptr);
}
