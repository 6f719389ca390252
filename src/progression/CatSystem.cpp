/*
 * Keeps the player's pets in memory, in the save and in the stat sums that combat reads. TakeSetup
 * supplies the design records, Start has Init build the pets and slots from them and the save, and
 * the other methods then change that state. A change to a pet or slot is written to the save as it
 * happens, and equipping, unequipping or levelling also recomputes the sums. Slots refer to pets
 * by their position in the list, while a pet's own level and ownership are saved under its record
 * id, so reordering the records changes who is equipped but not who is owned.
 */
#include "progression/CatSystem.h"

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestManager.h"
#include "progression/Fish.h"
#include "services/Analytics.h"
#include "ui/overlays/Notif.h"

namespace Cats {

engine::FirstInstance<CatSystem> CatSystem::instance;

namespace {
// A changed count may make a pet upgradable.
const Inventory::Notice::Id kInventoryJoined = Inventory::ItemsChanged().Add([] {
    // Registered during static initialisation and not tied to a component's life, so a notice can
    // come while no CatSystem exists.
    if (CatSystem::instance) CatSystem::instance->CheckPetNotif();
});
constexpr float kToastSeconds = 1.0f;
// The sums run from stat 0 up to this one; a stat added to the enum after ATTACK_SPEED would be
// left out until this is changed.
constexpr int kLastStat = static_cast<int>(ComputationStat::ATTACK_SPEED);
}  // namespace

void CatSystem::TakeSetup(const CatSetup& setup, const engine::DataRegistry& registry) {
    // Has to happen before Start, since Init does nothing while the records are empty.
    records = CatSetup::Records(registry);
    initialEquip = setup.initialEquip;
    petSlotCostItem = setup.petSlotCostItem;
    petSlotCostAmount = setup.petSlotCostAmount;
}

void CatSystem::Awake() {
    // Remembered so that a rejected copy neither loads in Start nor cleans up in OnDestroy.
    kept_ = instance.Keep(this);
}

void CatSystem::Start() {
    if (!kept_) return;
    Init();
    CheckPetNotif();
}

void CatSystem::OnDestroy() {
    if (!kept_) return;
    // This is a reference to the shared PetBonuses sums, not a member of its own. Without the
    // check above, a rejected copy would wipe the kept system's bonuses as it goes.
    computedStats.clear();
    instance.Release(this);
}

bool CatSystem::isUnlocked() const {
    // With no stage set the pets count as locked, the opposite of quick loot, which is open
    // without a requirement.
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void CatSystem::Init() {
    // Without a pet list there is nothing to load: the sums stay as they were set.
    if (records.empty()) return;
    // The pets are rebuilt first because the slot checks below look them up with GetCat. Cat
    // pointers taken before a second Init no longer belong to the list.
    cats.clear();
    for (const CatRecord* record : records)
        if (record) cats.push_back(std::make_shared<Cat>(*record));
    auto& store = DataManager::Store();
    // Each slot is read, given its default if it has no key, then checked against the pets and the
    // slots before it. Testing the key rather than -1 keeps a slot saved as empty from being
    // refilled. Stored pets 4, 4, 2 load as 4, -1, 2. The corrections stay in memory; nothing is
    // written back here.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const std::string key = std::string(DataManager::PETS_KEY) + "equiped" + std::to_string(slot);
        PetEquipSlot stored = DataManager::GetPetEquipSlotInfo(slot);
        // A fresh save starts with the design's pets in their slots.
        if (!store.HasKey(key) && slot < static_cast<int>(initialEquip.size()))
            stored.petIndex = initialEquip[static_cast<std::size_t>(slot)];
        if (stored.petIndex != -1 && !GetCat(stored.petIndex)) {
            engine::Log::Warning("CatSystem: slot " + std::to_string(slot) + " holds " +
                                 std::to_string(stored.petIndex) + ", which is no pet; it counts as empty");
            stored.petIndex = -1;
        }
        // A pet in two slots would count twice: the later slot counts as empty.
        for (int earlier = 0; earlier < slot && stored.petIndex != -1; ++earlier)
            if (equipedSlots[static_cast<std::size_t>(earlier)].petIndex == stored.petIndex) {
                engine::Log::Warning("CatSystem: pet " + std::to_string(stored.petIndex) + " is in slots " +
                                     std::to_string(earlier) + " and " + std::to_string(slot) +
                                     "; the second counts as empty");
                stored.petIndex = -1;
            }
        equipedSlots[static_cast<std::size_t>(slot)] = stored;
    }
    // The last slot's lock comes from its own saved flag and overrides whatever the slot record
    // just loaded says.
    equipedSlots[SLOT_COUNT - 1].slotUnlocked = DataManager::IsPetSlotUnlocked();
    for (auto& cat : cats) {
        const PetData data = DataManager::LoadCatData(cat->data->id);
        cat->level = data.level;
        // A pet the design gives from the start is owned whatever the save says.
        cat->unlocked = data.unlocked == 1 || cat->data->initiallyUnlocked;
        // An owned pet never saved is at its first level.
        if (cat->unlocked && cat->level < 1) cat->level = 1;
        // The food item points back at its pet with a raw pointer, so it must be set again each
        // time the pets are rebuilt.
        if (auto* fish = dynamic_cast<Fish*>(cat->FishItem())) fish->pet = cat.get();
    }
    // Comes last because the sums depend on both the slots and the levels loaded above.
    GetCatStatsTotal();
}

Cat* CatSystem::GetCat(int petIndex) const {
    if (petIndex < 0 || petIndex >= static_cast<int>(cats.size())) return nullptr;
    return cats[static_cast<std::size_t>(petIndex)].get();
}

int CatSystem::GetCatIndex(const Cat* cat) const {
    // Compares addresses, so a copy of a pet is not found. Null gives -1 as well, since the list
    // holds no null pets, and EquipCat and UnequipCat rely on that to refuse it.
    for (std::size_t i = 0; i < cats.size(); ++i)
        if (cats[i].get() == cat) return static_cast<int>(i);
    return -1;
}

bool CatSystem::UnlockCat(Cat* cat) {
    // All refusals come before the first payment, so a refused unlock costs nothing.
    if (!cat || !cat->CanUnlock(false) || !Inventory::instance) return false;
    Inventory::instance->ConsumeCoin(cat->GetUnlockGoldRequired(), false);
    Inventory::instance->AddItem(cat->FishItem(), -cat->GetUnlockTokenRequired(), false, true);
    cat->level = 1;
    cat->unlocked = true;
    AchievementManager::RegisterEvent(AchievementEvent::UNLOCK_PET, 1, false);
    SaveCatData(*cat);
    Analytics::PetUnlock(cat->data->petName);
    CheckPetNotif();
    return true;
}

bool CatSystem::LevelUp(Cat* cat, bool isTutorial) {
    if (!cat) return false;
    // A tutorial level is free and skips CanLevelUp altogether, so the caller answers for whether
    // the pet may rise.
    if (!isTutorial) {
        if (!cat->CanLevelUp(false) || !Inventory::instance) return false;
        // Priced at the next level, before the level changes.
        const int coins = cat->GetLevelUpGoldRequired();
        const int tokens = cat->GetLevelUpTokenRequired();
        Inventory::instance->ConsumeCoin(coins, false);
        Inventory::instance->AddItem(cat->FishItem(), -tokens, false, true);
    }
    ++cat->level;
    SaveCatData(*cat);
    DailyQuestManager::RegisterEvent(QuestEvent::LEVEL_UP_PET, 1, false);
    Analytics::PetLevelUp(cat->data->petName);
    CheckPetNotif();
    // The pet may be equipped, in which case its new level changes the sums combat reads.
    GetCatStatsTotal();
    return true;
}

// Grants the pet without price, achievement event or analytics. The level is left alone; one below
// 1 is raised to 1 by the next Init.
bool CatSystem::UnlockCatForced(Cat* cat) {
    if (!cat) return false;
    cat->unlocked = true;
    SaveCatData(*cat);
    return true;
}

bool CatSystem::EquipCat(Cat* cat) {
    const int index = GetCatIndex(cat);
    if (index < 0 || GetEquipedSlotIndex(cat) >= 0) return false;
    // Returns -1 when each open slot is taken; nothing is swapped out to make room.
    const int slot = GetEmptyEquipedCatIndex();
    if (slot < 0) return false;
    equipedSlots[static_cast<std::size_t>(slot)].petIndex = index;
    DataManager::SavePetEquipSlotInfo(equipedSlots[static_cast<std::size_t>(slot)], slot);
    GetCatStatsTotal();
    return true;
}

bool CatSystem::UnequipCat(Cat* cat) {
    const int slot = GetEquipedSlotIndex(cat);
    if (slot < 0) return false;
    // Only the pet is removed; the slot's unlocked flag is saved back unchanged.
    equipedSlots[static_cast<std::size_t>(slot)].petIndex = -1;
    DataManager::SavePetEquipSlotInfo(equipedSlots[static_cast<std::size_t>(slot)], slot);
    GetCatStatsTotal();
    return true;
}

// Only tests the price and, if asked, shows a message when it falls short; the payment is made in
// UnlockPetSlot. A missing inventory or unknown cost item counts as not affordable.
bool CatSystem::CanUnlockPetSlot(bool hasNotif) const {
    const Inventory* inventory = Inventory::instance.get();
    InventoryItem* item = inventory ? inventory->GetItem(petSlotCostItem) : nullptr;
    if (item && inventory->HasItem(item, petSlotCostAmount)) return true;
    if (hasNotif) {
        std::string text;
        if (petSlotCostItem == Inventory::COIN_ID)
            text = LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GOLD);
        else if (petSlotCostItem == Inventory::GEM_ID)
            text = LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS);
        else
            text = "Not enough " + (item ? item->name : std::string("items"));
        Notif::Show(text, kToastSeconds);
    }
    return false;
}

