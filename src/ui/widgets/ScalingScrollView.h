#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

struct LoopingContentData;
class ScalingContent;

// A horizontal focus carousel over a scroll view on the same object: one entry per record, the
// entry nearest the centre grows (ScalingContent) and, when a fling slows to autoFocusMagnitude,
// the content glides to the nearest entry. Entries are placed by their centres from the content's
// left edge, the first one at the middle of the view.
class ScalingScrollView : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> contentView;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<ScalingContent> entryTemplate;
    float spacing = 5;
    float lerpSpeed = 1;  // s of one glide
    float lerpTimer = 0;
    bool lerping = false;
    float autoFocusMagnitude = 5;
    float focusX = 0;
    std::vector<engine::Ref<ScalingContent>> entries;
    std::vector<const LoopingContentData*> data;  // set by the owner before the carousel starts

    void SetFocus(int contentIndex);
    int GetFocusIndex() const;
    int GetEntryIndex(const ScalingContent* entry) const;
    void Next();
    void Previous();
    void UpdateContents();
    void RemoveScrollViewForce();

    // Entry width plus spacing: the distance between two entries' centres.
    float Step() const;
    float EntryWidth() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;

    KLONDERS_METHODS(ScalingScrollView, engine::Component, {"Next", &ScalingScrollView::Next},
                     {"Previous", &ScalingScrollView::Previous})

private:
    engine::ScrollRect* Scroll() const { return GetComponent<engine::ScrollRect>(); }
};
