#pragma once

#include "engine/util/Math.h"

namespace engine {
class Transform;
}

namespace Scenes {

// The hub's pet screen under `root` (hidden until the pets button opens it): the three equip
// slots with their stat lines, remove, unlock and follow buttons; a carousel of every pet, three
// a page; the chosen pet's profile with its costs and buttons; the third slot's price.
void BuildPetScreen(engine::Transform* root);

// The compact pet panel under `root`, hidden until a pets panel button opens it: the three equip
// slots, a two-row list of every pet scrolling sideways, and the options of the pet tapped.
void BuildCompactPetPanel(engine::Transform* root);
// The button that opens the compact pet panel, shown once the pets are open to the player.
void AddCompactPetsButton(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size);

}  // namespace Scenes
