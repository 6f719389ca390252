#pragma once
#include "engine/core/Component.h"

// Two developer buttons: the test notification once, or then every minute.
class NotificationTester : public engine::Component {
public:
    void ShowNormal();
    void ShowRepeat();

    KLONDERS_METHODS(NotificationTester, engine::Component, {"ShowNormal", &NotificationTester::ShowNormal},
                     {"ShowRepeat", &NotificationTester::ShowRepeat})
};
