#pragma once
#include "combat/props/Item.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

class ClipVolumeData;

// An item that acts as soon as a living klonder touches it (its trigger meets a "Player"
// collider) and is gone.
class ConsumableItem : public Item {
public:
    const engine::GameObject* triggerSFX = nullptr;       // an effect made on the consumer; optional
    const ClipVolumeData* audioClipVolumeData = nullptr;  // the consume sound; optional

    // The effect under the consumer, the sound, then the item is destroyed.
    virtual void Consume(Character* character);

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
