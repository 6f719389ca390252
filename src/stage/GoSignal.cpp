/*
 * Hands out on-screen signals by copying template components, each copy set up with the factory's
 * screen size and paddings. The static calls go through the current factory and give null when
 * there is none. Static initialisation here also makes the factory the source of the enemies'
 * off-screen indicators.
 */
#include "stage/GoSignal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

engine::NewestInstance<GoSignal> GoSignal::instance;

namespace {
StageSignal* Copy(const StageSignal* source, const GoSignal& factory) {
    if (!source) return nullptr;
    // The copy goes under the template's own parent, so it sits in the same part of the screen's
    // hierarchy.
    StageSignal* copy = engine::Object::Instantiate(source, source->transform()->parent(), false);
    if (copy) copy->Initialize(factory.screenSize, factory.bottomLeftPadding, factory.topRightPadding);
    return copy;
}

// The enemies' bounds controllers take their indicators from the battle screen's factory.
const bool kIndicatorsFromTheFactory =
    (ScreenIndicator::SetSource([](engine::Component* owner) {
         // The factory is looked up at each call, so registering before one exists does no harm;
         // the cast gives null without a factory, without a template or for another signal type.
         auto* indicator = dynamic_cast<OffscreenIndicator*>(GoSignal::AddOffScreenIndicator());
         if (!indicator) return ScreenIndicator::Handle{};
         indicator->enemyBoundsController = owner;
         return ScreenIndicator::Handle{indicator, indicator};
     }),
     true);
}  // namespace

StageSignal* GoSignal::ShowGenericSignal(engine::Vector2 worldPosition, StageSignal::Direction direction) {
    return instance ? instance->CreateSignal(instance->genericSignal.get(), worldPosition, direction)
                    : nullptr;
}

StageSignal* GoSignal::ShowEnter(engine::Vector2 worldPosition, StageSignal::Direction direction) {
    return instance ? instance->CreateSignal(instance->enterSignal.get(), worldPosition, direction) : nullptr;
}

StageSignal* GoSignal::ShowExit(engine::Vector2 worldPosition, StageSignal::Direction direction) {
    return instance ? instance->CreateSignal(instance->exitSignal.get(), worldPosition, direction) : nullptr;
}

StageSignal* GoSignal::AddOffScreenIndicator() {
    return instance ? Copy(instance->offscreenIndicator.get(), *instance) : nullptr;
}

StageSignal* GoSignal::CreateSignal(const StageSignal* stageSignal, engine::Vector2 worldPosition,
                                    StageSignal::Direction direction) {
    StageSignal* copy = Copy(stageSignal, *this);
    if (copy) copy->SetTargetWorldPosition(worldPosition, direction);
    return copy;
}

void GoSignal::ComputeScreenSize() {
    // When the canvas measures zero the earlier size stays, 1080 by 1920 by default.
    if (_canvasRect && _canvasRect->rect().size() != engine::Vector2{})
        screenSize = _canvasRect->rect().size();
}

void GoSignal::Awake() {
    instance.Claim(this);
}

void GoSignal::Start() {
    // Measured first, as the templates below and later copies take this size.
    ComputeScreenSize();
    for (StageSignal* t : {genericSignal.get(), exitSignal.get(), enterSignal.get()})
        if (t) t->Initialize(screenSize, bottomLeftPadding, topRightPadding);
}
