#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterSelectData;
class PlayerPackage;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace CharacterScreen {

// A carousel of the roster's playable figures, their controls switched off: one figure shown at a
// time at `targetPosition`, next and previous wrapping round the roster (-1 is the last klonder).
// A figure is made the first time it is shown and kept. With `disableLockedCharacters` the
// arrows only lead to unlocked klonders.
class CharacterSelectionMenu : public engine::Component {
public:
    int currentIndex = 0;
    engine::Ref<engine::Transform> targetPosition;
    bool disableLockedCharacters = true;
    engine::Ref<engine::Button> buttonNext, buttonPrevious;
    engine::Ref<engine::Text> textName, textLevel;           // optional
    std::vector<engine::Ref<PlayerPackage>> playerPackages;  // one a roster entry, made on first use

    // Sizes the figures to the roster (dropping the old ones when it changed) and shows the current.
    void Init();
    void NextCharacter();
    void PreviousCharacter();
    // The figure of the current klonder; none without a roster or a playable fighter.
    PlayerPackage* GetCurrentCharacter();
    // The roster's klonder at `index` taken round the roster; none for an empty roster.
    CharacterSelectData* GetCharacterData(int index) const;
    // Its figure, made now when it has none yet.
    PlayerPackage* GetCharacter(int index);
    void ShowCharacter(int) {}

private:
    int RosterSize() const;
    int Wrap(int index) const;
    void ShowCurrent();
    void HideCurrent();
    void UpdateButtons();
    void UpdateTexts();
};

}  // namespace CharacterScreen
