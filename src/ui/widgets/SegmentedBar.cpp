/*
 * Copies a template into a row of segments and fills them by index. Initialize must run before
 * SetValue, which only touches the segments of the latest list.
 */
#include "ui/widgets/SegmentedBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

void SegmentedBar::Initialize(int max) {
    segments.clear();
    if (!segmentTemplate) {
        if (max > 0) engine::Log::Warning("SegmentedBar on \"" + name() + "\": no segment template");
        return;
    }
    for (int i = 0; i < max; ++i) {
        auto* segment = engine::Object::Instantiate(segmentTemplate.get(), segmentsParent.get());
        if (!segment) continue;
        // Sibling order ends up the reverse of list order: segments 0, 1, 2 stand as 2, 1, 0.
        segment->transform()->SetAsFirstSibling();
        segment->gameObject()->SetActive(true);
        segments.emplace_back(segment);
    }
}

void SegmentedBar::SetValue(int newValue) {
    current = newValue;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SegmentBar* segment = segments[i].get();
        if (segment && segment->barDisplay) segment->barDisplay->SetActive(static_cast<int>(i) < newValue);
    }
}
