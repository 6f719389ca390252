#pragma once
#include <cstdint>

// A dispatch mission's design data; for now only its saved record.
class DispatchInfo {
public:
    // A chapter's running mission ("DISPATCH" + chapterIndex).
    struct DispatchData {
        std::int64_t endDateTick = 0;  // tick count of the mission's end
        int characterIndex = 0;
        int chapterIndex = 0;
        bool success = false;
        bool operator==(const DispatchData&) const = default;
    };
};
