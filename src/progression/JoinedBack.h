#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "ui/screens/Back.h"

// A screen's place on the hub's back button: joined while the screen is shown, left when hidden.
// The button (and the back key, which presses it) runs the steps joined to the newest Back; the
// static list of Back::AddEvent is run by nothing, so a screen that only joins that one cannot be
// left by going back.
class JoinedBack {
public:
    void Join(std::function<void()> step, const void* tag) {
        Leave(tag);
        back_ = Back::instance;
        if (back_) back_->OnClick.Add(std::move(step), tag);
    }
    void Leave(const void* tag) {
        if (back_) back_->OnClick.RemoveTag(tag);
        back_ = nullptr;
    }

private:
    engine::Ref<Back> back_;
};
