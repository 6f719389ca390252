/*
 * Runs a rewarded-video request as a small state machine in the kept instance. ShowRewardedAd
 * records the request in pending_ and clears the per-advert flags; the answer then comes from an
 * SDK event, through the handlers Subscribe joins, or from the per-frame Update. Answers pass
 * through Relay, which ends the wait before it calls a static slot. A close that arrives ahead of
 * its reward is parked in closeHeld_ until AdFinished or Update settles it. The slots are shared
 * by all callers, so a handler left in one also hears the next advert.
 */
#include "services/AdMobManager.h"

#include <cmath>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

engine::FirstInstance<AdMobManager> AdMobManager::instance;
AdMobManager::CallbackSlot<> AdMobManager::OnAddOpen;
AdMobManager::CallbackSlot<> AdMobManager::OnAdFailed;
AdMobManager::CallbackSlot<> AdMobManager::OnAdFinished;
AdMobManager::CallbackSlot<> AdMobManager::OnAdSkipped;
AdMobManager::CallbackSlot<> AdMobManager::OnAdClosed;
AdMobManager::CallbackSlot<const std::string&> AdMobManager::OnAdSwitched;
AdMobManager::RewardAdType AdMobManager::currentType = AdMobManager::RewardAdType::VICTORY;
bool AdMobManager::isWaitingForAd = false;

namespace {

const bool kRegistered = engine::StaticState::Register("AdMobManager", [] { AdMobManager::ResetStatics(); });

}  // namespace

// Only the statics go back: pending_ and the close flags of a living manager keep their values.
void AdMobManager::ResetStatics() {
    OnAddOpen.Clear();
    OnAdFailed.Clear();
    OnAdFinished.Clear();
    OnAdSkipped.Clear();
    OnAdClosed.Clear();
    OnAdSwitched.Clear();
    currentType = RewardAdType::VICTORY;
    isWaitingForAd = false;
}

void AdMobManager::RemoveCallbacks(const engine::Object& owner) {
    OnAddOpen.Remove(owner);
    OnAdFailed.Remove(owner);
    OnAdFinished.Remove(owner);
    OnAdSkipped.Remove(owner);
    OnAdClosed.Remove(owner);
    OnAdSwitched.Remove(owner);
}

std::string AdMobManager::GetPlacementId(RewardAdType adType) {
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added without a case.
    switch (adType) {
        case RewardAdType::VICTORY:
            return "stage_clear";
        case RewardAdType::GAME_OVER:
            return "game_over";
        case RewardAdType::AREA_QUEST:
            return "area_quest";
        case RewardAdType::OVER_WORLD:
            break;
    }
    return "overworld";
}

void AdMobManager::CancelAd() {
    isWaitingForAd = false;
}

void AdMobManager::ShowRewardedAd(RewardAdType adType) {
    (void)kRegistered;
    // Returns before currentType changes and without calling a slot, so this call gives its caller
    // no answer.
    if (isWaitingForAd) return;
    currentType = adType;
    if (!instance) {
        // Nothing would ever answer the caller, who waits behind its overlay.
        engine::Log::Error("AdMobManager: no advert manager; the advert fails");
        // Called inside the request itself, because without an instance no Update can deliver it
        // later; handlers must already be in the slots.
        OnAdFailed.Invoke();
        return;
    }
    AdMobManager& self = *instance;
    const std::string placement = self.isTestAds ? TEST_PLACEMENT : GetPlacementId(adType);
    self.pendingFrame_ = engine::Time::frameCount();
    self.waitedSeconds_ = 0.0f;
    // These flags describe one advert. Left over from the last one, rewarded_ or closed_ would
    // make AdFinished drop the new reward.
    self.rewarded_ = self.closed_ = self.closeHeld_ = false;

    platform::RewardedAds& ads = platform::Platform::Ads();
    if (!ads.IsRewardedVideoAvailable()) {
        engine::Log::Error("AdMobManager: no rewarded advert is available for \"" + placement +
                           "\"; it fails on the next frame");
        self.pending_ = Pending::NoVideo;
        return;
    }
    engine::Log::Info("AdMobManager: a rewarded advert is available; showing it at \"" + placement + "\"");
    self.Subscribe(ads);
    // Set before the SDK is called: if an event is raised inside ShowRewardedVideo, Relay can end
    // the wait, whereas setting it afterwards would overwrite that answer and lead to a false
    // timeout.
    self.pending_ = Pending::Shown;
    ads.ShowRewardedVideo(placement);
}

void AdMobManager::ShowSampleAd() {
    ShowRewardedAd(RewardAdType::VICTORY);
}

