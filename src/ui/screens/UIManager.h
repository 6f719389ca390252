#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

// The persistent holder of the reward preview dialog's template. The first one is kept across
// scenes; later copies destroy their own object.
class UIManager : public engine::Component {
public:
    static engine::FirstInstance<UIManager> instance;

    // What the reward preview dialog is created from.
    engine::Template rewardPreviewScreen;

    void Awake() override;
};
