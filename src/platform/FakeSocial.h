#pragma once
#include "platform/Social.h"

namespace platform {

// Test double: initialisation answers after a scripted delay or never; logins answer the
// scripted result.
class FakeSocial : public Social {
public:
    using Social::Social;

    void ScriptInit(double delaySeconds, bool never = false) { init_ = {delaySeconds, never}; }
    void ScriptLogin(LoginResult result) { login_ = std::move(result); }
    int InitCalls() const { return initCalls_; }
    const std::vector<std::string>& LastPermissions() const { return permissions_; }

protected:
    InitPlan PlanInit() override {
        ++initCalls_;
        return init_;
    }
    LoginResult PlanLogin(const std::vector<std::string>& permissions) override {
        permissions_ = permissions;
        return login_;
    }

private:
    InitPlan init_;
    LoginResult login_{true, false, ""};
    std::vector<std::string> permissions_;
    int initCalls_ = 0;
};

}  // namespace platform
