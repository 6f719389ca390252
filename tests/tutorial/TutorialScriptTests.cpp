// The scenes' tutorials as design data: what the check at load names, and the shipped files.
#include <gtest/gtest.h>

#include "combat/fighter/FighterData.h"
#include "economy/ItemCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hub/StageDifficultyMenu.h"
#include "player/UnlockablePlayerMoves.h"
#include "support/FoundFixture.h"
#include "tutorial/Dialogue.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/VariableManager.h"

namespace {

// Registers the types that tutorial files refer to, into a registry the test owns. FighterData is
// not among them, so a test that needs boss names resolved has to add it before loading.
void RegisterTutorialTypes(engine::DataRegistry& registry) {
    engine::SpriteRegistry::Register(registry);
    UnlockablePlayerMovesData::Register(registry);
    ItemCatalogue::Register(registry);
    Tutorial::VariableManager::Register(registry);
    DialogueSystem::DialogueData::Register(registry);
    Tutorial::TutorialScriptData::Register(registry);
}

// The script in broken.json has one fault per step and one in its anchor. The other two texts hold
// one valid variable and one valid dialogue, so "NOPE" and "goodbye" fail as unknown ids and not
// because those tables are empty.
TEST(TutorialScriptData, TheCheckNamesFileRecordAndFieldOfEachBrokenReference) {
    engine::DataRegistry registry;
    RegisterTutorialTypes(registry);
    FighterData::Register(registry);  // a boss splash names its boss's fighter record
    const engine::DataErrors errors = registry.LoadFromTexts({
        {"tutorial/variables.json", R"({"variables": [{"id": "STEP", "value": "0"}]})"},
        {"tutorial/dialogues.json", R"({"dialogues": [{"id": "hello", "term": "HELLO"}]})"},
        {"tutorial/broken.json", R"({"tutorial": [{"id": "Broken Scene",
            "steps": [
              {"id": "a", "type": "teleport"},
              {"id": "b", "type": "variableChange", "changes": [{"variable": "NOPE", "value": "1"}]},
              {"id": "c", "type": "showDialogue", "dialogue": "goodbye"},
              {"id": "d", "type": "spotlight", "anchor": "nowhere"},
              {"id": "e", "type": "group", "steps": ["missing"]},
              {"id": "f", "type": "bossSplash", "boss": "nobody"}],
            "anchors": [{"id": "x", "kind": "named"}]}]})"},
    });
    // Field paths come in two forms, by position and by id: step "d" is at index 3, yet its bad
    // anchor is reported as steps.d.anchor, while the unknown type of step "a" is steps[0].type.
    // The message printed here lists what was reported, which helps when one of the later checks
    // fails too.
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps[0].type")) << errors.Message();
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps[1].changes[0].variable"));
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps[2].dialogue"));
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps.d.anchor"));
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps.e.steps"));
    // The anchor has the kind "named" but gives no target, so the error must name a field that is
    // absent from the text.
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "anchors[0].target"));
    EXPECT_TRUE(errors.Has("tutorial/broken.json", "Broken Scene", "steps.f.boss"));
}

// An object matches by the bare record id, or by the id, one space and digits to the end. So
// "robot_chief 12" passes, "robot_chief 6b" fails on its last letter, and "robot_chief_tutorial 6"
// fails although it begins with the id.
TEST(TutorialScriptData, ABossSplashFindsTheEnemyBuiltFromItsRecordOnly) {
    const struct {
        const char* object;
        bool matches;
    } cases[] = {{"robot_chief", true},     {"robot_chief 6", true},
                 {"robot_chief 12", true},  {"robot_chief_tutorial 6", false},
                 {"robot_chief 6b", false}, {"robot_chief ", false},
                 {"robot_chie", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Tutorial::IsBuiltFrom(c.object, "robot_chief"), c.matches) << c.object;
}

TEST(TutorialScriptData, TheShippedTutorialsLoad) {
    engine::DataRegistry registry;
    RegisterTutorialTypes(registry);
    // This loads the whole design folder. Searching backwards from position 0 can only match at
    // the very start, so the loop below fails just for errors whose path begins with "tutorial/".
    const engine::DataErrors errors = registry.Load(engine::DataRegistry::DesignDataDir());
    // Other types' files are not registered here: only this folder's complaints count.
    for (const engine::DataError& e : errors.All())
        EXPECT_EQ(e.file.rfind("tutorial/", 0), std::string::npos) << e.ToString();
    // An absent folder would raise no tutorial errors either, so the two scenes must also be
    // present by name.
    for (const char* scene : {"Tutorial Stage", "Over World"})
        EXPECT_TRUE(registry.Contains(Tutorial::TutorialScriptData::kType, scene)) << scene;
}

class SpotlightAnchorTest : public FoundFixture {};

// Runs three rounds of copy and destroy on one anchor. An action added per copy would leave three
// entries in the list instead of one.
TEST_F(SpotlightAnchorTest, AnAnchorsOwnActionIsAddedOnceHoweverOftenItCopies) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Difficulty Play Button");
    go->AddComponent<engine::Button>();
    go->AddComponent<PlayButton>();
    auto* anchor = engine::GameObject::Create("Anchor")->AddComponent<PlayButtonUIInstantiator>();
    anchor->targetUIType = TargetUIType::DYNAMIC_UIs;
    anchor->autoInstantiate = false;
    anchor->isFree = true;
    for (int i = 0; i < 3; ++i) {
        anchor->Instantiate();
        // Without this stop, rounds that copied nothing could still leave one entry and pass the
        // final check.
        ASSERT_TRUE(anchor->instance);
        anchor->DestroyInstance();
        anchor->targetObject = nullptr;  // found again at the next copy
    }
    EXPECT_EQ(anchor->buttonFunctions.size(), 1u);
}

}  // namespace
