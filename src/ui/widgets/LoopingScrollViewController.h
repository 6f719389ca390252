#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

// A vertical list that moves a fixed set of slot views (set in the scene, slot i starting at row
// i) over itemCount rows. Among the content's children the last is the top slot and the first the
// bottom slot; the owner refills GetTopRect() after OnItemShiftToTop (row topIndex) and
// GetBotRect() after OnItemShiftToBot (row botIndex). The slots must cover the view plus a row.
class LoopingScrollViewController : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::RectTransform>> slots;
    int itemCount = 10;  // set by the owner before the list starts
    float itemSpacing = 2;
    float topBorder = 0;
    float botBorder = 0;
    engine::Vector2 visibleSize;
    engine::UIEvent<> OnItemShiftToTop;
    engine::UIEvent<> OnItemShiftToBot;
    int topIndex = 0;
    int botIndex = 0;
    engine::Ref<engine::RectTransform> referenceSlot;

    engine::RectTransform* GetTopRect() const;
    engine::RectTransform* GetBotRect() const;
    float GetTopEnd(int i) const;
    float GetBotEnd(int i) const;
    bool IsWithinViewSize(float contentPoint) const;
    void OnValueChange(engine::Vector2 position);

    void Start() override;

private:
    engine::RectTransform* Content() const;
    float RowHeight() const;
    static void PutAtY(engine::RectTransform* slot, float y);
};
