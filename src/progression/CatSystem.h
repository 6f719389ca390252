#pragma once
#include <vector>

#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "progression/Cats.h"

namespace Cats {

// The pets: equip slots and the summed stats of the equipped pets that combat reads.
// The pet list, levelling and screens come with the pet menu.
class CatSystem : public engine::Component {
public:
    // One of the three equip slots, a save record (core/save/SaveRecords.h).
    using PetEquipSlot = ::PetEquipSlot;

    static engine::FirstInstance<CatSystem> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    // The kept one clears the sums it leaves behind.
    void OnDestroy() override;

    // The sums over the equipped pets, at most one entry per stat kind: the combat model's record.
    std::vector<CatStatValue>& computedStats = PetBonuses::Sums();

    // The equipped pets' summed value of that stat; 0 when the list has no entry for it.
    float GetStatsTotal(ComputationStat statType) const;
    // Shows the hub's pet badge when some pet can be unlocked or levelled, hides it otherwise;
    // nothing without a hub menu.
    void CheckPetNotif();

private:
    bool AnyPetUpgradable() const;

    bool kept_ = false;
};

}  // namespace Cats

using Cats::CatSystem;
