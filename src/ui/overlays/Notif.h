#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// The short toast. Its animator's bool "visible" slides it in (true) and out (false).
// A persistent manager: the first one created is kept across scenes.
class Notif : public engine::Component {
public:
    static constexpr const char* VISIBLE_PARAMETER = "visible";

    static engine::FirstInstance<Notif> instance;

    engine::Ref<engine::Animator> notifAnimator;
    engine::Ref<engine::Text> notifText;

    void Awake() override;

    // Shows `msg` for `duration` seconds; nothing while no toast exists. The same text again
    // keeps the toast up and restarts its time; another text first drops the toast so that it
    // slides in again.
    static void Show(const std::string& msg, float duration);
    static void Hide();

    // The toast's own half of Show, run on its object.
    engine::Routine IEShow(float duration);
    // Sets "visible" false on this toast (the delayed call's target).
    void HideNotif();

    KLONDERS_METHODS(Notif, engine::Component, {"Hide", &Notif::HideNotif})
};
