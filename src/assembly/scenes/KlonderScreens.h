#pragma once
#include <string>

#include "engine/util/Math.h"
#include "hub/CharacterButton.h"

class CharacterGridListMenu;
class CharacterScreenNew;
namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace Scenes {

constexpr engine::Vector2 kKlonderTileSize{300, 380};

// A button (AddButton's, with its sounds) in `color` with a localised caption.
engine::Button* AddColouredButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                  const std::string& term);

// A vertical list's view over `parent` below its top `top` pixels (kept in the safe area; taps
// stop there, what leaves it is clipped) and its content, anchored to the view's top.
engine::RectTransform* MakeVerticalList(const std::string& name, engine::Transform* parent, float top,
                                        engine::RectTransform** content, engine::ScrollRect** scroll);

// A klonder tile (its object named `name`): portrait, element icon and border, name, level, red
// dot, and for the difficulty menu and the dispatch picker the away panel and the chance label.
// Its click is the tile's own OnClick; with `opensQuickPicker` (the difficulty menu's tile) it
// opens the quick picker instead.
CharacterButton* BuildCharacterTile(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchor, engine::Vector2 position,
                                    CharacterButton::CharacterButtonType type, bool opensQuickPicker = false);

// The roster as a grid of tiles over `parent` (filled below its top `top` pixels), one row rect
// per three klonders and one spare for scrolling; the tiles are named `tilePrefix` + roster
// index + 1 as first laid out ("Klonder Tile 1", ...). `entrance`, when given, plays the rows'
// staged entrance: each tile gets its entrance clip.
CharacterGridListMenu* BuildCharacterGrid(const std::string& name, engine::Transform* parent, float top,
                                          const std::string& tilePrefix,
                                          CharacterButton::CharacterButtonType type,
                                          CharacterScreenNew* entrance);

// The hub's klonder screen under `root` (under the header): the roster grid panel with its staged
// entrance, the profile panel with its three upgrade blocks, the cap-up confirmation and result
// panels. Registered as the hub's klonder screen; both panels hidden until the bar's button.
void BuildKlonderScreen(engine::Transform* root);
// The quick klonder picker over the difficulty menu, hidden until the menu's klonder tile opens it.
void BuildQuickPicker(engine::Transform* root);

}  // namespace Scenes
