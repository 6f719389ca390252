#pragma once
#include "core/rules/WeaknessTriangle.h"
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class CharacterSelectData;
namespace engine {
class Image;
class Text;
}  // namespace engine

// A klonder tile. One component serves the roster grid (FIGHTER_SCREEN: a click opens the
// profile, locked klonders too), the difficulty menu and its quick picker (STAGE_SCREEN: a click
// makes the klonder the one that plays) and the dispatch picker (DISPATCH: a click picks it, and
// the tile shows its chance on the picker's chapter). While the klonder is away on a mission, a
// tile with an away panel shows it (never on the roster grid) and swallows clicks.
class CharacterButton : public engine::Component {
public:
    enum class CharacterButtonType { FIGHTER_SCREEN = 0, STAGE_SCREEN = 1, DISPATCH = 2 };

    // The chance's colours: below 50, from 50 to below 70, from 70.
    static constexpr engine::Color kLowRateColor{1, 0, 0, 1};
    static constexpr engine::Color kMidRateColor{1, 1, 1, 1};
    static constexpr engine::Color kHighRateColor{1, 0.92f, 0.016f, 1};

    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> levelText, characterNameText;
    engine::Ref<engine::Image> typeImage, borderImage;
    engine::Ref<engine::GameObject> notif;          // red dot; optional
    engine::Ref<engine::GameObject> dispatchPanel;  // away on a mission; optional
    engine::Ref<engine::GameObject> successRatePanel;
    engine::Ref<engine::Text> successRateText;
    CharacterSelectData* characterSelectData = nullptr;  // the klonder shown (kept while hidden)
    CharacterButtonType buttonType = CharacterButtonType::FIGHTER_SCREEN;

    // Shows the klonder: element, name, portrait and level (or the lock), the away panel and the
    // chance, the red dot.
    void SetData(CharacterSelectData* data);
    void UpdateDisplay();
    // With a red dot and a klonder: the dot shows exactly when it can be upgraded now.
    void CheckNotif();
    void OnClick();
    // The STAGE_SCREEN action: the klonder becomes the stage loadout, the difficulty menu's tile
    // shows it and the quick picker closes. A locked klonder or one outside the roster changes
    // nothing.
    void OnClickStageScreen();
    void OpenQuickSelect();
    void CloseQuickSelect();

    // The label's colour for a chance in percent (the unrounded one).
    static engine::Color SuccessRateColor(float percent);

    KLONDERS_METHODS(CharacterButton, engine::Component, {"OnClick", &CharacterButton::OnClick},
                     {"OpenQuickSelect", &CharacterButton::OpenQuickSelect})

private:
    bool IsAway() const;
};
