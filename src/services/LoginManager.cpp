/*
 * Keeps two login managers and carries the social login through to one yes-or-no answer. Login
 * initialises the SDK if needed and requests the login, OnFacebookLoggedIn sorts the result,
 * IEInitCheck waits, and Report hands the outcome to the static onLogin, which must be set before
 * then.
 */
#include "services/LoginManager.h"

#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "ui/overlays/Notif.h"

engine::FirstInstance<LoginManager> LoginManager::instance;
engine::FirstInstance<FBPlayfabLogin> FBPlayfabLogin::instance;
std::function<void(bool)> FBPlayfabLogin::onLogin;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("FBPlayfabLogin", [] { FBPlayfabLogin::onLogin = nullptr; });
}  // namespace

void LoginManager::Awake() {
    instance.Keep(this);
}

void LoginManager::TryAnonymousLogin(std::function<void()> onsuccess, std::function<void()> onfail) {
    StartRoutine(IELogin(std::move(onsuccess), std::move(onfail)));
}

engine::Routine LoginManager::IELogin(std::function<void()> onsuccess, std::function<void()> onfail) {
    currentHandler = std::make_shared<LoginResultHandler>(std::move(onsuccess), std::move(onfail));
    co_await engine::WaitForSeconds(timeout);
}

void FBPlayfabLogin::Awake() {
    instance.Keep(this);
}

void FBPlayfabLogin::Login() {
    platform::Social& social = platform::Platform::Social();
    if (!social.IsInitialized()) {
        // The callback enters Login again, which goes on to the login request once the SDK is
        // initialised. The Ref lets a late callback do nothing if this component is gone.
        engine::Ref<FBPlayfabLogin> self(this);
        social.Init([self] {
            if (self) self->Login();
        });
        return;
    }
    engine::Ref<FBPlayfabLogin> self(this);
    social.LogInWithReadPermissions({"public_profile"}, [self](const platform::Social::LoginResult& result) {
        if (self) self->OnFacebookLoggedIn(result.ok, result.cancelled, result.error);
    });
}

void FBPlayfabLogin::OnFacebookLoggedIn(bool ok, bool cancelled, const std::string& error) {
    // A cancel takes the delayed path too and still reports false, but without the error notice a
    // real failure shows.
    if (ok || cancelled) {
        engine::Log::Info("FBPlayfabLogin: waiting for the social SDK");
        initCheckCoroutine = StartRoutine(IEInitCheck(cancelled));
        return;
    }
    engine::Log::Warning("FBPlayfabLogin: " + error);
    Notif::Show("Social login failed: " + error, 1.0f);
    Report(false);
}

engine::Routine FBPlayfabLogin::IEInitCheck(bool cancelled) {
    co_await engine::WaitForSeconds(1.0f);
    if (cancelled) {
        engine::Log::Info("Cancelled");
        Report(false);
        co_return;
    }
    co_await engine::WaitUntil([] { return platform::Platform::Social().IsInitialized(); });
    Report(true);
}

void FBPlayfabLogin::Report(bool ok) {
    // Emptied before the call, so a handler answers at most once and may set a new onLogin for
    // another attempt without losing it. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified state.
    auto callback = std::move(onLogin);
    onLogin = nullptr;
    if (callback) callback(ok);
}
