#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

// A vertical list over a scroll view on the same object that shows any number of data rows with
// only as many row views as fit in the view plus one: a view that leaves one end moves to the other
// and the owner refills it (row view k shows data row topDataIndex + k). The content and the rows
// are anchored to the content's top with their pivots at the top; the content's y grows as the
// list scrolls toward its end.
class RecyclingScrollView : public engine::Component {
public:
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::RectTransform> viewPort;
    engine::Ref<engine::RectTransform> rowTemplate;
    float itemSpacing = 2;
    float topBorder = 0;
    float botBorder = 0;
    int dataCount = 0;
    std::vector<engine::Ref<engine::RectTransform>> scrollItems;  // top to bottom
    int topDataIndex = 0;
    int botDataIndex = 0;
    engine::UIEvent<> OnTopItemShift;  // the top view went to the bottom
    engine::UIEvent<> OnBotItemShift;  // the bottom view went to the top
    engine::UIEvent<> OnItemShift;     // after every recycling step

    bool _initialized = false;
    engine::Vector2 _visibleSize;
    int _visibleCount = 0;
    engine::Vector2 _prevScollVal;

    int requiredCount() const { return _visibleCount + 1; }

    // Sets the number of data rows, initialising the list the first time or when asked, keeps
    // min(requiredCount, count) row views and keeps the shown rows inside the data.
    void SetDataCount(int count, bool reInitialize);
    void OnValueChange(engine::Vector2 position);

    float RowHeight() const;
    float GetItemTopBorder(int i) const;
    float GetItemBotBorder(int i) const;
    float GetItemRelativeTopBorder(int i) const;
    float GetItemRelativeBotBorder(int i) const;

    void OnEnable() override;
    void Start() override;

private:
    void Init();
    void MeasureView();
    void CreateItems();
    void RemoveSurplusItems();
    void ClampIndexes();
    void SetContentSize();
    void PlaceRows();
    void ResetScrollPosition();
    float ContentY() const;
    // Moves views from one end to the other while the view needs it; how many moved.
    int Recycle(bool towardEnd);

    float prevContentY_ = 0;
};
