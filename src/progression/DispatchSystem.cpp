/*
 * Runs the dispatch missions from design data to settled rewards. TakeSetup turns the parsed setup
 * into reward entries, and LoadDispatches builds the slots in dispatches from them, so the setup
 * has to be taken before Start runs. StartDispatch fills a slot and saves it, SpeedUpDispatch
 * moves its end time for gems or an advert, and each way of collecting or discarding goes through
 * SettleDone, which pays, deletes the record and claims the slot. The advert paths share one
 * pending reward, OnAdFinished, which is set before the advert's callbacks are registered.
 */
#include "progression/DispatchSystem.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter/FighterData.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/ItemCatalogue.h"
#include "economy/RewardMenu.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"
#include "hub/Campaign.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "services/AdMobManager.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"

engine::FirstInstance<DispatchSystem> DispatchSystem::instance;

namespace {

constexpr const char* kFile = "progression/dispatch.json";
constexpr float kToastSeconds = 1.0f;
constexpr float kAdOverlay = 0.7f;

DispatchSetup ParseSetup(engine::DataReader& r) {
    r.OnlyFields({"dispatchCost", "enemyPuppet", "chapters"});
    DispatchSetup setup;
    engine::DataReader cost = r.Object("dispatchCost");
    cost.OnlyFields({"item", "amount"});
    setup.costItem = engine::DataReader::Number(cost.Ref("item", ItemCatalogue::kType));
    setup.costAmount = cost.Int("amount", 0);
    setup.enemyPuppet = r.OptRef("enemyPuppet", engine::SpriteRegistry::kType).id;
    for (engine::DataReader& c : r.List("chapters", 1)) {
        c.OnlyFields({"chapter", "focusType", "caps", "orbs", "pets"});
        DispatchSetup::Chapter chapter;
        chapter.chapter = c.Ref("chapter", Campaign::kChapterType).id;
        chapter.focusType = c.Enum("focusType", WeaknessTriangle::kElementNames);
        chapter.caps = DropTableRecord::Parse(c.Object("caps"));
        chapter.orbs = DropTableRecord::Parse(c.Object("orbs"));
        chapter.pets = DropTableRecord::Parse(c.Object("pets"));
        // GetDispatchInfo returns the first slot of a chapter, so the slot of a second entry could
        // never be reached.
        for (const DispatchSetup::Chapter& other : setup.chapters)
            if (other.chapter == chapter.chapter) c.Error("chapter", "is listed twice");
        setup.chapters.push_back(std::move(chapter));
    }
    return setup;
}

int Gems() {
    return Inventory::instance ? Inventory::instance->gemsX : 0;
}

// The element the klonder fights with: its playable fighter's; none without one.
std::optional<WeaknessTriangle::Element> ElementOf(const CharacterSelectData* character) {
    if (!character || !character->package) return std::nullopt;
    return character->package->element;
}

}  // namespace

void DispatchSetup::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<DispatchSetup>(kType, kFile, kId, ParseSetup);
}

const DispatchSetup* DispatchSetup::Find(const engine::DataRegistry& registry) {
    return registry.Find<DispatchSetup>(kType, kId);
}

// --- The system ---

void DispatchSystem::Awake() {
    instance.Keep(this);
}

void DispatchSystem::Start() {
    // Only the kept instance loads missions and sets the badge; a second system in a scene does
    // nothing here.
    if (instance.get() != this) return;
    LoadDispatches();
    CheckDispatchNotif();
}

void DispatchSystem::TakeSetup(const DispatchSetup& setup,
                               const std::function<ChapterInfo*(const std::string&)>& findChapter,
                               const std::function<InventoryItem*(int)>& findItem,
                               const std::function<DropRateList(const DropTableRecord&)>& makeTable) {
    // A cost item that isn't found leaves a null item, which the send checks and the payment both
    // treat as a free send.
    dispatchCost = ItemAmountPair(findItem(setup.costItem), setup.costAmount);
    chapterDispatchRewards.clear();
    for (const DispatchSetup::Chapter& entry : setup.chapters) {
        ChapterDispatchReward reward;
        reward.focusType = entry.focusType;
        reward.chapterInfo = findChapter(entry.chapter);
        reward.capsDropList = makeTable(entry.caps);
        reward.orbsDropList = makeTable(entry.orbs);
        reward.petsDropList = makeTable(entry.pets);
        // A chapter that the finder doesn't know is dropped, so each entry kept has a chapter to
        // look up.
        if (reward.chapterInfo) chapterDispatchRewards.push_back(std::move(reward));
    }
}

