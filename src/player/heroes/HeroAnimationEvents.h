#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class PlayerAction;

// Event receivers several heroes' animation controllers share.
namespace hero_events {

// The charge-ready effect, when the hero has one, switched on or off.
void SetEffect(const engine::Ref<engine::GameObject>& effect, bool on);
void ChargeReady(PlayerAction* action);
void ActivateGrabAttack(PlayerAction* action);
// The held item's attack; nothing without an item.
void ActivateItemAttack(PlayerAction* action);

}  // namespace hero_events
