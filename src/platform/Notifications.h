#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"
#include "platform/DateTime.h"

namespace platform {

enum class NotificationExecuteMode { Inexact, Exact, ExactAndAllowWhileIdle };

// How a notification shows; what the game leaves alone keeps these service defaults.
struct NotificationOptions {
    std::string ticker;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    engine::Color smallIconColor{0, 0, 0, 0};
    std::string largeIcon;
    NotificationExecuteMode executeMode = NotificationExecuteMode::Inexact;
};

// Local notifications planned by id. Planning an id again replaces its plan, so each id has
// at most one. Due times are on the device's local clock (Clock), so tests move them with the
// clock override; Pump delivers what has fallen due.
class Notifications {
public:
    using ExecuteMode = NotificationExecuteMode;
    using Options = NotificationOptions;
    struct Plan {
        int id = 0;
        std::string title;
        std::string text;
        Options options;
        DateTime due;
        std::optional<TimeSpan> repeatInterval;
        DateTime plannedAt;
    };

    virtual ~Notifications() = default;

    // `delay` from now (a negative delay is due at once); `repeatInterval`, when given and
    // positive, repeats it at that interval after the first showing.
    void Schedule(int id, TimeSpan delay, const std::string& title, const std::string& text,
                  const Options& options = {}, std::optional<TimeSpan> repeatInterval = std::nullopt);
    void Cancel(int id);
    void CancelAll();
    const std::vector<Plan>& Plans() const { return plans_; }
    const Plan* Find(int id) const;

    // Shows every plan that has fallen due; a repeating plan moves on to its next time in the
    // future (once, however many intervals the game missed while it was not running).
    void Pump(double dt);

protected:
    virtual void Show(const Plan& plan) = 0;

private:
    std::vector<Plan> plans_;
};

}  // namespace platform
