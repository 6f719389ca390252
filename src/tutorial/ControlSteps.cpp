/*
 * Carries out tutorial steps that change variables, wait for game events, control the time scale
 * or start a boss splash. The waiting steps subscribe when activated, or at start for the burst
 * listener, and run their own list when the event comes. Most of them drop the subscription at
 * that point, so they fire once per activation.
 */
#include "tutorial/ControlSteps.h"

#include <algorithm>

#include "combat/vitals/Vital.h"
#include "economy/RewardMenu.h"
#include "enemies/Enemy.h"
#include "enemies/boss/BossBattleUI.h"
#include "engine/core/Time.h"
#include "hub/CharacterProfile.h"
#include "hub/CharacterScreenMenu.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/BattleScreenMenu.h"
#include "stage/SpecialAttackButton.h"

namespace Tutorial {

void VariableChangeEvent::Activate() {
    for (const VariableChange& change : changes) VariableManager::ApplyVariableChange(change);
}

void RewardClaimEvent::Activate() {
    if (listening_) return;  // already waiting for the next close
    listening_ = true;
    // The handler sits in an event shared by the class, so it holds a reference it can test before
    // calling.
    engine::Ref<RewardClaimEvent> self = this;
    confirmId_ = RewardMenu::onConfirmEvent.Add(
        [self] {
            if (self) self->OnClaim();
        },
        this, LifeToken());
}

void RewardClaimEvent::OnClaim() {
    // Listener and flag are cleared before the steps run, so a step that activates this event
    // again can subscribe anew.
    RewardMenu::RemoveListener(confirmId_);
    listening_ = false;
    TryAll(events);
}

void CanCapUpActivator::Activate() {
    CharacterScreenMenu* screen = CharacterScreenMenu::instance.get();
    // Removal has to come before profile_ is replaced, because handler_ belongs to the old
    // profile.
    if (profile_) profile_->OnCanCapUp.Remove(handler_);
    profile_ = screen ? screen->characterProfile : nullptr;
    if (!profile_) return;
    handler_ = profile_->OnCanCapUp.Add([this] { ActivateEvent(); }, this, LifeToken());
}

void CanCapUpActivator::ActivateEvent() {
    if (profile_) profile_->OnCanCapUp.Remove(handler_);
    profile_ = nullptr;
    TryAll(events);
}

void VitalListenerEvent::Activate() {
    if (usesPlayer)
        if (Player* player = PlayerCharacterContainer::Current()) vital = player->hpVital;
    if (!vital) return;
    // Removing first keeps a repeated activation on the same vital to one handler.
    vital->OnVitalChange.Remove(handler_);
    handler_ = vital->OnVitalChange.Add([this](float rate) { OnVitalChange(rate); }, this, LifeToken());
}

void VitalListenerEvent::OnVitalChange(float rate) {
    // Both limits count as inside: with 0.2 and 0.5, a rate of 0.5 fires, while 0.6 keeps the step
    // listening.
    if (rate < minVitalRate || rate > maxVitalRate) return;
    if (vital) vital->OnVitalChange.Remove(handler_);
    RunAll(events);
}

void OnBurstEventListener::Start() {
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    if (!menu || !menu->burstButton) return;
    menu->burstButton->onBurst.Add([this] { Activate(); }, this, LifeToken());
}

void OnBurstEventListener::Activate() {
    TryAll(onBurstEvents);
}

void GroupActivateEvent::Activate() {
    TryAll(events);
}

void TimeControlEvent::Activate() {
    switch (type) {
        case TimeControlType::SET_TIME_SCALE:
            ActivateSetTimeScale();
            break;
        case TimeControlType::START_SCALE_DELTA:
            StartScaleDelta();
            break;
        case TimeControlType::STOP_SCALE_DELTA:
            StopScaleDelta();
            break;
    }
}

void TimeControlEvent::ActivateSetTimeScale() {
    engine::Time::SetTimeScale(std::max(0.0f, value));
}

void TimeControlEvent::StopScaleDelta() {
    scaleDeltaStarted = false;
    engine::Time::SetTimeScale(1.0f);
}

void TimeControlEvent::Update() {
    if (!scaleDeltaStarted) return;
    // With value 2 and a frame of 0.1, a scale of 1 drops to 0.8; it stops at 0.
    engine::Time::SetTimeScale(std::max(0.0f, engine::Time::timeScale() - engine::Time::deltaTime() * value));
}

void FunctionCallEvent::Activate() {
    // Runs over a copy, so a call may change myEvent without upsetting the loop.
    const auto calls = myEvent;
    for (const auto& call : calls)
        if (call) call();
}

}  // namespace Tutorial

void BossSplashEvent::Activate() {
    BossBattleUI* ui = BossBattleUI::instance.get();
    if (!ui) return;
    std::vector<BossBattleUI::SplashEndStep> steps;
    for (const engine::Ref<Tutorial::Event>& step : events) {
        if (!step) continue;
        engine::Ref<Tutorial::Event> ref = step;
        // The steps are handed to the splash instead of run here, so each reference is tested
        // again when its turn comes.
        steps.push_back([ref] {
            if (ref) ref->Activate();
        });
    }
    ui->SetBoss(boss.get(), std::move(steps));
}
