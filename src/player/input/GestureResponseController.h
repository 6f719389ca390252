#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"

struct TouchRecord;

// Where the gesture controllers send their screen feedback: a tap, an attack or a swipe at the
// touch's screen position. The static entry points do nothing while no instance exists; the
// sprites themselves are drawn by whoever listens to `effectCreated`.
class GestureResponseController : public engine::Component {
public:
    enum class EffectType : int { TOUCH = 0, ATTACK = 1, SWIPE = 2 };

    // The last one created.
    static inline engine::NewestInstance<GestureResponseController> instance;

    engine::Event<EffectType, const TouchRecord&> effectCreated;

    static void CreateTouchEffect(const TouchRecord& record);
    static void CreateAttackEffect(const TouchRecord& record);
    static void CreateSwipe(const TouchRecord& record);

    void Awake() override { instance.Claim(this); }
    void OnDestroy() override;

private:
    static void Create(EffectType type, const TouchRecord& record);
};