bool DispatchSystem::isUnlocked() const {
    // With no required stage set, dispatch stays locked. Completing the stage's easy level is
    // enough to open it.
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void DispatchSystem::LoadDispatches() {
    // Rebuilding the list invalidates every DispatchInfo pointer handed out before. The tables are
    // copied into the slots, so a later TakeSetup shows only after another load.
    dispatches.clear();
    for (const ChapterDispatchReward& reward : chapterDispatchRewards) {
        DispatchInfo slot;
        slot.chapterInfo = reward.chapterInfo;
        slot.focusType = reward.focusType;
        slot.hasFocus = true;
        slot.capsDropList = reward.capsDropList;
        slot.orbsDropList = reward.orbsDropList;
        slot.petsDropList = reward.petsDropList;
        slot.Load();
        dispatches.push_back(std::move(slot));
    }
}

// The result points into the dispatches vector: a reload, or a send that adds a slot, can leave it
// dangling. Keep the chapter and look the slot up again rather than hold the pointer across
// frames.
DispatchInfo* DispatchSystem::GetDispatchInfo(const ChapterInfo* chapterInfo) {
    if (!chapterInfo) return nullptr;
    for (DispatchInfo& slot : dispatches)
        if (slot.chapterInfo == chapterInfo) return &slot;
    return nullptr;
}

DispatchInfo* DispatchSystem::GetCharacterDispatchInfo(const CharacterSelectData* character) {
    if (!character) return nullptr;
    for (DispatchInfo& slot : dispatches)
        if (slot.currentDispatch && slot.currentDispatch->character == character) return &slot;
    return nullptr;
}

std::optional<DispatchInfo::DispatchData> DispatchSystem::GetCharacterDispatchInfo(int rosterIndex) {
    // A live system is the sole source here: a klonder it doesn't list is at home, and the store
    // isn't asked.
    if (instance) {
        CharacterSelectData* character =
            CharacterManager::instance ? CharacterManager::instance->GetCharacter(rosterIndex) : nullptr;
        DispatchInfo* slot = instance->GetCharacterDispatchInfo(character);
        if (!slot) return std::nullopt;
        return slot->ToData();
    }
    // Each story chapter holds at most one stored mission.
    const int chapters =
        ChapterManager::instance ? static_cast<int>(ChapterManager::instance->storyChapters.size()) : 0;
    for (int chapter = 0; chapter < chapters; ++chapter) {
        auto mission = DataManager::LoadDispatchData(chapter);
        if (mission && mission->characterIndex == rosterIndex) return mission;
    }
    return std::nullopt;
}

// --- The chance ---

float DispatchSystem::GetTypeFactor(const ChapterInfo* chapterInfo, const CharacterSelectData* character) {
    const DispatchInfo* slot = instance ? instance->GetDispatchInfo(chapterInfo) : nullptr;
    const std::optional<WeaknessTriangle::Element> element = ElementOf(character);
    // An unknown focus or element earns nothing, unlike the neutral 15 given below when the
    // weakness value is switched off.
    if (!slot || !slot->hasFocus || !element) return 0;
    const float w = GlobalSettings::weaknessEffectivenessValue();
    // Zero would divide by zero below, so it gives the middle of the scale.
    if (w <= 0) return 15;
    const float e = WeaknessTriangle::GetElementEffectiveness(*element, slot->focusType);
    // Maps an effectiveness from 1 - w to 1 + w onto 0 to 30. With w at 0.5, 0.5 gives 0, 1 gives
    // 15 and 1.5 gives 30.
    return (e - (1 - w)) / (2 * w) * 30;
}

float DispatchSystem::GetLevelFactor(const CharacterSelectData* character) {
    if (!character) return 0;
    const int highest =
        CharacterManager::instance ? CharacterManager::instance->GetHighestCharacterLevel() : 1;
    const int d = std::max(highest, 1) - character->data.currentLevel;
    // The integer division comes first, so each full five levels behind the highest cost 5 points:
    // 12 behind gives 2 * -5 + 30 = 20, 4 behind still gives 30, and 30 or more behind gives 0.
    return static_cast<float>(std::clamp(d / 5 * -5 + 30, 0, 30));
}

float DispatchSystem::GetStarFactor(const ChapterInfo* chapterInfo) {
    if (!chapterInfo || chapterInfo->maxStars <= 0) return 0;
    // Both counts become floats before the division, which would otherwise drop to 0 below full
    // stars. 9 of 18 stars give 15.
    return static_cast<float>(chapterInfo->currentStars) / static_cast<float>(chapterInfo->maxStars) * 30;
}

float DispatchSystem::GetSuccessRate(const ChapterInfo* chapterInfo, const CharacterSelectData* character) {
    if (!chapterInfo) return 0;
    // Each factor is worth up to 30, which is where the cap of 90 comes from: no mission is
    // certain. Without a klonder only the stars count.
    const float chance =
        GetTypeFactor(chapterInfo, character) + GetLevelFactor(character) + GetStarFactor(chapterInfo);
    return std::clamp(chance, 0.0f, 90.0f);
}

// --- Sending ---

bool DispatchSystem::CanStartDispatch(const CharacterSelectData* character, bool showNotif) const {
    // Returns false whether or not the toast is shown, so the silent check in StartDispatch and
    // the screen's check follow the same rules.
    auto refuse = [showNotif](const std::string& text) {
        if (showNotif) Notif::Show(text, kToastSeconds);
        return false;
    };
    if (!character) return refuse("Select the klonder to dispatch.");
    InventoryItem* item = dispatchCost.inventoryItem;
    // With no inventory the count held is 0, so a priced send is refused rather than given away.
    const int held = Inventory::instance && item ? Inventory::instance->GetItemCount(item) : 0;
    if (item && held < dispatchCost.amount) {
        if (item->id == 1) return refuse(LocalizationTermConstants::GetLocalized("NOT ENOUGH GOLD"));
        if (item->id == 0) return refuse(LocalizationTermConstants::GetLocalized("NOT ENOUGH GEMS"));
        return refuse("Not enough " + item->name);
    }
    return true;
}

bool DispatchSystem::StartDispatch(ChapterInfo* chapterInfo, CharacterSelectData* characterData) {
    if (!chapterInfo || !characterData || !characterData->data.unlocked) return false;
    DispatchInfo* slot = GetDispatchInfo(chapterInfo);
    // A done mission still occupies its slot and its klonder until it is claimed. All the checks
    // come before the payment, so a refusal costs nothing.
    if ((slot && slot->currentDispatch) || !chapterInfo->IsChapterComplete(false) ||
        GetCharacterDispatchInfo(characterData) || !CanStartDispatch(characterData, false)) {
        engine::Log::Warning("Dispatch: refused to send " + characterData->GetLocalName() + " on chapter " +
                             std::to_string(chapterInfo->chapterNumber));
        return false;
    }
    if (dispatchCost.inventoryItem && Inventory::instance)
        Inventory::instance->AddItem(dispatchCost.inventoryItem, -dispatchCost.amount, false, true);
    // A chapter outside the design data gets a slot here, without a focus or tables copied into
    // it. The pointer is taken after push_back, which may move the whole vector.
    if (!slot) {
        DispatchInfo made;
        made.chapterInfo = chapterInfo;
        dispatches.push_back(std::move(made));
        slot = &dispatches.back();
    }
    slot->SetDispatch(platform::Clock::Now().AddHours(dispatchHours), characterData);
    slot->Save();
    return true;
}

// --- Speed-ups ---

int DispatchSystem::GetGemSpeedUpCost(platform::DateTime endDate) {
    const double hours = (endDate - platform::Clock::Now()).TotalHours();
    // Each begun hour costs in full: 7.2 hours left round up to 8 and cost 80 gems, and 20 minutes
    // cost 10. A date already past costs 0.
    return static_cast<int>(std::max(0.0, std::ceil(hours)) * gemsPerHour);
}

void DispatchSystem::SpeedUpDispatch(DispatchInfo* dispatchInfo, bool instant) {
    if (!dispatchInfo || !dispatchInfo->currentDispatch) return;
    if (instant) {
        // The price has to be read before SetDispatch moves the end date to now, which would make
        // it 0.
        const int cost = GetGemSpeedUpCost(dispatchInfo->currentDispatch->endDate);
        if (Gems() < cost) {
            Notif::Show(LocalizationTermConstants::GetLocalized("NOT ENOUGH GEMS"), kToastSeconds);
            return;
        }
        // The inventory is known to exist here: Gems gives 0 without one, so a cost above 0 was
        // refused above.
        if (cost > 0) Inventory::instance->ConsumeGem(cost, false);
        dispatchInfo->SetDispatch(platform::Clock::Now());
        dispatchInfo->Save();
        return;
    }
    const platform::DateTime endDate = dispatchInfo->currentDispatch->endDate;
    const ChapterInfo* chapter = dispatchInfo->chapterInfo;
    // Captures the chapter and not the slot, because dispatches may be rebuilt while the advert
    // plays. If the mission has been settled by then, only the overlay and the callbacks are
    // cleared.
    OnAdFinished = [this, chapter, endDate] {
        if (DispatchInfo* slot = GetDispatchInfo(chapter); slot && slot->currentDispatch) {
            // Counts from the end date read when the advert was asked for, so the time spent
            // watching isn't lost: an end at 18:00 becomes 17:30.
            slot->SetDispatch(endDate.AddMinutes(-adSpeedUpMin));
            slot->Save();
        }
        RemoveCallbacks();
        LoadingScreen::Close();
    };
    // The callbacks are in place before the advert is asked for, so that an immediate failure
    // still closes the overlay.
    RegisterCallbacks();
    LoadingScreen::Show(kAdOverlay);
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::AREA_QUEST);
}

