#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

struct TouchRecord;
class SwipeResponse;
class TapResponse;

// The battle screen's spawner of touch marks: a plain mark where a tap did not attack, an attack
// mark where it did, and an arrow along a flick that rolled. Each mark is a copy of its template
// under the spawner, shown at once; its own clip removes it. Without a spawner, a template or a
// main camera no mark is made and the gesture itself is not affected.
class GestureResponseController : public engine::Component {
public:
    // The last one created.
    static inline engine::NewestInstance<GestureResponseController> instance;

    engine::Ref<TapResponse> tapGestureResponse;
    engine::Ref<TapResponse> attackGestureResponse;
    engine::Ref<SwipeResponse> swipeGestureResponse;

    // The battle screen's spawner with its three templates (placeholder sprites, each with its
    // short clip), hidden under it.
    static GestureResponseController* BuildSpawner();

    static void CreateTouchEffect(const TouchRecord& record);
    static void CreateAttackEffect(const TouchRecord& record);
    static void CreateSwipe(const TouchRecord& record);

    void Awake() override { instance.Claim(this); }
    void OnDestroy() override;
};
