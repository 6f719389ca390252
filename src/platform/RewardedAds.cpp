/*
 * Plays a rewarded video as a list of timed steps and raises the matching event for each. Init
 * schedules the first load, a show uses up the loaded video, and the end of the show schedules the
 * next load. Derived classes supply the steps through PlanShow and the load time through
 * LoadDelay. Events are raised from queue_, while the showing_ and available_ flags change at once
 * when a show starts.
 */
#include "platform/RewardedAds.h"

#include "engine/util/Log.h"

namespace platform {

bool RewardedAds::IsValidAppKey(const std::string& appKey) {
    if (appKey.size() != 8) return false;
    for (char c : appKey)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool RewardedAds::Init(const std::string& appKey) {
    if (!IsValidAppKey(appKey)) {
        engine::Log::Error(
            "RewardedAds: the application key is missing or malformed (8 lower-case hex characters "
            "expected in the settings file); adverts are off");
        return false;
    }
    // A repeated Init succeeds without queueing a second load.
    if (initialized_) return true;
    initialized_ = true;
    engine::Log::Info("RewardedAds: initialised");
    ScheduleLoad();
    return true;
}

void RewardedAds::ValidateIntegration() {
    engine::Log::Info(std::string("RewardedAds: integration ") +
                      (initialized_ ? "valid" : "not initialised"));
}

void RewardedAds::OnApplicationPause(bool paused) {
    paused_ = paused;
}

void RewardedAds::SetAvailable(bool available, double delaySeconds) {
    queue_.Post(
        [this, available] {
            // Compared when the entry runs, not when it is posted, so two queued changes to the
            // same value raise one event.
            if (available_ == available) return;
            available_ = available;
            AvailabilityChanged.Invoke(available);
        },
        delaySeconds);
}

void RewardedAds::ScheduleLoad() {
    double delay = LoadDelay();
    if (delay >= 0.0) SetAvailable(true, delay);
}

void RewardedAds::ShowRewardedVideo(const std::string& placement) {
    if (showing_ || !initialized_ || !available_) {
        // available_ is also false during a show, so showing_ is tested first to give the right
        // reason.
        std::string why = showing_
                              ? "an advert is already showing"
                              : (!initialized_ ? "the SDK is not initialised" : "no advert is available");
        engine::Log::Warning("RewardedAds: cannot show at " + placement + ": " + why);
        queue_.Post([this, why] { AdShowFailed.Invoke(why); });
        return;
    }
    showing_ = true;
    placement_ = placement;
    available_ = false;  // the loaded video is used up
    queue_.Post([this] { AvailabilityChanged.Invoke(false); });
    RunSteps(PlanShow(placement), 0);
}

void RewardedAds::RunSteps(std::vector<Step> steps, std::size_t next) {
    if (next >= steps.size()) {
        // Reached after the last step's handlers return, so a show requested from an AdClosed
        // handler is still refused. An empty plan ends here at once.
        showing_ = false;
        ScheduleLoad();
        return;
    }
    // Read before the lambda takes `steps`, which leaves the vector moved from.
    double delay = steps[next].delaySeconds;
    queue_.Post(
        [this, steps = std::move(steps), next]() mutable {
            const Step& s = steps[next];
            switch (s.kind) {
                case StepKind::Opened:
                    AdOpened.Invoke();
                    break;
                case StepKind::Started:
                    AdStarted.Invoke();
                    break;
                case StepKind::Rewarded:
                    AdRewarded.Invoke(placement_);
                    break;
                case StepKind::Closed:
                    AdClosed.Invoke();
                    break;
                case StepKind::ShowFailed:
                    AdShowFailed.Invoke(s.error);
                    break;
            }
            // The next step is posted only now, so its delay starts after this step's handlers.
            // `s` refers into `steps` and must not be used past this move.
            RunSteps(std::move(steps), next + 1);
        },
        delay);
}

}  // namespace platform