// --- Settling ---

std::vector<ItemAmountPair::Ptr> DispatchSystem::ComposeRewards(DispatchInfo& slot) {
    std::vector<ItemAmountPair::Ptr> rewards;
    // Six draws from the caps, six from the orbs and eight from the pets; an empty table is passed
    // over. Each draw becomes a new pair, because SettleDone halves amounts in place and must not
    // change the drawn one.
    for (auto [table, count] :
         {std::pair{&slot.capsDropList, focusCap}, std::pair{&slot.orbsDropList, focusOrb},
          std::pair{&slot.petsDropList, focusPet}})
        if (!table->dropRates.empty())
            for (const ItemAmountPair::Ptr& pair : table->GetRandomItems(count))
                rewards.push_back(ItemAmountPair::Make(pair->inventoryItem, pair->amount));
    if (slot.currentDispatch && slot.currentDispatch->character) {
        const CharacterSelectData* character = slot.currentDispatch->character;
        if (character->tansan) rewards.push_back(ItemAmountPair::Make(character->tansan, dispatchCharCap));
        if (character->orb) rewards.push_back(ItemAmountPair::Make(character->orb, dispatchCharOrb));
    }
    return rewards;
}

// The one way a mission ends. It asks only that the mission is done, not whether it succeeded: the
// caller picks the settle that fits the outcome.
bool DispatchSystem::SettleDone(const ChapterInfo* chapterInfo, Settle settle, int gemPrice) {
    DispatchInfo* slot = instance ? instance->GetDispatchInfo(chapterInfo) : nullptr;
    if (!slot || !slot->IsDone()) return false;
    if (gemPrice > 0) {
        // Checked before anything is written, so being short of gems leaves the mission as it was
        // and it can be settled later.
        if (Gems() < gemPrice) {
            Notif::Show(LocalizationTermConstants::GetLocalized("NOT ENOUGH GEMS"), kToastSeconds);
            return false;
        }
        Inventory::instance->ConsumeGem(gemPrice, false);
    }
    // The price, the grants, the deletion and the claim are written in this one frame, which the
    // store commits as a whole: a kill part-way keeps none of it, and the mission pays later.
    if (settle != Settle::NOTHING) {
        RewardMenu::Initialize();
        for (const ItemAmountPair::Ptr& pair : ComposeRewards(*slot)) {
            // Halves each row by itself and rounds down: the klonder's 8 tokens become 4, and a
            // row of 5 becomes 2.
            if (settle == Settle::HALF) pair->amount /= 2;
            if (pair->amount <= 0) continue;  // half of one is nothing: no empty row on the screen
            RewardMenu::AddItem(pair);
            if (Inventory::instance)
                Inventory::instance->AddItem(pair->inventoryItem, pair->amount, false, true);
        }
    }
    // The rewards and the chapter index are taken from the slot before Claim, the last step to
    // touch it.
    DataManager::DeleteDispatchData(slot->ChapterIndex());
    slot->Claim();
    if (settle != Settle::NOTHING) RewardMenu::Show(RewardMenu::RewardAdditionalOption::DEFAULT);
    return true;
}

