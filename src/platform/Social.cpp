/*
 * Runs initialisation, the two kinds of login and app events for the social SDK. Derived classes
 * decide the outcome of Init and of a permission login; the answers are posted to queue_ and reach
 * the callbacks during Pump. Permission logins and app events need a completed Init, while the
 * anonymous login needs only the store.
 */
#include "platform/Social.h"

#include <random>

#include "engine/util/Log.h"

namespace platform {
namespace {

std::string NewPlayerId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 8; ++i) {
        unsigned v = rd();
        // Each draw gives four characters from its low 16 bits, lowest first: 0x1234 adds "4321".
        // Eight draws make the 32 characters LooksLikeId expects; change both together.
        for (int k = 0; k < 4; ++k) id += hex[(v >> (k * 4)) & 0xf];
    }
    return id;
}

bool LooksLikeId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

void Social::Init(InitCallback done) {
    if (initialized_) {
        queue_.Post([done = std::move(done)] {
            if (done) done();
        });
        return;
    }
    InitPlan plan = PlanInit();
    if (plan.never) return;
    queue_.Post(
        [this, done = std::move(done)] {
            // Several Init calls can be waiting before the first completes; each runs its own
            // callback, but the line is logged once.
            if (!initialized_) engine::Log::Info("Social: SDK initialised");
            initialized_ = true;
            if (done) done();
        },
        plan.delaySeconds);
}

void Social::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done) {
    LoginResult result =
        initialized_ ? PlanLogin(permissions) : LoginResult{false, false, "the SDK is not initialised"};
    queue_.Post([result, done = std::move(done)] {
        if (done) done(result);
    });
}

void Social::LogInAnonymously(KeyValueStore& store, AnonymousCallback done) {
    std::string id = store.GetString(kAnonymousIdKey, "");
    // A stored value of the wrong shape is replaced, and the new id is stored before the callback
    // is queued.
    if (!LooksLikeId(id)) {
        id = NewPlayerId();
        store.SetString(kAnonymousIdKey, id);
    }
    engine::Log::Info("Social: anonymous login succeeded");
    queue_.Post([id, done = std::move(done)] {
        if (done) done(true, id);
    });
}

void Social::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                         const AnalyticsParams& params) {
    if (!initialized_) {
        engine::Log::Warning("Social: app event \"" + name + "\" dropped: the SDK is not initialised");
        return;
    }
    std::optional<double> value;
    // Widening keeps the float's own rounding: 0.1f is recorded as about 0.1000000015. No value
    // stays no value, not 0.
    if (valueToSum) value = static_cast<double>(*valueToSum);
    if (recorder_) recorder_->Record(AnalyticsEvent{"social", "app_event", name, value, params, {}});
}

}  // namespace platform
