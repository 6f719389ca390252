#include "stage/StageDropManager.h"

#include "combat/fighter/Character.h"
#include "engine/util/Random.h"
#include "stage/Section.h"

namespace {
// The fighters' coin drops, heard for the whole process; the drop manager of the moment takes them.
const Character::CoinDrop::Id kJoined = Character::CoinsDropped().Add(&StageDropManager::DropCoins);
}  // namespace

void StageDropManager::DropCoins(int count, engine::Vector3 dropCenterPosition) {
    (void)kJoined;
    if (!_instance) return;
    _instance->AddToQueue(count, dropCenterPosition);
}

void StageDropManager::AddToQueue(int count, engine::Vector3 dropCenterPosition) {
    dropInfoQueue.push_back({coinTemplate, count, dropCenterPosition});
    if (!_isRunning) StartDrop();
}

void StageDropManager::StartDrop() {
    _isRunning = true;
    dropRoutine_ = StartRoutine(DropRoutine());
    // Refused on a switched-off object: leave the queue waiting for the next request.
    if (dropRoutine_.finished() && !dropInfoQueue.empty()) _isRunning = false;
}

void StageDropManager::Awake() {
    _instance.Claim(this, engine::LaterCopy::DestroyedAtFrameEnd);
}

void StageDropManager::OnDestroy() {
    _instance.Release(this);
}

void StageDropManager::OnDisable() {
    // Switching the object off stops the routine; the next request starts it again.
    _isRunning = false;
}

engine::Routine StageDropManager::DropRoutine() {
    while (!dropInfoQueue.empty()) {
        DropInfo& info = dropInfoQueue.front();
        const engine::Vector3 at{info.centerPosition.x + engine::Random::Range(-0.1f, 0.1f),
                                 info.centerPosition.y + engine::Random::Range(-0.2f, 0.2f),
                                 info.centerPosition.z};
        if (info.dropObject) {
            // The template waits switched off in the scene; its coins are live and go with the
            // active section.
            Section* section = Section::GetActiveSection();
            engine::GameObject* coin = Instantiate(info.dropObject.get(), at, engine::Quaternion::identity(),
                                                   section ? section->transform() : nullptr);
            if (coin) coin->SetActive(true);
        }
        if (info.count - 1 <= 0) {
            dropInfoQueue.erase(dropInfoQueue.begin());
        } else {
            --info.count;
        }
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
    _isRunning = false;
}