bool DispatchSystem::CollectAll(const ChapterInfo* chapterInfo) {
    return SettleDone(chapterInfo, Settle::ALL, 0);
}

bool DispatchSystem::CollectHalf(const ChapterInfo* chapterInfo) {
    return SettleDone(chapterInfo, Settle::HALF, 0);
}

bool DispatchSystem::CollectAllForGems(const ChapterInfo* chapterInfo) {
    return SettleDone(chapterInfo, Settle::ALL, static_cast<int>(gemRetreiveCost));
}

bool DispatchSystem::Discard(const ChapterInfo* chapterInfo) {
    return SettleDone(chapterInfo, Settle::NOTHING, 0);
}

void DispatchSystem::WatchToCollectHalf(const ChapterInfo* chapterInfo, std::function<void()> onCollected) {
    OnAdFinished = [this, chapterInfo, onCollected] {
        // The callbacks go first, so no later event of this advert can reach the handlers, and the
        // overlay closes before the reward screen opens. The slot is looked up again in the
        // collect, so a mission settled meanwhile pays nothing and onCollected doesn't run.
        RemoveCallbacks();
        LoadingScreen::Close();
        if (CollectHalf(chapterInfo) && onCollected) onCollected();
    };
    RegisterCallbacks();
    LoadingScreen::Show(kAdOverlay);
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::AREA_QUEST);
}

