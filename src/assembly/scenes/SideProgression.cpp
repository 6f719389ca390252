/*
 * Puts the managers of side progression into the scene, and also builds the skip-ticket widget and
 * the pet practice arena. The managers are components on new game objects of their own: a design
 * record is looked up in the DataRegistry and handed over if it exists, and the stage that gates a
 * feature is resolved through SceneData. Where a setup record is missing the manager is still
 * created, without that data. BuildPetSystem serves both the normal start-up in
 * BuildSideProgression and the arena, which calls it only when no pet system exists yet.
 */
#include "assembly/scenes/SideProgression.h"

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/SkipTicketMenu.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/Campaign.h"
#include "hub/ChapterInfo.h"
#include "hub/FeatureGate.h"
#include "progression/AchievementManager.h"
#include "progression/AutoLootManager.h"
#include "progression/CatSystem.h"
#include "progression/DailyQuestManager.h"
#include "progression/DispatchSystem.h"
#include "progression/PetsSpawner.h"
#include "stage/ArenaScene.h"
#include "tutorial/VariableManager.h"

namespace Scenes {

Cats::CatSystem* BuildPetSystem(const SceneData& data) {
    const engine::DataRegistry& registry = engine::DataRegistry::Main();
    auto* pets = engine::GameObject::Create("Cat System")->AddComponent<CatSystem>();
    if (const Cats::CatSetup* setup = Cats::CatSetup::Find(registry)) pets->TakeSetup(*setup, registry);
    // Design data and gating stage are both set before Init, which is the last step; keep anything
    // Init may read above it.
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

    auto* achievements =
        engine::GameObject::Create("Achievement Manager")->AddComponent<AchievementManager>();
    if (const AchievementSetup* setup = AchievementSetup::Find(registry)) achievements->TakeSetup(*setup);

    auto* dispatch = engine::GameObject::Create("Dispatch System")->AddComponent<DispatchSystem>();
    dispatch->requiredCompleteStage = data.FindStage(gates.dispatch);
    // The three callbacks let DispatchSystem turn ids and drop tables into the game's own
    // chapters, items and tables. They hold references to data and the registry, so both must
    // outlive any use of them.
    if (const DispatchSetup* setup = DispatchSetup::Find(registry))
        dispatch->TakeSetup(
            *setup,
            [&data, &registry](const std::string& id) -> ChapterInfo* {
                // The id finds the design record, not the live chapter, so the chapter is then
                // matched by number and event flag together. A design with number 2 and isEvent
                // false gives story chapter 2 and passes over event chapter 2.
                const ChapterData* design = registry.Find<ChapterData>(Campaign::kChapterType, id);
                for (const auto& chapter : data.campaign.chapters)
                    if (design && chapter->chapterNumber == design->info.chapterNumber &&
                        chapter->isEvent == design->info.isEvent)
                        return chapter.get();
                // Reached for an unknown id as well as for a design with no chapter in the
                // campaign.
                return nullptr;
            },
            [&data](int id) { return data.items.Find(id); },
            [&data](const DropTableRecord& table) { return data.items.MakeTable(table); });

    BuildPetSystem(data);

    auto* autoLoot = engine::GameObject::Create("Auto Loot Manager")->AddComponent<AutoLootManager>();
    if (const AutoLootData* loot = AutoLootData::Find(registry)) {
        autoLoot->TakeData(*loot, data.items.ItemsList());
        // This gate comes from the loot record itself, not from HubGatesData, so without the
        // record no stage is set here.
        autoLoot->completeStageRequirement = data.FindStage(loot->completeStageRequirement);
    }
}

void BuildSkipTicketWidget(engine::Transform* parent) {
    engine::RectTransform* root =
        SceneUi::MakeRect("Skip Ticket Widget", parent, {0.5f, 1}, {0, -485}, {520, 80});
    // The menu sits on the root while the panel and the place holder are children, so either can
    // be switched off with the menu still running.
    auto* menu = root->gameObject()->AddComponent<SkipTicketMenu>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Skip Ticket Panel", root);
    SceneUi::AddImage(panel, {0.12f, 0.16f, 0.22f, 0.9f}, false);
    SceneUi::AddLabel(SceneUi::MakeRect("Skip Ticket Caption", panel, {0, 0.5f}, {110, 0}, {200, 70}),
                      LocalizationTermConstants::GetLocalized("TICKETS"), 32);
    menu->ticketText =
        SceneUi::AddLabel(SceneUi::MakeRect("Skip Ticket Text", panel, {0.5f, 0.5f}, {30, 0}, {160, 70}), "",
                          36, {0.9f, 0.8f, 1, 1});
    engine::RectTransform* countdown =
        SceneUi::MakeRect("Skip Ticket Countdown", panel, {1, 0.5f}, {-80, 0}, {140, 70});
    menu->regenCountdownText = SceneUi::AddLabel(countdown, "", 30, {0.8f, 0.8f, 0.8f, 1});
    menu->countdownPanel = countdown->gameObject();
    menu->skipTicketPanel = panel->gameObject();
    // Energy off: the tickets are what quick loot costs, and the widget says so.
    engine::RectTransform* placeHolder =
        SceneUi::MakeRect("Skip Ticket Place Holder", root, {0.5f, 0}, {0, -20}, {520, 30});
    SceneUi::AddLabel(placeHolder, LocalizationTermConstants::GetLocalized("QUICK_LOOT_WITH_TICKETS"), 24);
    menu->skipTicketPlaceHolder = placeHolder->gameObject();
}

void BuildPetArena(engine::Scene scene) {
    // The sums are in place before the klonders start and read them.
    if (!CatSystem::instance) BuildPetSystem(SceneData::Main());
    ArenaScene::BuildScene(scene);
    // createOnStart is set right after the component is made, so that it is in place by the time
    // the spawner starts.
    engine::GameObject::Create("Pets Spawner")->AddComponent<PetsSpawner>()->createOnStart = true;
}

}  // namespace Scenes
