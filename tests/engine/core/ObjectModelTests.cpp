/*
 * Checks the life of objects and components: when Awake, Start and the other callbacks run, when a
 * destroyed object's Refs empty and its memory goes, and how cloning, lookups, casts and
 * transforms behave. Most tests build a small hierarchy, change it, run frames with Step and
 * compare the log that Recorder writes or the state left behind. Two kinds of end matter
 * throughout: Destroy waits for the end of the frame, while DestroyImmediate empties Refs at once
 * but leaves the memory in place until the frame ends. Several tests use raw pointers in that gap,
 * so where they call Step matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

CallLog* g_log = nullptr;

// Records its lifecycle calls as "<object>.<call>".
struct Recorder : Component {
    int value = 0;
    // -1 differs from value's default of 0, so a callback that has not run cannot pass for one
    // that saw the default.
    int valueInAwake = -1, valueInStart = -1;
    // Without a log it does nothing, so a Recorder also works outside the time in which the
    // fixture has g_log set.
    void Say(const char* what) const {
        if (g_log) g_log->Add(name() + "." + what);
    }
    void Awake() override {
        valueInAwake = value;
        Say("Awake");
    }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override {
        valueInStart = value;
        Say("Start");
    }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Has a Ref to an object, to a component and to a Transform, plus a plain field, so that cloning
// can be checked for each kind.
struct Link : Component {
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    Ref<Transform> outside;
    int hp = 3;
};

struct Base : Component {
    virtual int Kind() const { return 1; }
};
struct Derived : Base {
    int Kind() const override { return 2; }
};

struct Spawner : Component {
    int spawned = 0;
    void Update() override {
        // Added mid-pass: must not be updated (or started) in this pass.
        if (spawned++ == 0) gameObject()->AddComponent<Recorder>();
    }
};

}  // namespace

class ObjectModelTest : public EngineFixture {
protected:
    CallLog log;
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    // g_log is cleared last so that OnDisable and OnDestroy calls made while the base tears down
    // still reach a live log.
    void TearDown() override {
        EngineFixture::TearDown();
        g_log = nullptr;
    }
};

TEST_F(ObjectModelTest, StartIsDeferredToTheNextUpdateAndSeesFieldsSetAfterInstantiate) {
    // Awake is held back until the template function has returned. That is why it sees value 1,
    // although the field is set only after AddComponent.
    Templates::Register("Enemy", [] {
        GameObject* go = GameObject::Create("E");
        go->AddComponent<Recorder>()->value = 1;  // set in the template: seen by Awake
        return go;
    });
    GameObject* e = Object::Instantiate("Enemy", Vector3{2, 3, 0}, Quaternion::identity());
    ASSERT_NE(e, nullptr);
    auto* r = e->GetComponent<Recorder>();
    EXPECT_EQ(log.Joined(), "E.Awake E.OnEnable");  // done inside Instantiate
    r->value = 5;                                   // the creator's field, after Instantiate
    EXPECT_EQ(r->valueInAwake, 1);
    EXPECT_EQ(e->transform()->position(), (Vector3{2, 3, 0}));
    Step();
    EXPECT_EQ(r->valueInStart, 5);
    EXPECT_EQ(log.Joined(), "E.Awake E.OnEnable E.Start E.Update");

    // Outside a batch, AddComponent awakes at once; Start still waits.
    log.Clear();
    auto* late = GameObject::Create("L")->AddComponent<Recorder>();
    late->value = 9;
    EXPECT_EQ(log.Joined(), "L.Awake L.OnEnable");
    Step();
    EXPECT_EQ(late->valueInStart, 9);
}

TEST_F(ObjectModelTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C");
    child->AddComponent<Recorder>();
    child->transform()->SetParent(parent->transform());
    Ref<GameObject> parentRef = parent, childRef = child;
    Ref<Recorder> childRec = child->GetComponent<Recorder>();
    std::weak_ptr<const void> token = parent->LifeToken();
    Step();
    log.Clear();

    // Destroy from inside an Update: the object still updates this frame and dies at the end.
    bool sawAliveAfterDestroy = false;
    // The handler stays registered and overwrites the flag in every later frame, so the flag has
    // to be checked before the next Step.
    Engine::AddPhaseHandler(FramePhase::LateUpdate,
                            [&] { sawAliveAfterDestroy = static_cast<bool>(parentRef); });
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent->destroyRequested());
    Step();
    EXPECT_TRUE(sawAliveAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(childRec.get(), nullptr);
    EXPECT_TRUE(token.expired());
    // The whole subtree is disabled before any of it is destroyed, parent first in both rounds, so
    // an OnDestroy runs when the rest of the subtree is already disabled.
    EXPECT_EQ(log.Joined(), "P.Update C.Update P.OnDisable C.OnDisable P.OnDestroy C.OnDestroy");

    // A delayed destroy waits for scaled seconds; DestroyImmediate empties Refs at once.
    Ref<GameObject> later = GameObject::Create("later");
    // 0.5 s is 30 frames of 1/60 s. After 29 the object must live and after 31 it must be gone;
    // frame 30 itself is left out because rounding could decide it either way.
    Object::Destroy(later.get(), 0.5f);
    Step(29);
    EXPECT_TRUE(later);
    Step(2);
    EXPECT_FALSE(later);
    Ref<GameObject> now = GameObject::Create("now");
    Object::DestroyImmediate(now.get());
    EXPECT_FALSE(now);

    // Destroying one component leaves the object.
    GameObject* holder = GameObject::Create("H");
    Ref<Recorder> rec = holder->AddComponent<Recorder>();
    Object::Destroy(rec);
    Step();
    EXPECT_FALSE(rec);
    EXPECT_EQ(holder->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(holder->transform(), nullptr);

    // The Transform cannot go on its own.
    Object::Destroy(holder->transform());
    EXPECT_TRUE(LogHas(LogLevel::Error, "Can't destroy the Transform"));
}

namespace {
// Points at its object and Transform for the first time from its own OnDestroy.
struct LateRefs : Component {
    // The lists belong to the test, since the component itself is gone by the time the Refs are
    // examined.
    std::vector<Ref<GameObject>>* objects = nullptr;
    std::vector<Ref<Transform>>* transforms = nullptr;
    void OnDestroy() override {
        objects->emplace_back(gameObject());
        transforms->emplace_back(transform());
    }
};
}  // namespace

// Refs made for the first time while an object dies, or from a pointer to one already destroyed
// whose memory the frame still holds, read empty once it is gone.
TEST_F(ObjectModelTest, RefsFirstMadeWhileOrAfterDyingReadEmpty) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Transform>> transforms;
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid");
    kid->transform()->SetParent(root->transform());
    for (GameObject* go : {root, kid}) {
        auto* late = go->AddComponent<LateRefs>();
        late->objects = &objects;
        late->transforms = &transforms;
    }
    Object::DestroyImmediate(root);
    ASSERT_EQ(objects.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(objects[i]) << i;
        EXPECT_FALSE(transforms[i]) << i;
    }
    // kid died with its root, but no Step has run since, so the pointer may still be read. After
    // the Step below it may not, and only the Refs are used.
    EXPECT_FALSE(Ref<GameObject>(kid));
    EXPECT_FALSE(Ref<Transform>(kid->transform()));
    Step();
    EXPECT_FALSE(objects[0]);
}

TEST_F(ObjectModelTest, ComponentAddedDuringUpdateWaitsForTheNextFrame) {
    GameObject* go = GameObject::Create("S");
    go->AddComponent<Spawner>();
    Step();
    // Awake and OnEnable ran inside AddComponent, in the middle of the update pass. Start and
    // Update are missing because the pass does not take in components added while it runs.
    EXPECT_EQ(log.Joined(), "S.Awake S.OnEnable");
    log.Clear();
    Step();
    EXPECT_EQ(log.Joined(), "S.Start S.Update");
}

TEST_F(ObjectModelTest, ActivationDrivesAwakeEnableDisableAndDisabledComponentsSkipUpdate) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(log.Joined(), "");  // Awake waits for the first activation
    go->SetActive(true);
    EXPECT_EQ(log.Joined(), "A.Awake A.OnEnable");
    Step();
    log.Clear();
    r->SetEnabled(false);
    Step();
    r->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    // The only frame since the log was cleared ran while the component was disabled, so no Update
    // appears. Enabling it again repeats OnEnable but neither Awake nor Start.
    EXPECT_EQ(log.Joined(), "A.OnDisable A.OnEnable A.OnDisable A.OnEnable");

    // A parent's deactivation reaches the child; the child's own flag is kept.
    GameObject* parent = GameObject::Create("P");
    go->transform()->SetParent(parent->transform());
    log.Clear();
    parent->SetActive(false);
    // activeSelf is the object's own flag and activeInHierarchy also counts its parents, so
    // reactivating P would bring the child back without touching it.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    Step();
    EXPECT_EQ(log.Joined(), "A.OnDisable");
}

TEST_F(ObjectModelTest, CloningCopiesTheSubtreeAndRepointsInnerRefs) {
    GameObject* outsider = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    auto* rec = child->AddComponent<Recorder>();
    rec->value = 4;
    auto* link = root->AddComponent<Link>();
    link->target = child;
    link->recorder = rec;
    link->outside = outsider->transform();
    link->hp = 7;
    // Switched off after its Recorder has been added, to show that an inactive child is cloned
    // too, that it stays inactive and that Refs into it are still repointed.
    child->SetActive(false);
    root->SetTag("Enemy");

    GameObject* clone = Object::Instantiate(root, Vector3{10, 0, 0}, Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Root(Clone)");
    EXPECT_EQ(clone->tag(), "Enemy");
    auto* cl = clone->GetComponent<Link>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->hp, 7);
    Transform* cc = clone->transform()->Find("Child");
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cl->target.get(), cc->gameObject());                // inner Ref follows the clone
    EXPECT_EQ(cl->recorder.get(), cc->GetComponent<Recorder>());  // inner component Ref too
    EXPECT_EQ(cl->outside.get(), outsider->transform());          // outer Ref is kept
    EXPECT_FALSE(cc->gameObject()->activeSelf());
    // The given position applies to the root of the clone; the child keeps its local (1, 0, 0) and
    // so ends up at 11.
    EXPECT_EQ(cc->position(), (Vector3{11, 0, 0}));
    EXPECT_EQ(link->target.get(), child);  // the original is untouched

    // Instantiate of a component returns the clone's matching component.
    Derived* d = GameObject::Create("D")->AddComponent<Derived>();
    // The result has the type of the argument, and the whole object is cloned along with the
    // component, as its name shows.
    Derived* dc = Object::Instantiate(d);
    ASSERT_NE(dc, nullptr);
    EXPECT_NE(dc, d);
    EXPECT_EQ(dc->gameObject()->name(), "D(Clone)");

    // The cast picks the GameObject overload, which a bare nullptr could not do. Null gives null,
    // and so does an unknown template name, which is also logged as an error.
    EXPECT_EQ(Object::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Object::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(LogHas(LogLevel::Error, "NoSuchTemplate"));
}

// Shapes that move a cast's target away from the Component part: a second base in front of it,
// an interface beside it, a virtual base whose place depends on the whole object.
struct Shared {
    virtual ~Shared() = default;
    int shared = 0;
};
struct Side {
    virtual ~Side() = default;
    int side = 0;
};
struct Front {
    virtual ~Front() = default;
    // Pushes the Component part further from the start of the object, so a cast that skips the
    // pointer adjustment gives a visibly wrong address.
    double pad[3] = {};
};
struct WithSide : Component, Side {};
struct FrontFirst : Front, Component, virtual Shared {};
struct Middle : Component, virtual Shared {
    // Casts itself while its destructor runs, when the object is only a Middle of a larger one.
    std::function<void(Middle*)> onDestroyed;
    ~Middle() override {
        if (onDestroyed) onDestroyed(this);
    }
};
// Middle is not at the start here, and the extra data moves the virtual Shared to another distance
// from Middle than in a lone Middle. A cast offset kept for one is therefore wrong for the other.
struct Outer : Side, Middle {
    double more[5] = {};
};

TEST_F(ObjectModelTest, KeptCastsAgreeWithDynamicCastForEveryLayout) {
    GameObject* a = GameObject::Create("A");
    auto* ws = a->AddComponent<WithSide>();
    auto* ff = a->AddComponent<FrontFirst>();
    auto* mid = a->AddComponent<Middle>();
    auto* outer = a->AddComponent<Outer>();
    a->AddComponent<Base>();
    // The list includes the object's Transform, which has none of these bases, so the null answers
    // are compared as well.
    const std::vector<Component*> all(a->components().begin(), a->components().end());
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the kept answers
        for (Component* c : all) {
            EXPECT_EQ(detail::ComponentAs<Side>(c), dynamic_cast<Side*>(c));
            EXPECT_EQ(detail::ComponentAs<Shared>(c), dynamic_cast<Shared*>(c));
            EXPECT_EQ(detail::ComponentAs<Front>(c), dynamic_cast<Front*>(c));
            EXPECT_EQ(detail::ComponentAs<Middle>(c), dynamic_cast<Middle*>(c));
            EXPECT_EQ(detail::ComponentAs<Base>(c), dynamic_cast<Base*>(c));
        }
        EXPECT_EQ(a->GetComponent<Side>(), static_cast<Side*>(ws));
        EXPECT_EQ(a->GetComponent<Shared>(), static_cast<Shared*>(ff));
        EXPECT_EQ(a->GetComponent<Front>(), static_cast<Front*>(ff));
        // Results come in the order in which the components were added, and the single
        // GetComponent calls return the first of them.
        EXPECT_EQ(a->GetComponents<Side>(), (std::vector<Side*>{ws, outer}));
        EXPECT_EQ(a->GetComponents<Shared>(), (std::vector<Shared*>{ff, mid, outer}));
        EXPECT_EQ(a->GetComponents<Middle>(), (std::vector<Middle*>{mid, outer}));
    }
    // While ~Middle runs inside an Outer, its virtual base is where the Outer put it, not where a
    // lone Middle keeps it.
    int checked = 0;
    // Inside ~Middle the object's type is Middle, so the cast to Side gives null although Outer
    // has a Side. The kept answer must agree with that too.
    outer->onDestroyed = [&](Middle* m) {
        EXPECT_EQ(detail::ComponentAs<Shared>(m), dynamic_cast<Shared*>(m));
        EXPECT_EQ(detail::ComponentAs<Side>(m), dynamic_cast<Side*>(m));
        ++checked;
    };
    Object::DestroyImmediate(outer);
    Step();  // the memory goes at the end of the frame
    // Read only after Step because the destructor runs when the memory is released, not inside
    // DestroyImmediate.
    EXPECT_EQ(checked, 1);
}

// A component of N bytes of payload that fills it with its own mark.
template <std::size_t N>
struct Payload : Component {
    unsigned char bytes[N];
    unsigned char mark = 0;
    void Fill(unsigned char m) {
        mark = m;
        // Only the payload is overwritten. Writing from the start of the object would destroy the
        // Component part.
        std::memset(bytes, m, N);
    }
    bool Intact() const {
        for (unsigned char b : bytes)
            if (b != mark) return false;
        return true;
    }
};

TEST_F(ObjectModelTest, ObjectsReusingFreedMemoryNeverOverlapTheLiving) {
    // Sizes in one size class, in neighbouring ones and past the largest pooled one; some freed
    // between the waves, so the later ones take their memory.
    std::vector<std::function<bool()>> checks;
    std::vector<GameObject*> objects;
    // Three waves of 40 objects with 4 payloads use 480 marks, so the counter wraps from 255 to 0.
    // Payloads made one after another still differ, which is what reveals an overlap between
    // neighbours.
    unsigned char mark = 1;
    auto wave = [&] {
        for (int i = 0; i < 40; ++i) {
            GameObject* go = GameObject::Create("P");
            objects.push_back(go);
            auto add = [&](auto* c) {
                c->Fill(mark++);
                // The Ref is asked first, so a payload whose object has died is not read. It stays
                // empty even when a new object takes over the same memory.
                checks.push_back([c, ref = Ref<GameObject>(go)] { return !ref || c->Intact(); });
            };
            add(go->AddComponent<Payload<1>>());
            add(go->AddComponent<Payload<9>>());
            add(go->AddComponent<Payload<200>>());
            add(go->AddComponent<Payload<2000>>());
        }
    };
    wave();
    // Frees every second object of the first wave, 20 of 40, so the holes lie between living
    // neighbours. Without the Step below, the memory would still be held and the later waves could
    // not reuse it.
    for (std::size_t i = 0; i < objects.size(); i += 2) Object::DestroyImmediate(objects[i]);
    Step();
    wave();
    wave();
    for (const auto& intact : checks) EXPECT_TRUE(intact());
}

TEST_F(ObjectModelTest, LookupsFollowBaseClassesActivityAndExactTypes) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown");
    shown->transform()->SetParent(root->transform());
    shown->SetTag("Player");
    Base* b = shown->AddComponent<Base>();

    // Hidden comes first among the children and its Derived is also a Base, but it is inactive, so
    // the search passes it over unless asked to include inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), b);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Derived>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
    EXPECT_TRUE(IsExactly<Base>(b));
    EXPECT_FALSE(IsExactly<Base>(hidden->GetComponent<Derived>()));
    EXPECT_EQ(hidden->GetComponent<Base>()->Kind(), 2);
    // The search starts at the component's own object, so it finds Shown's Transform and not
    // Root's.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), shown->transform());

    EXPECT_EQ(Object::FindObjectOfType<Derived>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Derived>(true), nullptr);
    EXPECT_EQ(Object::FindObjectsOfType<Base>().size(), 1u);
    EXPECT_EQ(GameObject::Find("Shown"), shown);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Shown"), shown);
    EXPECT_EQ(GameObject::FindWithTag("Player"), shown);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(ObjectModelTest, TransformsComposeMirrorAndKeepWorldPoseWhenReparented) {
    Transform* p = GameObject::Create("P")->transform();
    Transform* c = GameObject::Create("C")->transform();
    p->SetPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({-2, 1, 1});  // mirrored
    c->SetParent(p, false);
    c->SetLocalPosition({1, 0, 0});

    // Scale first (x -> -2), then the 90-degree turn (-> (0,-2)), then the move.
    EXPECT_EQ(c->position(), (Vector3{10, -2, 0}));
    EXPECT_EQ(p->InverseTransformPoint(c->position()), (Vector3{1, 0, 0}));
    EXPECT_EQ(c->lossyScale(), (Vector3{-2, 1, 1}));
    EXPECT_NEAR(c->eulerAngles().z, 90.0f, 1e-3f);
    // A direction takes only the turn: the x axis turned by 90 degrees is (0, 1, 0), without the
    // mirroring or the factor 2.
    EXPECT_EQ(p->right(), (Vector3{0, 1, 0}));

    // worldPositionStays keeps where it is.
    Vector3 before = c->position();
    c->SetParent(nullptr);
    EXPECT_EQ(c->position(), before);
    // With no parent left to supply it, the mirrored scale becomes c's own, and reparenting takes
    // it out again.
    EXPECT_EQ(c->lossyScale(), (Vector3{-2, 1, 1}));
    c->SetParent(p, true);
    EXPECT_EQ(c->position(), before);
    EXPECT_EQ(c->localPosition(), (Vector3{1, 0, 0}));

    // Sibling order, paths, and refusing a cycle.
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetParent(p);
    b->SetParent(p);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    // The children were c, a, b. Moving b to the front gives b, c, a, so c is at 1; then a goes to
    // 0, which gives a, b, c.
    EXPECT_EQ(c->GetSiblingIndex(), 1);
    a->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), a);
    EXPECT_EQ(p->Find("A"), a);
    // c is a child of p, so this would close a loop. It is refused with an error and p stays a
    // root.
    p->SetParent(c);
    EXPECT_TRUE(LogHas(LogLevel::Error, "under itself"));
    EXPECT_EQ(p->parent(), nullptr);
}

namespace {
struct WideTransform : Transform {
    float width = 100;
};
}  // namespace

TEST_F(ObjectModelTest, TransformSubclassReplacesThePlainTransform) {
    GameObject* parent = GameObject::Create("Canvas");
    GameObject* go = GameObject::CreateWith<WideTransform>("Panel");
    go->transform()->SetParent(parent->transform());
    auto* w = go->GetComponent<WideTransform>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(go->transform(), w);
    // The subclass stands in for the plain Transform and is not added beside it, so it is the only
    // component.
    EXPECT_EQ(go->components().size(), 1u);

    // Replacing later keeps pose and hierarchy.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetParent(parent->transform());
    other->transform()->SetLocalPosition({3, 4, 0});
    // Replaces the Transform the object already has, so a pointer taken from other->transform()
    // before this call must not be used after it.
    auto* ow = other->AddComponent<WideTransform>();
    EXPECT_EQ(ow->localPosition(), (Vector3{3, 4, 0}));
    EXPECT_EQ(ow->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(1), ow);
    // The clone keeps the subclass.
    GameObject* copy = Object::Instantiate(go);
    EXPECT_NE(copy->GetComponent<WideTransform>(), nullptr);
}

namespace {
struct SelfDestroyer : Component {
    int after = 0;
    void Update() override {
        DestroyImmediate(gameObject());
        ++after;  // still our memory until the frame ends
    }
    Routine Vanish() {
        co_await NextFrame();
        DestroyImmediate(gameObject());
        ++after;
        co_await NextFrame();
        ++after;  // never: the destroy stopped the routine
    }
    // Asks for the object's end at the end of the frame and ends the component at once, so the
    // later destroy meets a component that is already gone.
    void Boom() {
        Destroy(gameObject());
        DestroyImmediate(this);
        ++after;
    }
    KLONDERS_METHODS(SelfDestroyer, Component, {"Boom", &SelfDestroyer::Boom})
};
}  // namespace

TEST_F(ObjectModelTest, ObjectsMayDestroyThemselvesFromTheirOwnCallbacks) {
    Ref<SelfDestroyer> inUpdate = GameObject::Create("u")->AddComponent<SelfDestroyer>();
    GameObject* r = GameObject::Create("r");
    auto* routineOwner = r->AddComponent<SelfDestroyer>();
    // Keeps Update from destroying the object first, so that the routine does it. Routines run on
    // a disabled component, and so do the delayed calls used for the third object below.
    routineOwner->SetEnabled(false);
    Ref<SelfDestroyer> inRoutine = routineOwner;
    RoutineHandle h = routineOwner->StartRoutine(routineOwner->Vanish());
    auto* invoked = GameObject::Create("i")->AddComponent<SelfDestroyer>();
    invoked->SetEnabled(false);
    Ref<SelfDestroyer> inInvoke = invoked;
    invoked->Invoke("Boom", 0);
    // One frame covers all three cases: Update destroys the first object, the routine wakes and
    // destroys the second, and the delayed call then ends the third.
    Step();
    EXPECT_FALSE(inUpdate);
    EXPECT_FALSE(inRoutine);
    EXPECT_FALSE(inInvoke);
    EXPECT_TRUE(h.finished());
    // Runs on after the memory has been released, so a routine or call that was not really stopped
    // would get the chance to touch it.
    Step(2);
}

// The kept answers (a search by type, a world matrix) follow every change that alters them: each
// step compares them with a search and a product done from scratch.
TEST_F(ObjectModelTest, KeptSearchesAndWorldMatricesFollowEveryChange) {
    auto fresh = [] {
        std::vector<Derived*> all = Object::FindObjectsOfType<Derived>();  // never kept
        return all.empty() ? nullptr : all.front();
    };
    // Multiplies from the root down, the same order the kept matrix must use. Float products
    // depend on their grouping, and the comparison below is bit for bit.
    auto world = [](const Transform* t) {
        std::vector<const Transform*> chain;
        for (; t; t = t->parent()) chain.push_back(t);
        auto trs = [](const Transform* x) {
            return Matrix4x4::TRS(x->localPosition(), x->localRotation(), x->localScale());
        };
        Matrix4x4 m = trs(chain.back());
        // Starts one past the root, whose matrix is already in m.
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) m = m * trs(*it);
        return m;
    };
    auto turn = [](const Transform* t) {
        std::vector<const Transform*> chain;
        for (; t; t = t->parent()) chain.push_back(t);
        Quaternion q = chain.back()->localRotation();
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) q = q * (*it)->localRotation();
        return q;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(b->transform(), false);
    child->transform()->SetLocalPosition({1, 2, 0});
    Derived* onA = nullptr;
    // The steps build on one another and must stay in this order: onA is null until the second one
    // sets it, and the last two remove what the first two added. While b is inactive, only the
    // component on A can be found.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"added", [&] { child->AddComponent<Derived>(); }},
        {"an earlier root gets one", [&] { onA = a->AddComponent<Derived>(); }},
        {"roots reordered", [&] { a->transform()->SetAsLastSibling(); }},
        {"deactivated", [&] { b->SetActive(false); }},
        {"reactivated", [&] { b->SetActive(true); }},
        {"parent moved and turned",
         [&] {
             b->transform()->SetLocalPosition({5, 0, 0});
             b->transform()->SetLocalEulerAngles({0, 0, 90});
         }},
        {"parent turned again",
         [&] {
             b->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"turned itself",
         [&] {
             child->transform()->SetLocalEulerAngles({0, 0, -45});
         }},
        {"reparented", [&] { child->transform()->SetParent(a->transform(), true); }},
        {"grandparent scaled",
         [&] {
             a->transform()->SetParent(b->transform(), false);
             b->transform()->SetLocalScale({2, -1, 1});
         }},
        {"made persistent", [&] { Object::DontDestroyOnLoad(b); }},
        {"component destroyed", [&] { Object::DestroyImmediate(onA); }},
        {"object destroyed", [&] { Object::DestroyImmediate(child); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        // The result is dropped on purpose. The call makes the engine keep an answer that the
        // change must then invalidate; without it a stale answer could not show up. The rotation
        // below serves the same end.
        Object::FindObjectOfType<Derived>();  // kept from before the change
        if (child->alive()) child->transform()->rotation();
        change();
        EXPECT_EQ(Object::FindObjectOfType<Derived>(), fresh());
        // The last step destroys child, but no Step runs in this test, so its memory is still
        // there and alive() can be asked.
        if (child->alive()) {
            const Matrix4x4 kept = child->transform()->localToWorldMatrix(), full = world(child->transform());
            // Compares bytes rather than using ==, so even a difference in the last bit counts as
            // a mismatch.
            EXPECT_EQ(std::memcmp(&kept, &full, sizeof kept), 0);
            const Quaternion keptTurn = child->transform()->rotation(), fullTurn = turn(child->transform());
            EXPECT_EQ(std::memcmp(&keptTurn, &fullTurn, sizeof keptTurn), 0);
        }
    }
    EXPECT_EQ(Object::FindObjectOfType<Derived>(), nullptr);
}
