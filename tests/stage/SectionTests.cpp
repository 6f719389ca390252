/*
 * Checks that the section which Section::GetActiveSection() keeps is the one a fresh search of the
 * scenes would find. One test walks a table of changes, and each row works on the objects the rows
 * before it left behind, so their order matters. After each row the kept answer is compared with
 * the search, and the search with an expected name, so that both being wrong in the same way shows
 * too. A probe beside the sections repeats the comparison while their objects are being torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "stage/Section.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// The search the kept sections stand in for, done afresh.
Section* Searched() {
    // Sections on inactive objects are left out, disabled ones are not. The first result is the
    // active section, so the order of the search decides: scene by scene, and depth first by
    // sibling order within a scene.
    std::vector<Section*> all = Object::FindObjectsOfType<Section>();
    return all.empty() ? nullptr : all.front();
}

std::string NameOf(const Section* s) {
    return s ? s->gameObject()->name() : "none";
}

// Asks both from a section object's own teardown, where the dying object is still searched.
struct TeardownProbe : Component {
    // MakeSection points this at the fixture's list. It is read only when the two answers differ.
    std::vector<std::string>* mismatches = nullptr;
    void Check(const char* when) const {
        if (Section::GetActiveSection() != Searched()) mismatches->push_back(name() + "." + when);
    }
    void OnDisable() override { Check("OnDisable"); }
    void OnDestroy() override { Check("OnDestroy"); }
};

class SectionTest : public EngineFixture {
protected:
    GameObject* MakeSection(const char* name, bool active = true) {
        GameObject* go = GameObject::Create(name);
        // Set before the section is added, so that the inactive case has a section that joins an
        // already hidden object.
        go->SetActive(active);
        go->AddComponent<Section>();
        go->AddComponent<TeardownProbe>()->mismatches = &mismatches;
        return go;
    }
    std::vector<std::string> mismatches;
};

TEST_F(SectionTest, TheActiveSectionIsTheSearchsAnswerAfterEveryChange) {
    Scene one = SceneManager::CreateScene("One");
    Scene two = SceneManager::CreateScene("Two");
    SceneManager::SetActiveScene(one);
    // The rows fill these in as they run, which is why the lambdas capture by reference. Once a
    // row has destroyed an object, no later row may use its pointer.
    GameObject *a = nullptr, *b = nullptr, *holder = nullptr, *d = nullptr, *e = nullptr, *clone = nullptr;

    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    const std::vector<Change> changes = {
        {"nothing yet", [] {}, "none"},
        {"a section on an inactive object", [&] { a = MakeSection("A", false); }, "none"},
        {"its object shown", [&] { a->SetActive(true); }, "A"},
        {"the section disabled (still found)", [&] { a->GetComponent<Section>()->SetEnabled(false); }, "A"},
        {"a second root section", [&] { b = MakeSection("B"); }, "A"},
        {"the second moved first", [&] { b->transform()->SetAsFirstSibling(); }, "B"},
        {"a section below an earlier root (depth first)",
         [&] {
             holder = GameObject::Create("Holder");
             holder->transform()->SetAsFirstSibling();
             GameObject* c = MakeSection("C");
             // As a child of the first root, C is reached before the second root, B, although B
             // sits higher in the tree.
             c->transform()->SetParent(holder->transform());
         },
         "C"},
        {"its parent hidden", [&] { holder->SetActive(false); }, "B"},
        {"a section in the scene loaded later",
         [&] {
             // New objects land in the active scene, so Two is made active just while D is
             // created.
             SceneManager::SetActiveScene(two);
             d = MakeSection("D");
             SceneManager::SetActiveScene(one);
         },
         "B"},
        {"the first scene's sections hidden",
         [&] {
             a->SetActive(false);
             b->SetActive(false);
         },
         "D"},
        {"a persistent section (searched last)",
         [&] {
             e = MakeSection("E");
             // Persistent objects are searched after the loaded scenes, so E is the answer only
             // once neither scene has a visible section left.
             Object::DontDestroyOnLoad(e);
         },
         "D"},
        {"moved to the other scene by reparenting", [&] { b->transform()->SetParent(d->transform()); }, "D"},
        {"the later scene's section hidden", [&] { d->SetActive(false); }, "E"},
        {"a clone placed first",
         [&] {
             a->SetActive(true);
             clone = Object::Instantiate(a);
             clone->transform()->SetAsFirstSibling();
         },
         "A(Clone)"},
        {"its destroy requested (found until the pass)", [&] { Object::Destroy(clone); }, "A(Clone)"},
        {"the destroy pass", [] { Engine::StepFrames(1, 1.0f / 60.0f); }, "A"},
        {"a second section on the same object", [&] { a->AddComponent<Section>(); }, "A"},
        {"the first of the two destroyed at once",
         [&] { Object::DestroyImmediate(a->GetComponent<Section>()); }, "A"},
        {"the object destroyed at once", [&] { Object::DestroyImmediate(a); }, "E"},
        {"the other scene shown and unloaded",
         [&] {
             // Shown first, so that D is in front of E again and the unload takes away the section
             // that is the current answer.
             d->SetActive(true);
             SceneManager::UnloadSceneAsync(two);
             Engine::StepFrames(1, 1.0f / 60.0f);
         },
         "E"},
        {"the last one destroyed", [&] { Object::DestroyImmediate(e); }, "none"},
    };
    for (const Change& change : changes) {
        change.apply();
        Section* searched = Searched();
        EXPECT_EQ(Section::GetActiveSection(), searched) << change.what;
        EXPECT_EQ(NameOf(searched), change.expected) << change.what;
    }
    // The message is built only if the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
}

}  // namespace
