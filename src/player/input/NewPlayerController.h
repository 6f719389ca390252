#pragma once
#include "player/input/PlayerController.h"

// The scheme the klonders carry: taps and press releases attack, drags run, flicks in any
// direction roll; jump and charge attacks come from the move buttons, and holding a finger does
// nothing. The first frame after a pause reads no touch, so the tap that closed the pause menu
// never reaches the klonder.
class NewPlayerController : public PlayerController {
public:
    bool previouslyPaused = false;

    void Update() override;

protected:
    // Any drag stops the run; a quick one longer than minSwipeDistance then rolls.
    void EndDrag(const TouchRecord& record) override;
    void OnClick(const TouchRecord& record) override;
    void OnPressStart() override {}
    void OnPressEnd(const TouchRecord& record) override;
    void OnFlick(const TouchRecord& record, engine::Vector2 direction) override;
    // Keeps the facing from before the burst while in special-attack mode.
    void RecordTouchStartFlip() override;
};