// Does not test the price itself, so CanUnlockPetSlot has to be asked first. The cost is taken by
// adding a negative amount.
void CatSystem::UnlockPetSlot() {
    if (Inventory::instance)
        Inventory::instance->AddItem(Inventory::instance->GetItem(petSlotCostItem), -petSlotCostAmount, false,
                                     true);
    DataManager::UnlockPetSlot();
    equipedSlots[SLOT_COUNT - 1].slotUnlocked = true;
}

void CatSystem::SelectPetStar(int index) {
    if (index < 0 || index >= SLOT_COUNT) return;
    DataManager::SaveSelectedPet(index);
}

int CatSystem::GetSelectedPetStar() const {
    const int stored = DataManager::GetSelectedPet();
    if (stored >= 0 && stored < SLOT_COUNT) return stored;
    // Logs once for a run of the same bad value, as this may be asked repeatedly. A stored 7 is
    // logged, further 7s are silent, and a 5 after that is logged again. The initial 0 is a valid
    // slot, so it cannot hide a bad value.
    if (warnedSelected_ == stored) return 0;
    warnedSelected_ = stored;
    engine::Log::Warning("CatSystem: the followed slot " + std::to_string(stored) +
                         " is no slot; slot 0 follows");
    return 0;
}

std::array<int, CatSystem::SLOT_COUNT> CatSystem::GetEquipedIndexes() const {
    std::array<int, SLOT_COUNT> out{};
    for (int i = 0; i < SLOT_COUNT; ++i)
        out[static_cast<std::size_t>(i)] = equipedSlots[static_cast<std::size_t>(i)].petIndex;
    return out;
}

