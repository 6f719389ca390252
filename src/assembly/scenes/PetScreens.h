#pragma once

namespace engine {
class Transform;
}

namespace Scenes {

// The hub's pet screen under `root` (hidden until the pets button opens it): the three equip
// slots with their stat lines, remove, unlock and follow buttons; a carousel of every pet, three
// a page; the chosen pet's profile with its costs and buttons; the third slot's price.
void BuildPetScreen(engine::Transform* root);

}  // namespace Scenes
