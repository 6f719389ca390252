/*
 * Reports an area's start, or else keeps its name in Analytics::lastFTUXArea.
 */
#include "tutorial/TutorialAreaAnalyticsEvent.h"

#include "services/Analytics.h"

void TutorialAreaAnalyticsEvent::Activate() {
    if (levelStart)
        Analytics::TutorialAreaStart(areaName);
    else
        Analytics::lastFTUXArea = areaName;
}