// --- Adverts ---

void DispatchSystem::RegisterCallbacks() {
    // The manager holds a close for a frame, so a reward that comes just after it still pays,
    // once; a close without a reward is a skip.
    AdMobManager::OnAdFinished.Assign(
        [this] {
            // Calls through the member, so what runs is the reward set by the latest request, not
            // one fixed at registration.
            if (OnAdFinished) OnAdFinished();
        },
        *this);
    AdMobManager::OnAdSkipped.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdFailed.Assign([this] { OnAdFailed(); }, *this);
    AdMobManager::OnAdClosed.Assign([this] { OnAdSkipped(); }, *this);
}

void DispatchSystem::RemoveCallbacks() {
    AdMobManager::RemoveCallbacks(*this);
}

void DispatchSystem::OnAdSkipped() {
    // OnAdFinished keeps its function, but with the callbacks removed the manager no longer
    // reaches it. Both advert paths set a new one before they register again.
    RemoveCallbacks();
    LoadingScreen::Close();
}

void DispatchSystem::OnAdFailed() {
    RemoveCallbacks();
    LoadingScreen::Close();
}

void DispatchSystem::CheckDispatchNotif() {
    // Without the hub menu the remembered state stays as it is, so the change is logged at the
    // first check that finds the menu.
    if (!OverworldMenu::instance) return;
    const bool done =
        std::any_of(dispatches.begin(), dispatches.end(), [](const DispatchInfo& s) { return s.IsDone(); });
    // Told once a change, so a run's log shows when a mission came back and when it was settled.
    if (done != badgeShown_)
        engine::Log::Info(done ? "Dispatch: a mission is done, the badge is up"
                               : "Dispatch: no mission is done, the badge is down");
    badgeShown_ = done;
    // Sent on every check and not just on a change, so that a newly made hub menu also gets the
    // right state.
    OverworldMenu::instance->ShowDispatchNotif(done);
}
