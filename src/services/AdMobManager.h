#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/util/Log.h"

namespace platform {
class RewardedAds;
}

// Every rewarded video goes through here: the manager shows the ad-mediation SDK's video at the
// placement of the asked kind and turns the SDK's events into calls of the static slots. It grants
// nothing. A caller shows the loading overlay (0.7), puts its handlers into the slots, calls
// ShowRewardedAd, and every one of its handlers closes the overlay and removes all of the caller's
// handlers (RemoveCallbacks), so that it acts at most once per advert; only its finished handler
// grants.
//
// An advert that never comes still gets an answer: without a video to show, OnAdFailed is called
// on the next frame, and a shown advert from which the SDK has said nothing after `timeout`
// seconds of unscaled time fails too. A late event of such an advert still reaches the slots,
// which the failed caller has emptied by then.
//
// A shown advert pays at most once: a second reward of it is dropped, and so is a reward after
// its close has been passed on. The SDK may report the close before the reward: the close then
// waits one whole frame for it, so that a reward that comes then still pays before the caller
// hears of the close.
//
// A persistent manager: the first one created is kept across scenes, later copies destroy their
// own object.
class AdMobManager : public engine::Component {
public:
    enum class RewardAdType { VICTORY = 0, GAME_OVER = 1, OVER_WORLD = 2, AREA_QUEST = 3 };

    static constexpr float NORMAL_TIMEOUT = 20.0f;
    // The ad network's public test unit, shown for every kind while isTestAds is set.
    static constexpr const char* TEST_PLACEMENT = "test_rewarded_video";

    // A static slot of handlers. Each handler belongs to a caller object: it leaves when that
    // object is destroyed, and Remove takes all of one caller's handlers.
    template <typename... Args>
    class CallbackSlot {
    public:
        using Handler = std::function<void(Args...)>;

        // Replaces whatever the slot held.
        void Assign(Handler handler, const engine::Object& owner) {
            entries_.clear();
            Add(std::move(handler), owner);
        }
        // Joins the handler to what the slot holds.
        void Add(Handler handler, const engine::Object& owner) {
            if (!handler) return;
            entries_.push_back(Entry{nextId_++, std::move(handler), &owner, owner.LifeToken()});
        }
        void Remove(const engine::Object& owner) {
            Prune();
            std::erase_if(entries_, [&owner](const Entry& e) { return e.owner == &owner; });
        }
        void Clear() { entries_.clear(); }
        bool Holds(const engine::Object& owner) const {
            return std::any_of(entries_.begin(), entries_.end(),
                               [&owner](const Entry& e) { return e.owner == &owner && !e.life.expired(); });
        }
        bool Empty() const {
            return std::none_of(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !e.life.expired(); });
        }

        // Calls the handlers in the order they joined. One that an earlier handler of the same
        // call removed is not called. Returns how many were called.
        int Invoke(Args... args) {
            Prune();
            std::vector<std::uint64_t> ids;
            ids.reserve(entries_.size());
            for (const Entry& e : entries_) ids.push_back(e.id);
            int called = 0;
            for (std::uint64_t id : ids) {
                auto it = std::find_if(entries_.begin(), entries_.end(),
                                       [id](const Entry& e) { return e.id == id; });
                if (it == entries_.end() || it->life.expired()) continue;
                Handler handler = it->handler;  // the handler may empty the slot
                handler(args...);
                ++called;
            }
            return called;
        }

    private:
        struct Entry {
            std::uint64_t id;
            Handler handler;
            const engine::Object* owner;
            std::weak_ptr<const void> life;
        };
        void Prune() {
            std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
        }
        std::vector<Entry> entries_;
        std::uint64_t nextId_ = 1;
    };

    static engine::FirstInstance<AdMobManager> instance;

    // In declaration order. The manager never calls OnAdSkipped or OnAdSwitched: callers put
    // their skipped handler into OnAdClosed.
    static CallbackSlot<> OnAddOpen;
    static CallbackSlot<> OnAdFailed;
    static CallbackSlot<> OnAdFinished;
    static CallbackSlot<> OnAdSkipped;
    static CallbackSlot<> OnAdClosed;
    static CallbackSlot<const std::string&> OnAdSwitched;

    static RewardAdType currentType;  // the kind last asked for
    // While set, ShowRewardedAd does nothing; CancelAd clears it. Nothing here sets it.
    static bool isWaitingForAd;

    bool isTestAds = false;
    float timeout = NORMAL_TIMEOUT;  // seconds without an answer before OnAdFailed; <= 0: NORMAL_TIMEOUT

    // Shows a rewarded video of that kind (see the class comment for what answers).
    static void ShowRewardedAd(RewardAdType adType);
    static void CancelAd();
    // "overworld" for a value outside the four kinds.
    static std::string GetPlacementId(RewardAdType adType);
    // Removes every handler of `owner` from the six slots.
    static void RemoveCallbacks(const engine::Object& owner);
    // The statics back to their start (part of the data wipe and of every test reset).
    static void ResetStatics();

    // A VICTORY advert without handlers, for a control to bind to.
    void ShowSampleAd();

    // The SDK's events. Each logs a line and calls its slot.
    void AdOpened();                                // the SDK's opened and started events
    void AdFinished(const std::string& placement);  // rewarded
    void AdClosed();
    void AdFailed(const std::string& error);  // show failed
    void AdLoaded(bool loaded);               // availability changed: only logged

    // Whether an asked-for advert has had no answer yet (no video to show, or the SDK silent).
    bool IsAwaitingAnswer() const { return pending_ != Pending::None; }

    void Awake() override;
    void Update() override;

    KLONDERS_METHODS(AdMobManager, engine::Component, {"ShowSampleAd", &AdMobManager::ShowSampleAd})

private:
    enum class Pending { None, NoVideo, Shown };

    void Subscribe(platform::RewardedAds& ads);
    // An answer: the wait ends, the line is logged and the slot called (or its emptiness logged).
    void Relay(CallbackSlot<>& slot, const char* name, engine::LogLevel level, const std::string& line);

    // The close of a shown advert, held back for a reward that may follow it.
    void SettleClose();

    Pending pending_ = Pending::None;
    bool rewarded_ = false;   // the shown advert has paid
    bool closed_ = false;     // its close has been passed on
    bool closeHeld_ = false;  // its close waits for the reward
    int closeFrame_ = 0;
    int pendingFrame_ = 0;        // the frame it was asked in
    float waitedSeconds_ = 0.0f;  // unscaled, from the frame after
};
