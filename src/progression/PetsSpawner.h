#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class PetController;

namespace Cats {

struct CatRecord;

// Places the followed pet beside the klonder in a stage: the equipped pet of the selected slot,
// at most one figure a stage. One per stage scene, made by the first CreatePets there.
class PetsSpawner : public engine::Component {
public:
    static constexpr float FRONT_RADIUS = 0.5f;

    static engine::NewestInstance<PetsSpawner> instance;

    std::vector<engine::Ref<PetController>> places;  // one per equipped slot; the first holds the figure
    // Places the pets itself when it starts (a scene without a stage to ask for them).
    bool createOnStart = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called by the stage when it sets up its pets, and after each section transition.
    static void CreatePets();
    static void PositionPets();

    // The selected pet's figure: its sprite and animator, with a PetController.
    static PetController* MakeFigure(const CatRecord& pet);
};

}  // namespace Cats

using Cats::PetsSpawner;
