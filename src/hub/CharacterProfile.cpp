/*
 * Shows one selected klonder and runs its unlock, level-up and cap-up. An upgrade tests the rule,
 * pays and changes the data first, then starts a coroutine that plays clips and particles and
 * redraws once the animation has reached the right point. A cap-up has one more step, a
 * confirmation panel between the button and the payment. The flag set by LockInput is shared by
 * these paths: it refuses further upgrades while a sequence runs and tells UnlockInput whether
 * there is input to give back.
 */
#include "hub/CharacterProfile.h"

#include <algorithm>

#include "combat/fighter/FighterData.h"
#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/CharacterSelectData.h"
#include "hub/MainMenuHeader.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "ui/screens/Back.h"
#include "ui/screens/EventSystemController.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// A missing inventory or item counts as holding none.
int Held(const InventoryItem* item) {
    return Inventory::instance && item ? Inventory::instance->GetItemCount(item) : 0;
}

// Held over needed; full when nothing is needed.
float Fill(int held, int needed) {
    // This test also keeps the division below from dividing by zero.
    if (needed <= 0) return 1;
    // Holding 30 of 40 fills 0.75; holding 50 of 40 is clamped to 1, though the count text still
    // reads 50/40.
    return std::clamp(static_cast<float>(held) / static_cast<float>(needed), 0.0f, 1.0f);
}

// One cost block: the item's icon, held/needed, the fill and the currency cost.
void ShowCost(const InventoryItem* item, int needed, int cost, engine::Image* icon, engine::Text* countText,
              engine::Image* fill, engine::Text* costText) {
    // The count is read once, so the text and the fill agree.
    const int held = Held(item);
    if (icon) icon->SetSprite(item ? engine::SpriteRegistry::Find(item->icon) : nullptr);
    SetText(countText, platform::Format("{0}/{1}", held, needed));
    if (fill) fill->SetFillAmount(Fill(held, needed));
    SetText(costText, std::to_string(cost));
}

// Possible now: enabled look; otherwise a locked klonder hides the button, an unlocked one shows
// the disabled look (which still takes the click).
void ShowUpgradeButton(DisabledButtonSpriteChange* button, bool possible, bool unlocked) {
    if (!button) return;
    button->gameObject()->SetActive(possible || unlocked);
    button->SetSprite(possible);
}

void StopAndClear(engine::ParticleSystem* particles) {
    if (particles) particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void Restart(engine::ParticleSystem* particles) {
    if (!particles) return;
    // Clearing first removes particles left over from an earlier run before the effect plays
    // again.
    StopAndClear(particles);
    particles->Play();
}

}  // namespace

void CharacterProfile::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::PROFILE, true,
                                             OverworldMenu::OverworldScreen::KLONDERS);
    if (Back::instance) {
        // The joined object is remembered because the shared instance may be another one by the
        // time OnDisable has to leave.
        joinedBack_ = Back::instance.get();
        Back::instance->OnClick.Add([this] { OnBack(); }, this, LifeToken());
    }
}

void CharacterProfile::OnDisable() {
    // The tag passed to Add identifies this profile's handler, so handlers added under other tags
    // stay joined.
    if (auto* back = static_cast<Back*>(joinedBack_.get())) back->OnClick.RemoveTag(this);
    joinedBack_.reset();
    // Its routines stop with it: a sequence cut short gives the input back here.
    UnlockInput();
}

void CharacterProfile::OnDestroy() {
    // Does nothing when OnDisable has already given the input back, since the flag is then clear.
    UnlockInput();
}

void CharacterProfile::LockInput() {
    // Records that this profile is the one that switched the input off.
    inputLocked_ = true;
    EventSystemController::Disable();
}

void CharacterProfile::UnlockInput() {
    // Without this test, disabling an idle profile would switch on input that something else had
    // switched off.
    if (!inputLocked_) return;
    inputLocked_ = false;
    EventSystemController::Enable();
}

