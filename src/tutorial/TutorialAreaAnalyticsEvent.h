#pragma once
#include <string>

#include "tutorial/TutorialEvent.h"

// A tutorial area's analytics: with levelStart, the level start named areaName; without, the
// name the tutorial's next level complete and fail reports carry.
class TutorialAreaAnalyticsEvent : public Tutorial::Event {
public:
    std::string areaName;
    bool levelStart = true;

    void Activate() override;
};
