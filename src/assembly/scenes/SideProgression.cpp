#include "assembly/scenes/SideProgression.h"

#include "assembly/scenes/SceneData.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "hub/FeatureGate.h"
#include "progression/AutoLootManager.h"
#include "progression/CatSystem.h"
#include "progression/DailyQuestManager.h"
#include "progression/PetsSpawner.h"
#include "stage/ArenaScene.h"
#include "tutorial/VariableManager.h"

namespace Scenes {

Cats::CatSystem* BuildPetSystem(const SceneData& data) {
    const engine::DataRegistry& registry = engine::DataRegistry::Main();
    auto* pets = engine::GameObject::Create("Cat System")->AddComponent<CatSystem>();
    if (const Cats::CatSetup* setup = Cats::CatSetup::Find(registry)) pets->TakeSetup(*setup, registry);
    pets->requiredCompleteStage = data.FindStage(HubGatesData::Current().pets);
    pets->Init();
    return pets;
}

void BuildSideProgression(const SceneData& data) {
    const engine::DataRegistry& registry = engine::DataRegistry::Main();
    const HubGatesData& gates = HubGatesData::Current();

    auto* variables =
        engine::GameObject::Create("Variable Manager")->AddComponent<Tutorial::VariableManager>();
    variables->variables = Tutorial::VariableManager::Declared(registry);

    auto* quests = engine::GameObject::Create("Daily Quest Manager")->AddComponent<DailyQuestManager>();
    if (const DailyQuestSetup* setup = DailyQuestSetup::Find(registry)) quests->TakeSetup(*setup, registry);
    quests->requiredCompleteStage = data.FindStage(gates.dailyQuests);

    BuildPetSystem(data);

    auto* autoLoot = engine::GameObject::Create("Auto Loot Manager")->AddComponent<AutoLootManager>();
    if (const AutoLootData* loot = AutoLootData::Find(registry)) {
        autoLoot->TakeData(*loot, data.items.ItemsList());
        autoLoot->completeStageRequirement = data.FindStage(loot->completeStageRequirement);
    }
}

void BuildPetArena(engine::Scene scene) {
    // The sums are in place before the klonders start and read them.
    if (!CatSystem::instance) BuildPetSystem(SceneData::Main());
    ArenaScene::BuildScene(scene);
    engine::GameObject::Create("Pets Spawner")->AddComponent<PetsSpawner>()->createOnStart = true;
}

}  // namespace Scenes
