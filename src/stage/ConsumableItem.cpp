/*
 * Turns a player's touch into immediate use of the item: the trigger callback narrows the contact
 * down to a living character, and Consume plays the effects and removes the item.
 */
#include "stage/ConsumableItem.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/props/StageHazzard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "ui/audio/StaticAudioSource.h"

void ConsumableItem::Consume(Character* character) {
    // Parented to the consumer and not to the item, which is destroyed below.
    if (triggerSFX && character) engine::Object::Instantiate(triggerSFX, character->transform(), false);
    if (audioClipVolumeData) StaticAudioSource::Play(audioClipVolumeData);
    DestroyItem();
}

void ConsumableItem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    Character* character = StageHazzard::CharacterOf(other);
    // A fallen klonder's body is no consumer.
    if (!character || (character->action && character->action->isDead)) return;
    Consume(character);
}
