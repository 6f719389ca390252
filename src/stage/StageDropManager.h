#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

// Spreads coin drops over frames: requests queue up and are spawned one coin every second
// frame, in arrival order.
class StageDropManager : public engine::Component {
public:
    struct DropInfo {
        engine::Ref<engine::GameObject> dropObject;  // the coin template
        int count = 0;                               // coins still to spawn
        engine::Vector3 centerPosition;
    };

    // The drop manager of the running scene: the first one, a second one destroys itself.
    static inline engine::FirstInstance<StageDropManager> _instance;

    engine::Ref<engine::GameObject> coinTemplate;
    std::vector<DropInfo> dropInfoQueue;
    bool _isRunning = false;

    // Queues count coins (at least one) at the position; nothing without a drop manager.
    static void DropCoins(int count, engine::Vector3 dropCenterPosition);
    void AddToQueue(int count, engine::Vector3 dropCenterPosition);
    void StartDrop();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine DropRoutine();
    engine::RoutineHandle dropRoutine_;
};
