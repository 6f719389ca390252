#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

// A panel over everything that takes every touch while a scene change runs; it goes 0.5 s after
// any scene has loaded. Kept across scenes (the first one; later copies go).
class OverWorldBlocker : public engine::Component {
public:
    static constexpr float HIDE_DELAY_SECONDS = 0.5f;

    static engine::FirstInstance<OverWorldBlocker> instance;

    engine::Ref<engine::GameObject> blockerPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // For scene bindings: shows the panel.
    void OnSceneLoadStart();
    void Disable();

    KLONDERS_METHODS(OverWorldBlocker, engine::Component,
                     {"OnSceneLoadStart", &OverWorldBlocker::OnSceneLoadStart},
                     {"Disable", &OverWorldBlocker::Disable})
};