void CharacterProfile::ShowCharacterProfile(int characterIndex) {
    CharacterSelectData* data =
        CharacterManager::instance ? CharacterManager::instance->GetCharacter(characterIndex) : nullptr;
    // Returns before touching the selection, so the klonder chosen earlier stays selected.
    if (!data) {
        engine::Log::Warning("CharacterProfile: no klonder at roster index " +
                             std::to_string(characterIndex) + "; showing none");
        return;
    }
    ShowCharacterProfile(data);
}

// The index is looked up from the record and is -1 when the manager or the record is absent. Both
// fields are set before the redraw, which reads the selection.
void CharacterProfile::ShowCharacterProfile(CharacterSelectData* data) {
    selectedCharacterData = data;
    selectedCharacterIndex =
        CharacterManager::instance ? CharacterManager::instance->GetCharacterIndex(data) : -1;
    DisplayCharacterData();
}

// Redraws everything from the selected record and changes no data, so it can be called at any
// time. The upgrade sequences call it late on purpose: until then the screen keeps showing the
// state from before the upgrade.
void CharacterProfile::DisplayCharacterData() {
    CharacterSelectData* k = selectedCharacterData;
    if (!k) return;
    const CharacterData& d = k->data;
    const bool unlocked = d.unlocked;
    SetText(levelText.get(),
            unlocked ? platform::Format(levelFormat, d.currentLevel, d.currentLevelCap)
                     : LocalizationTermConstants::GetLocalized(LocalizationTermConstants::LOCKED));
    if (line1) line1->SetActive(!unlocked);
    if (line2) line2->SetActive(!unlocked);
    SetText(characterNameText.get(), k->GetLocalName());
    const WeaknessTriangle::Element element = k->Element();
    if (characterPortraitImage)
        characterPortraitImage->SetSprite(
            engine::SpriteRegistry::Find(unlocked ? k->largePortrait : k->lockedLargePortrait));
    if (coloredBGImage)
        coloredBGImage->SetSprite(unlocked ? WeaknessTriangle::GetProfileBG(element) : lockedBGSprite);

    if (typeIconImage) typeIconImage->SetSprite(WeaknessTriangle::GetIcon(element));
    SetText(typeText.get(), platform::Format("{0}", LocalizationTermConstants::GetLocalized(
                                                        WeaknessTriangle::ElementName(element))));
    // Both stats are computed from the growth curves at the current level, so a level-up shows in
    // them at the next redraw. A klonder without a package shows 0.
    const int hp = k->package ? k->package->hpStatGrowth.GetLevelValue(d.currentLevel) : 0;
    const int atk = k->package ? k->package->attackStatGrowth.GetLevelValue(d.currentLevel) : 0;
    SetText(hpStatsText.get(), platform::Format("{0} <color=#FFC637>{1}</color>", hp, ""));
    SetText(atkStatsText.get(), platform::Format("{0} <color=#FFC637>{1}</color>", atk, ""));

    ShowCost(k->tansan, k->LevelUpTansanCost(), k->LevelUpCoinCost(), levelUpTansanIconImage.get(),
             levelUpTansanText.get(), levelUpTansanFillImage.get(), levelUpCostText.get());
    // The checks get false here and true from a player's button press; the confirmed cap-up, which
    // checks silently, also passes false. A redraw should only ask.
    ShowUpgradeButton(buttonLevelUp.get(), k->CanLevelUp(false), unlocked);
    ShowCost(k->orb, k->CapUpOrbCost(), k->CapUpGemCost(), capUpOrbIconImage.get(), capUpOrbText.get(),
             capUpOrbFillImage.get(), capUpCostText.get());
    ShowUpgradeButton(buttonCapUp.get(), k->CanCapUp(false), unlocked);

    // Uses the same item as the level-up block, but with the klonder's own unlock requirements
    // instead of the level-up costs.
    ShowCost(k->tansan, k->unlockTansansRequirement, k->unlockCoinsRequirement, unlockTansanIconImage.get(),
             unlockTansanText.get(), unlockTansanFillImage.get(), unlockCostText.get());
    if (unlocked) {
        if (buttonUnlock) buttonUnlock->gameObject()->SetActive(false);
        SetText(unlockStageRequiredText.get(), "");
    } else {
        if (buttonUnlock) {
            // A locked klonder keeps this button visible even when it cannot be unlocked yet; only
            // the sprite tells the difference.
            buttonUnlock->gameObject()->SetActive(true);
            buttonUnlock->SetSprite(k->CanUnlock(false));
        }
        if (k->requiredStage)
            SetText(unlockStageRequiredText.get(),
                    platform::Format(LocalizationTermConstants::GetLocalized(
                                         LocalizationTermConstants::CLEAR_STAGE_FORMAT),
                                     k->requiredStage->chapterNumber, k->requiredStage->stageNumber));
    }
}