// Once per SDK object: every event reaches the manager once, however many adverts it showed.
void AdMobManager::Subscribe(platform::RewardedAds& ads) {
    // AdOpened stands for the whole set, since the six handlers are joined together under the same
    // tag.
    if (ads.AdOpened.HasTag(this)) return;
    auto life = LifeToken();
    ads.AdOpened.Add([this] { AdOpened(); }, this, life);
    // Opened and started share a handler, so an advert that raises both calls OnAddOpen twice.
    ads.AdStarted.Add([this] { AdOpened(); }, this, life);
    ads.AvailabilityChanged.Add([this](bool loaded) { AdLoaded(loaded); }, this, life);
    ads.AdRewarded.Add([this](const std::string& placement) { AdFinished(placement); }, this, life);
    ads.AdClosed.Add([this] { AdClosed(); }, this, life);
    ads.AdShowFailed.Add([this](const std::string& error) { AdFailed(error); }, this, life);
}

void AdMobManager::AdOpened() {
    Relay(OnAddOpen, "open", engine::LogLevel::Info, "advert opened");
}

void AdMobManager::AdFinished(const std::string& placement) {
    // closeHeld_ is deliberately not tested: a reward during a held close still pays, while
    // closed_ means the close has already been passed on.
    if (rewarded_ || closed_) {
        engine::Log::Info("AdMobManager: a further reward of an advert that " +
                          std::string(rewarded_ ? "has paid" : "was closed") + " at \"" + placement +
                          "\" pays nothing");
        return;
    }
    rewarded_ = true;
    Relay(OnAdFinished, "finished", engine::LogLevel::Info, "advert rewarded at \"" + placement + "\"");
    // Read after the finished handlers have run: one that starts a new advert clears closeHeld_,
    // and the old close is then not passed on as the new advert's.
    if (closeHeld_) SettleClose();
}

void AdMobManager::AdClosed() {
    if (!rewarded_ && !closed_ && !closeHeld_) {
        pending_ = Pending::None;  // an answer: no timeout
        closeHeld_ = true;
        // The hold counts from here: a close in frame 50 is still held in frame 51 and passed on
        // by Update in frame 52, unless the reward comes first.
        closeFrame_ = engine::Time::frameCount();
        engine::Log::Info("AdMobManager: advert closed before its reward; waiting a frame for it");
        return;
    }
    closed_ = true;
    Relay(OnAdClosed, "closed", engine::LogLevel::Info, "advert closed");
}

void AdMobManager::SettleClose() {
    closeHeld_ = false;
    closed_ = true;
    Relay(OnAdClosed, "closed", engine::LogLevel::Info, "advert closed");
}

void AdMobManager::AdFailed(const std::string& error) {
    Relay(OnAdFailed, "failed", engine::LogLevel::Warning, "advert failed: " + error);
}

void AdMobManager::AdLoaded(bool loaded) {
    engine::Log::Info(std::string("AdMobManager: rewarded advert ") + (loaded ? "available" : "unavailable"));
}

void AdMobManager::Relay(CallbackSlot<>& slot, const char* name, engine::LogLevel level,
                         const std::string& line) {
    // Cleared before the handlers run, because one of them may ask for a new advert; clearing
    // afterwards would lose that request.
    pending_ = Pending::None;
    engine::Log::Write(level, "AdMobManager: " + line);
    if (slot.Invoke() == 0) engine::Log::Info(std::string("AdMobManager: no ") + name + " handler");
}

void AdMobManager::Awake() {
    instance.Keep(this);
}

void AdMobManager::Update() {
    if (instance.get() != this) return;
    // Closed at the end of one frame, the reward may come at the end of the next.
    if (closeHeld_ && engine::Time::frameCount() - closeFrame_ >= 2) SettleClose();
    // Must stay below the held-close check: AdClosed has already set pending_ to None, so
    // returning earlier would leave the close unsettled.
    if (pending_ == Pending::None) return;
    if (engine::Time::frameCount() <= pendingFrame_) return;  // answers come on a later frame
    if (pending_ == Pending::NoVideo) {
        // Its error line came with the request.
        Relay(OnAdFailed, "failed", engine::LogLevel::Info,
              "no rewarded advert was available; the advert fails");
        return;
    }
    waitedSeconds_ += engine::Time::unscaledDeltaTime();
    // A timeout of 0, -5, NaN or infinity gives 20 seconds; an infinite limit would never be
    // reached. The log line drops fractions, so 7.5 is shown as 7.
    const float limit = timeout > 0.0f && std::isfinite(timeout) ? timeout : NORMAL_TIMEOUT;
    if (waitedSeconds_ >= limit)
        Relay(OnAdFailed, "failed", engine::LogLevel::Error,
              "no answer from the advert after " + std::to_string(static_cast<int>(limit)) +
                  " s; the advert fails");
}
