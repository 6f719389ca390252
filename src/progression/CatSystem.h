#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "progression/Cats.h"

class StageInfo;

namespace Cats {

// The pets: who is owned and at what level, the three equip slots, and the summed stats of the
// equipped pets that combat reads (through the combat model's PetBonuses). The design records
// stay read-only; levels and ownership live in `cats`, built from them at start-up.
class CatSystem : public engine::Component {
public:
    using PetEquipSlot = ::PetEquipSlot;
    static constexpr int SLOT_COUNT = 3;

    static engine::FirstInstance<CatSystem> instance;

    // --- Design data (set by the scene) ---
    std::vector<const CatRecord*> records;  // in pet-index order
    std::vector<int> initialEquip;          // a fresh save's slots
    int petSlotCostItem = 0;                // the third slot's price
    int petSlotCostAmount = 0;
    StageInfo* requiredCompleteStage = nullptr;
    void TakeSetup(const CatSetup& setup, const engine::DataRegistry& registry);

    // --- State ---
    std::vector<std::shared_ptr<Cat>> cats;  // a pet's index here is its pet index
    std::array<PetEquipSlot, SLOT_COUNT> equipedSlots{};
    std::vector<CatStatValue>& computedStats = PetBonuses::Sums();

    // The first one is kept across scenes (and loads); later copies destroy themselves.
    void Awake() override;
    // Init, then the pet badge.
    void Start() override;
    void OnDestroy() override;

    bool isUnlocked() const;
    // Loads the slots and the pets from the store and recomputes the sums.
    void Init();

    bool UnlockCat(Cat* cat);
    bool LevelUp(Cat* cat, bool isTutorial);
    bool UnlockCatForced(Cat* cat);
    // Into the first empty open slot; refused for a pet already in a slot.
    bool EquipCat(Cat* cat);
    bool UnequipCat(Cat* cat);
    bool CanUnlockPetSlot(bool hasNotif) const;
    void UnlockPetSlot();
    // The followed slot; a stored value outside 0-2 reads as 0, with one log line.
    void SelectPetStar(int index);
    int GetSelectedPetStar() const;

    std::array<int, SLOT_COUNT> GetEquipedIndexes() const;
    // Three entries, none where the slot is empty.
    std::array<Cat*, SLOT_COUNT> GetEquipedCats() const;
    int GetEquipedSlotIndex(const Cat* cat) const;
    int GetEmptyEquipedCatIndex() const;
    int GetCatIndex(const Cat* cat) const;
    Cat* GetCat(int petIndex) const;  // none for an index that is no pet
    // The equipped pets' name terms (empty where a slot is empty), for the launch report.
    std::vector<std::string> EquipedPetNames() const;

    const std::vector<CatStatValue>& GetCatStatsTotal();
    float GetStatsTotal(ComputationStat statType) const;
    void SaveCatData(const Cat& cat) const;
    void CheckPetNotif();

private:
    bool kept_ = false;
    mutable int warnedSelected_ = 0;  // the bad followed slot last logged (0: none)
};

}  // namespace Cats

using Cats::CatSystem;