void CharacterProfile::Unlock() {
    CharacterSelectData* k = selectedCharacterData;
    // The order matters: evaluation stops at the first failure, so paying comes last and is tried
    // only when all else has passed. If the payment fails, the klonder stays as it was.
    if (!k || inputLocked_ || !k->CanUnlock(true) || !k->ConsumeUnlockCost()) return;
    k->Unlock();
    // The data is already changed when the sequence starts, so leaving the screen half-way loses
    // the animation but not the unlock.
    StartRoutine(UnlockSequence());
}

void CharacterProfile::LevelUp() {
    CharacterSelectData* k = selectedCharacterData;
    // The lock test refuses another paid level while a sequence is running.
    if (!k || inputLocked_ || !k->CanLevelUp(true) || !k->ConsumeLevelUpCost()) return;
    k->LevelUp();
    StartRoutine(LevelUpSequence());
    // The difficulty menu's tile lies outside this screen and is redrawn at once, without waiting
    // for the sequence.
    RedrawDifficultyTile();
}

void CharacterProfile::OnCapUpButtonClick() {
    CharacterSelectData* k = selectedCharacterData;
    if (!k || inputLocked_ || !k->CanCapUp(true)) return;
    if (capUpConfirmationPanel) capUpConfirmationPanel->SetActive(true);
    OnCanCapUp.Invoke();
}

void CharacterProfile::CapUp() {
    CharacterSelectData* k = selectedCharacterData;
    // Time has passed since the confirmation opened, so the conditions are tested again before
    // anything is spent.
    if (!k || inputLocked_ || !k->CanCapUp(false) || !k->ConsumeCapUpCost()) return;
    k->CapUp();
    StartRoutine(CapUpSequence());
}

void CharacterProfile::ShowCapUpResult() {
    if (capUpResultPanel) capUpResultPanel->SetActive(true);
    // Runs beside the caller: CapUpSequence goes on to unlock the input while the numbers are
    // still rolling.
    StartRoutine(CapUpCountUp());
}

void CharacterProfile::OnBack() {
    if (CharacterScreenMenu::instance) CharacterScreenMenu::instance->BackToKlondersScreen();
}

void CharacterProfile::TestUnlockAnimation() {
    StartRoutine(UnlockSequence());
}

void CharacterProfile::TestLevelUpAnimation() {
    StartRoutine(LevelUpSequence());
}

void CharacterProfile::TestMaxUpAnimation() {
    StartRoutine(CapUpSequence());
}

// A missing player or an unnamed clip counts as zero seconds, so a sequence without that animation
// still runs on to its unlock.
float CharacterProfile::ClipLength(engine::ClipPlayer* player, const std::string& clip) const {
    return player && !clip.empty() ? player->GetClipLength(clip) : 0.0f;
}

void CharacterProfile::PlayClip(engine::ClipPlayer* player, const std::string& clip) {
    if (player && !clip.empty()) player->Play(clip);
}

