#pragma once
#include <string>

#include "engine/util/Math.h"
#include "hub/CharacterButton.h"

class CharacterGridListMenu;
class CharacterScreenNew;
namespace engine {
class Transform;
}

namespace Scenes {

constexpr engine::Vector2 kKlonderTileSize{300, 380};

// A klonder tile (its object named `name`): portrait, element icon and border, name, level, red
// dot, and for the difficulty menu and the dispatch picker the away panel and the chance label.
// Its click is the tile's own OnClick.
CharacterButton* BuildCharacterTile(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position,
                                    CharacterButton::CharacterButtonType type);

// The roster as a grid of tiles over `parent` (filled below its top `top` pixels), one row rect
// per three klonders and one spare for scrolling; the tiles are named `tilePrefix` + roster
// index + 1 as first laid out ("Klonder Tile 1", ...). `entrance`, when given, plays the rows'
// staged entrance: each tile gets its entrance clip.
CharacterGridListMenu* BuildCharacterGrid(const std::string& name, engine::Transform* parent, float top,
                                          const std::string& tilePrefix,
                                          CharacterButton::CharacterButtonType type,
                                          CharacterScreenNew* entrance);

}  // namespace Scenes
