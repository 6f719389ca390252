#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The callbacks of one login attempt, until it is disabled.
class LoginResultHandler {
public:
    LoginResultHandler(std::function<void()> onSuccess, std::function<void()> onFail)
        : onSuccess(std::move(onSuccess)), onFail(std::move(onFail)) {}

    bool enabled = true;
    std::function<void()> onSuccess;
    std::function<void()> onFail;

    bool Enabled() const { return enabled; }
    void Disable() { enabled = false; }
};

// The anonymous login. It is in no flow: an attempt waits its timeout and ends, contacting no
// service and running neither callback.
class LoginManager : public engine::Component {
public:
    static engine::FirstInstance<LoginManager> instance;

    float timeout = 30.0f;
    std::shared_ptr<LoginResultHandler> currentHandler;  // the last attempt's

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    void TryAnonymousLogin(std::function<void()> onsuccess, std::function<void()> onfail);

private:
    engine::Routine IELogin(std::function<void()> onsuccess, std::function<void()> onfail);
};

// The social login of the player-data service: no operation calls Login, and nothing fills onLogin.
class FBPlayfabLogin : public engine::Component {
public:
    static engine::FirstInstance<FBPlayfabLogin> instance;
    // Run once per attempt with whether it succeeded, then cleared.
    static std::function<void(bool)> onLogin;

    engine::RoutineHandle initCheckCoroutine;

    void Awake() override;

    // Logs in with read permissions, initialising the social SDK first when it is not.
    void Login();
    // The SDK's answer: an error is shown as a toast and reported false.
    void OnFacebookLoggedIn(bool ok, bool cancelled, const std::string& error);

private:
    engine::Routine IEInitCheck(bool cancelled);
    static void Report(bool ok);
};
