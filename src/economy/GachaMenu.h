#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The draw scene. While its panel is up the back key is ignored.
class GachaMenu : public engine::Component {
public:
    // The last one created; absent outside the hub.
    static engine::NewestInstance<GachaMenu> instance;

    // Active while a draw is on screen.
    engine::Ref<engine::GameObject> panel;

    void Awake() override;

    bool IsShowing() const;
};
