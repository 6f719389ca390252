/*
 * Creates the selected pet's figure for a stage and puts it beside the current player character.
 * CreatePets finds or makes the spawner, reads the equipped pets from CatSystem and builds at most
 * one figure; PositionPets later moves that figure back to the player. The size of places doubles
 * as the record that creation has already run.
 */
#include "progression/PetsSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "progression/CatSystem.h"
#include "progression/PetController.h"

namespace Cats {

engine::NewestInstance<PetsSpawner> PetsSpawner::instance;

namespace {
// Null when there is no current character; SetFront then clears the target and leaves the figure
// where it is.
engine::Transform* Front() {
    Player* player = PlayerCharacterContainer::Current();
    return player ? player->transform() : nullptr;
}
}  // namespace

void PetsSpawner::Awake() {
    instance.Claim(this);
}

void PetsSpawner::Start() {
    if (createOnStart) CreatePets();
}

void PetsSpawner::OnDestroy() {
    instance.Release(this);
}

PetController* PetsSpawner::MakeFigure(const CatRecord& pet) {
    engine::GameObject* go = engine::GameObject::Create("Pet " + std::to_string(pet.id));
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(pet.figureSprite);
    sprite->sortingLayerName = "Characters";
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(pet.figureAnimator);
    auto* controller = go->AddComponent<PetController>();
    controller->animator = animator;
    return controller;
}

void PetsSpawner::CreatePets() {
    CatSystem* system = CatSystem::instance.get();
    if (!system) return;
    PetsSpawner* spawner = instance.get();
    if (!spawner) {
        spawner = engine::GameObject::Create("Pets Spawner")->AddComponent<PetsSpawner>();
        instance.Claim(spawner);  // a scene being built wakes it later
    }
    const auto equipped = system->GetEquipedCats();
    // Makes repeated calls harmless. Because places is sized before the checks below, an empty
    // selected slot also counts as done, and equipping a pet afterwards adds no figure to this
    // spawner.
    if (spawner->places.size() == equipped.size()) return;
    spawner->places.assign(equipped.size(), {});
    const int selected = system->GetSelectedPetStar();
    if (selected >= static_cast<int>(equipped.size())) return;
    Cat* pet = equipped[static_cast<std::size_t>(selected)];
    if (!pet) return;  // the followed slot is empty: no pet follows
    PetController* figure = MakeFigure(*pet->data);
    figure->transform()->SetParent(spawner->transform());
    figure->SetFront(Front(), FRONT_RADIUS);
    // The figure goes in the first place whichever slot is selected, since PositionPets looks only
    // there: selecting slot 2 still fills places[0].
    spawner->places.front() = figure;
    engine::Log::Info("Pets: " + pet->data->petName + " follows");
}

void PetsSpawner::PositionPets() {
    if (!instance || instance->places.empty()) return;
    // Resets the target and position only; the figure's follow state carries on.
    if (PetController* figure = instance->places.front().get()) figure->SetFront(Front(), FRONT_RADIUS);
}

}  // namespace Cats
