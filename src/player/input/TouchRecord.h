#pragma once
#include "engine/util/Math.h"

// One finger on the open screen: how long it has been down and how far it moved from its anchor.
// The anchor starts where the finger came down and, with the CLAMP_ORIGIN anchor type, is dragged
// along at most maxAnchorClamp behind the finger like a floating stick. Screen pixels from the
// bottom-left; seconds of game time. Copied by value.
struct TouchRecord {
    int id = -1;  // the finger id; -1 marks the empty record
    float timeStart = 0.0f;
    float pressDuration = 0.0f;  // sum of the frame times of every update since the finger came down
    bool initialized = false;
    engine::Vector2 originalReadOnly;  // where the finger came down; never moves
    engine::Vector2 currentScreenPosition;
    float maxMovementFromOrigin = 0.0f;  // largest finger-to-anchor distance seen

    // Moved further than pressError from the anchor at some point.
    bool HasDragged() const;
    // Held at least pressThreshold.
    bool IsPress() const;
    // From the anchor to the finger (not normalised).
    engine::Vector2 GetDirection() const { return currentScreenPosition - _originalPos; }

    engine::Vector2 originPosition() const { return _originalPos; }
    // The first time also fixes originalReadOnly.
    void SetOriginPosition(engine::Vector2 origin);
    void Initialize();

    // The finger is at newPosition this frame: the distance is measured from the anchor before
    // it is clamped, and the frame time is added to the press.
    void Update(engine::Vector2 newPosition);
    // CLAMP_ORIGIN only: keeps the anchor within maxAnchorClamp of the finger, along the drag.
    void ClampOrigin();

private:
    engine::Vector2 _originalPos;
};
