#include "player/Player.h"

#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"

Player* Player::instance() { return nullptr; }
PlayerAction* Player::playerAction() const { return GetComponent<PlayerAction>(); }
PlayerMovement* Player::playerMovement() const { return GetComponent<PlayerMovement>(); }
void Player::SetHP() { Character::SetHP(); }
bool Player::CanBeHit(bool hitsAirborne) { return Character::CanBeHit(hitsAirborne); }
bool Player::TryBlockHit() { return false; }
void Player::ComputeAttackSpeed() { Character::ComputeAttackSpeed(); }
