#pragma once
#include <deque>

#include "platform/RemoteConfig.h"

namespace platform {

// Test double: each fetch takes the next scripted answer (by default: success with the
// values set by SetServerValues, one pump later).
class FakeRemoteConfig : public RemoteConfig {
public:
    void SetServerValues(std::map<std::string, std::string> values) { server_ = std::move(values); }
    // The next fetches answer these, in order.
    void ScriptFetch(bool ok, double delaySeconds = 0.0, const std::string& error = "scripted failure") {
        scripts_.push_back({ok, {}, error, delaySeconds, false});
    }
    void ScriptFetchNever() { scripts_.push_back({true, {}, "", 0.0, true}); }
    int Fetches() const { return fetches_; }

protected:
    Outcome DoFetch() override {
        ++fetches_;
        Outcome o;
        if (!scripts_.empty()) {
            o = scripts_.front();
            scripts_.pop_front();
        }
        if (o.ok) o.values = server_;
        return o;
    }

private:
    std::map<std::string, std::string> server_;
    std::deque<Outcome> scripts_;
    int fetches_ = 0;
};

}  // namespace platform
