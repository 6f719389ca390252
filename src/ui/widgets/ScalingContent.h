#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

struct LoopingContentData;
class ScalingScrollView;

// One entry of a focus carousel. It grows up to 1 + scaledEffect as it nears the view's centre and
// is told whether it is the centred entry; subclasses fill it from `data`.
class ScalingContent : public engine::Component {
public:
    static constexpr float scaledEffect = 0.2f;

    engine::Ref<ScalingScrollView> container;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<ScalingContent> left, right;
    const LoopingContentData* data = nullptr;
    engine::Vector3 lastChangePosition{1e30f, 1e30f, 1e30f};  // nowhere: the first frame always counts

    virtual void SetDataToUI() {}
    virtual void OnContentOnCenter() {}
    virtual void OnContentUncenter() {}
    virtual void OnContentEnterVisible() {}
    virtual void OnContentExitVisible() {}

    void OnClick();
    void CreateLink(ScalingContent* leftEntry, ScalingContent* rightEntry);
    float GetAddScaling() const;
    engine::Vector2 GetPositionInView() const;
    void SetScale();
    void CheckIfCenter();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    KLONDERS_METHODS(ScalingContent, engine::Component, {"OnClick", &ScalingContent::OnClick})
};
