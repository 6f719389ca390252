#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
}
class Section;
class StageSignal;

// A section's exit: a trigger the klonder walks into. The screen fades to black, the sections
// swap, the klonders go to the new start point and the screen fades back.
class SectionTransitioner : public engine::Component {
public:
    enum class Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    engine::Ref<Section> currentSection;
    engine::Ref<Section> nextSection;
    bool isEnter = false;
    bool isExit = false;
    Direction desiredDirection = Direction::RIGHT;
    // What shows the exit while it is open (an arrow); optional.
    engine::Ref<engine::GameObject> indicator;
    bool isTransitioning = false;           // never cleared
    engine::Ref<StageSignal> _stageSignal;  // the signal it shows while on
    engine::Event<SectionTransitioner*> OnPlayerEnter;

    bool usesDefaultSignal() const { return !isEnter && !isExit; }

    virtual void ShowIndicator();
    virtual void HideIndicator();
    // The transition without the trigger (scene events).
    void BeginTransition();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(SectionTransitioner, engine::Component,
                     {"BeginTransition", &SectionTransitioner::BeginTransition})

private:
    // Runs on the fade's own object: this one goes dark with the section it leaves.
    static engine::Routine Fade(engine::Ref<SectionTransitioner> self);
    void SwapSections();
};
