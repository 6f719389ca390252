#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

// The difficulty menu's drop-open and fold-closed animations; folding closed ends with the
// stage screen closing the menu.
class StageButtonAnimation : public engine::Component {
public:
    float borderDropDistance = 100;
    engine::Ref<engine::RectTransform> difficultyPanelMask;
    engine::Ref<engine::RectTransform> destination;  // its vertical place is where the menu rests

    bool isAnimating() const { return isAnimating_; }

    // Opens 0.2 s after it starts.
    void Start() override;
    void OpenStageButton();
    // Nothing while the menu is inactive; otherwise folds the mask up, then Close().
    void CloseStageButton();
    void Close();

    KLONDERS_METHODS(StageButtonAnimation, engine::Component,
                     {"OpenStageButton", &StageButtonAnimation::OpenStageButton},
                     {"CloseStageButton", &StageButtonAnimation::CloseStageButton})

private:
    bool isAnimating_ = false;
    bool closing_ = false;
    engine::Sequence sequence_;
};
