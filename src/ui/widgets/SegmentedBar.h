#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

// One segment of a SegmentedBar.
class SegmentBar : public engine::Component {
public:
    engine::Ref<engine::GameObject> barDisplay;  // the filled look
};

// A bar of equal segments of which the first `current` show filled (the enemy armour display).
class SegmentedBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> segmentsParent;
    engine::Ref<SegmentBar> segmentTemplate;  // copied for each segment
    std::vector<engine::Ref<SegmentBar>> segments;
    int current = 0;

    int total() const { return static_cast<int>(segments.size()); }

    // A new list of max segments copied from the template under segmentsParent, each moved to the
    // first place among its siblings and switched on. Segments of an earlier call stay where they
    // are and are no longer updated.
    void Initialize(int max);
    // Segment i shows its bar exactly when i < newValue.
    void SetValue(int newValue);
};
