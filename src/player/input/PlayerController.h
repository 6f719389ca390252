#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "player/input/TouchRecorder.h"

class Player;
class PlayerAction;
class PlayerMovement;

// Turns the first two touches of each frame on the open screen into the klonder's moves. This
// base holds what the rest of the game reads and writes (the control switch, the per-move
// permissions, the records, the buffered tap) and the older scheme: hold to charge, flick up to
// jump, flick sideways to roll. NewPlayerController replaces the gestures with the scheme the
// klonders carry.
//
// The klonder is busy while its action attacks, flinches, lies down or is dead, or its movement
// is airborne. A tap while it is busy is kept when at most anticipatedClickTime of its attack is
// left and played as soon as it is free, while the buffered time lasts.
class PlayerController : public engine::Component {
public:
    engine::Ref<Player> player;
    engine::Ref<PlayerAction> playerAction;
    engine::Ref<PlayerMovement> playerMovement;
    bool hasControl = true;  // touches are read only while true
    bool jumpEnabled = true;
    bool chargeEnabled = true;
    bool dashAttackEnabled = true;
    bool dashEnabled = true;  // flicks roll
    bool moveEnabled = true;  // drags run
    bool blockEnabled = true;
    bool attackEnabled = true;
    bool resbakEnabled = true;  // the swap button may show
    TouchRecorder recorder;
    bool hasAnticipatedClick = false;
    TouchRecord anticipatedRecord;
    float anticipatedClickExpiration = 0.0f;
    bool touchStartFlip = false;  // the klonder's facing when the last touch began

    // Forgets every finger (a klonder swapped in starts with none).
    void ResetTouchRecords() { recorder.records.clear(); }
    // Starts the klonder's burst special unless it is inside a special attack, down, dead or
    // airborne; true when it started.
    bool ActivateSpecial();

    // The mouse as finger 0 (pressed = start, held = stay, released = end); the frame step does
    // not call it: the app hands the mouse over as touches.
    void HandleStandAloneTouches();

    // Empty records; the klonder's parts on the same object unless set on the template.
    void Start() override;
    // Nothing while the game is paused; otherwise the buffered tap's time runs down, and with
    // control the touches and then the buffered tap are handled.
    void Update() override;

protected:
    bool HasParts() const { return player && playerAction && playerMovement; }
    bool IsBusy() const;
    // At most anticipatedClickTime of the action's attack timer is left.
    bool CanAnticipateClick() const;
    // Not busy, attacks allowed and possible.
    bool CanActOnClick() const;

    // The frame step once the pause is handled.
    void ReadFrame();
    void HandleMobileTouches();
    void OnTouchStart(int id, engine::Vector2 originPosition);
    void OnTouchStay(int id, engine::Vector2 position);
    // The finger lifts: a tap, a press release, then the end of a drag (EndDrag), and the record
    // goes. A finger never recorded reads as the empty record, so it counts as a tap.
    void OnTouchEnd(int id, engine::Vector2 position);
    void OnDrag(engine::Vector2 direction, float duration);
    void OnDragEnd();
    void OnPressCancelled() {}
    void CheckAnticipatedClick();
    // The tap's decision: buffer it while busy, a dash attack while dashing, else an attack.
    // With touchFeedback every tap shows the touch feedback; an attack always shows its own.
    void DecideTap(const TouchRecord& record, bool touchFeedback);

    // The gestures of each scheme. Here a dragged press stops the run and a dragged tap flicks.
    virtual void EndDrag(const TouchRecord& record);
    virtual void OnClick(const TouchRecord& record);
    virtual void OnPressStart();
    virtual void OnPressEnd(const TouchRecord& record);
    virtual void OnFlick(const TouchRecord& record, engine::Vector2 direction);
    virtual void RecordTouchStartFlip();
};