void CharacterProfile::RedrawDifficultyTile() {
    if (!StageScreenMenu::instance || !StageScreenMenu::instance->stageDifficultyMenu) return;
    if (CharacterButton* tile = StageScreenMenu::instance->stageDifficultyMenu->characterButton.get())
        tile->UpdateDisplay();
}

// Plays in two halves. The redraw comes just after the end clip has started, so the locked look
// lasts through the start clip and the unlocked look appears under the end clip. Input returns
// when the end clip's length has passed.
engine::Routine CharacterProfile::UnlockSequence() {
    LockInput();
    Restart(unlockStartParticles.get());
    PlayClip(myAnimation.get(), unlockStartClip);
    co_await engine::WaitForSeconds(ClipLength(myAnimation.get(), unlockStartClip));
    StopAndClear(unlockStartParticles.get());
    Restart(unlockEndParticles.get());
    PlayClip(myAnimation.get(), unlockEndClip);
    DisplayCharacterData();
    co_await engine::WaitForSeconds(ClipLength(myAnimation.get(), unlockEndClip));
    UnlockInput();
}

engine::Routine CharacterProfile::LevelUpSequence() {
    LockInput();
    // Started, not awaited: the particle delay counts from the same moment as the clip. At the
    // default of 1 second the particles begin one second into the sequence.
    StartRoutine(DelayedParticles(levelUpParticles, levelUpParticlesStart));
    PlayClip(myAnimation.get(), levelUpClip);
    co_await engine::WaitForSeconds(ClipLength(myAnimation.get(), levelUpClip));
    // The new level and costs appear only after the clip.
    DisplayCharacterData();
    UnlockInput();
}

engine::Routine CharacterProfile::CapUpSequence() {
    LockInput();
    // The outward and inward effects have separate delays, by default 0 and 1 second, so one
    // follows the other while the clip plays.
    StartRoutine(DelayedParticles(capUpOutwarParticles, capUpOutwardParticlesStart));
    StartRoutine(DelayedParticles(capUpInwarParticles, capUpInwardParticlesStart));
    PlayClip(myAnimation.get(), capUpClip);
    co_await engine::WaitForSeconds(ClipLength(myAnimation.get(), capUpClip));
    DisplayCharacterData();
    // Leaves the new cap visible on the profile for half a second before the result panel opens.
    co_await engine::WaitForSeconds(0.5f);
    ShowCapUpResult();
    UnlockInput();
}

// The reference is taken by value because the coroutine outlives the call that starts it; a C++
// reference parameter could dangle after the first wait.
engine::Routine CharacterProfile::DelayedParticles(engine::Ref<engine::ParticleSystem> particles,
                                                   float delay) {
    StopAndClear(particles.get());
    co_await engine::WaitForSeconds(delay);
    // Tested again because the particle system may have gone during the wait.
    if (particles) particles->Play();
}

engine::Routine CharacterProfile::CapUpCountUp() {
    const float length = ClipLength(capUpAnimation.get(), capUpEntranceClip);
    PlayClip(capUpAnimation.get(), capUpEntranceClip);
    // Rolls a new random number each frame for as long as the entrance clip lasts. With a length
    // of 0 the loop is skipped and the result shows at once.
    for (float t = 0; t < length; t += engine::Time::deltaTime()) {
        SetText(capLevelAfterText.get(), std::to_string(engine::Random::Range(10, 99)));
        co_await engine::NextFrame();
    }
    // CapUp has already raised the cap, so this is the new value and the old one is derived from
    // it: a cap of 45 shows 45 as after and 40 as before.
    const int cap = selectedCharacterData ? selectedCharacterData->data.currentLevelCap : 0;
    SetText(capLevelAfterText.get(), std::to_string(cap));
    SetText(capLevelBeforeText.get(), std::to_string(cap - kCapStep));
    PlayClip(capUpAnimation.get(), capUpResultTextClip);
}
