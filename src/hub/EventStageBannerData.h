#pragma once
#include <string>

// An event chapter's hub banner. The campaign writes only the event's end text.
struct EventStageBannerData {
    std::string eventEnd;  // from remote configuration; empty while it cannot be read
};