std::array<Cat*, CatSystem::SLOT_COUNT> CatSystem::GetEquipedCats() const {
    std::array<Cat*, SLOT_COUNT> out{};
    for (int i = 0; i < SLOT_COUNT; ++i)
        out[static_cast<std::size_t>(i)] = GetCat(equipedSlots[static_cast<std::size_t>(i)].petIndex);
    return out;
}

int CatSystem::GetEquipedSlotIndex(const Cat* cat) const {
    const int index = GetCatIndex(cat);
    if (index < 0) return -1;
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (equipedSlots[static_cast<std::size_t>(i)].petIndex == index) return i;
    return -1;
}

int CatSystem::GetEmptyEquipedCatIndex() const {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const PetEquipSlot& slot = equipedSlots[static_cast<std::size_t>(i)];
        if (slot.slotUnlocked && slot.petIndex == -1) return i;
    }
    return -1;
}

std::vector<std::string> CatSystem::EquipedPetNames() const {
    std::vector<std::string> out;
    // Empty slots keep their place, so the position in the result is the slot number.
    for (Cat* cat : GetEquipedCats()) out.push_back(cat ? cat->data->petName : std::string());
    return out;
}

// Recomputes from scratch rather than adjusting, so it can be called after any change without
// counting a pet twice. Each stat starts at 0 and sits at the position of its enum value, even
// with no pet equipped. The returned reference is the shared list, which the next call overwrites.
const std::vector<CatStatValue>& CatSystem::GetCatStatsTotal() {
    std::vector<CatStatValue> sums;
    for (int s = 0; s <= kLastStat; ++s) sums.push_back({static_cast<ComputationStat>(s), 0.0f});
    for (Cat* cat : GetEquipedCats())
        if (cat)
            for (CatStatValue& sum : sums) sum = sum + cat->GetStat(sum.stat);
    computedStats = std::move(sums);
    return computedStats;
}

float CatSystem::GetStatsTotal(ComputationStat statType) const {
    // Reads the sums as last computed; a change to a slot or level shows here only after
    // GetCatStatsTotal has run.
    return PetBonuses::Total(statType);
}

void CatSystem::SaveCatData(const Cat& cat) const {
    // Ownership is stored as 1 or 0, and Init takes exactly 1 as owned.
    DataManager::SavePetData(cat.data->id, PetData{cat.data->id, cat.unlocked ? 1 : 0, cat.level});
}

void CatSystem::CheckPetNotif() {
    if (!OverworldMenu::instance) return;
    bool any = false;
    for (const auto& cat : cats) any = any || cat->HasNotif();
    // Called with false too, so the badge goes away once no pet has anything to show or while the
    // feature is locked.
    OverworldMenu::instance->ShowPetsNotif(any && isUnlocked());
}

}  // namespace Cats
