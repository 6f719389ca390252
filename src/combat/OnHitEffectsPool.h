#pragma once
#include "engine/Ref.h"
#include "ui/Pool.h"

// The single pool of hit sparks; the first template offered is the one it copies.
class OnHitEffectsPool : public Pool {
public:
    // The last one created.
    static inline engine::Ref<OnHitEffectsPool> instance;

    // Later templates are ignored.
    void SetOriginalObject(engine::GameObject* originalObject) override;

    void Awake() override;
};
