#include "player/input/GestureResponseController.h"

#include "player/input/TouchRecord.h"

void GestureResponseController::CreateTouchEffect(const TouchRecord& record) {
    Create(EffectType::TOUCH, record);
}

void GestureResponseController::CreateAttackEffect(const TouchRecord& record) {
    Create(EffectType::ATTACK, record);
}

void GestureResponseController::CreateSwipe(const TouchRecord& record) {
    Create(EffectType::SWIPE, record);
}

void GestureResponseController::OnDestroy() {
    instance.Release(this);
}

void GestureResponseController::Create(EffectType type, const TouchRecord& record) {
    if (GestureResponseController* g = instance.get()) g->effectCreated.Invoke(type, record);
}
