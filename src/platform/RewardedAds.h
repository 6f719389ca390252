#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// The ad-mediation SDK's rewarded video. Every event is raised on the main thread on a later
// Pump, one step of a show per pump at the earliest.
class RewardedAds {
public:
    enum class StepKind { Opened, Started, Rewarded, Closed, ShowFailed };
    struct Step {
        StepKind kind;
        double delaySeconds = 0.0;  // after the step before it
        std::string error;          // for ShowFailed
        Step(StepKind k, double delay = 0.0, std::string err = {})
            : kind(k), delaySeconds(delay), error(std::move(err)) {}
    };

    virtual ~RewardedAds() = default;

    // The application key comes from the settings file: 8 lower-case hexadecimal characters.
    // A missing or malformed key is refused with an error line and no advert becomes available.
    bool Init(const std::string& appKey);
    bool IsInitialized() const { return initialized_; }
    static bool IsValidAppKey(const std::string& appKey);
    void ValidateIntegration();
    void OnApplicationPause(bool paused);
    bool IsPaused() const { return paused_; }

    bool IsRewardedVideoAvailable() const { return available_; }
    // Shows a rewarded video at `placement`. Without an available video, or while another one
    // shows, the show fails (AdShowFailed on a later pump).
    void ShowRewardedVideo(const std::string& placement);
    bool IsShowing() const { return showing_; }
    const std::string& CurrentPlacement() const { return placement_; }

    void Pump(double dt) { queue_.Pump(dt); }

    engine::Event<> AdOpened;
    engine::Event<> AdStarted;
    engine::Event<bool> AvailabilityChanged;
    engine::Event<const std::string&> AdRewarded;  // the placement
    engine::Event<> AdClosed;
    engine::Event<const std::string&> AdShowFailed;  // the SDK's error text

protected:
    virtual std::vector<Step> PlanShow(const std::string& placement) = 0;
    // Seconds until a video is ready after initialisation and after each show; negative: no fill.
    virtual double LoadDelay() = 0;
    // Changes availability, raising AvailabilityChanged on a later pump.
    void SetAvailable(bool available, double delaySeconds = 0.0);

private:
    void RunSteps(std::vector<Step> steps, std::size_t next);
    void ScheduleLoad();

    bool initialized_ = false;
    bool paused_ = false;
    bool available_ = false;
    bool showing_ = false;
    std::string placement_;
    MainThreadQueue queue_;
};

}  // namespace platform
