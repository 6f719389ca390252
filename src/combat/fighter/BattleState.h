#pragma once
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the fighters ask of the battle around them, answered by the rank that runs it: the stage
// and its pause button (stage/). Static; the data wipe clears it.
class BattleState {
public:
    // The running stage, as the fighters see it. The stage registers itself while it lives.
    class RunningStage {
    public:
        virtual ~RunningStage() = default;
        // The last section is cleared: hits and the burst stop counting.
        virtual bool IsStageComplete() const = 0;
        // The chosen difficulty's level, which the enemies' levels build on.
        virtual int StageLevel() const = 0;
        // Takes the object out of the objectives of every area of the section in play, so that
        // the areas' completion no longer waits for it.
        virtual void RemoveFromObjectives(engine::GameObject* /*object*/) {}
        // Makes the object an objective of every switched-on area of the section in play (a
        // monster hatched mid-fight holds them until it is beaten).
        virtual void AddToObjectives(engine::GameObject* /*object*/) {}
    };

    // The battle's pause menu is open: input and game-feel effects wait.
    static bool& Paused();
    // The burst special is open to this battle (the battle screen shuts it in the tutorial):
    // combos earn energy only while it is. True until the battle screen says otherwise.
    static bool& BurstUnlocked();

    // The stage that runs now; null outside a stage.
    static RunningStage* CurrentStage();
    static void SetStage(RunningStage* stage);
    // Clears the stage only when it is that one (a newer stage may have taken its place).
    static void ClearStage(const RunningStage* stage);

    // The object of the stage section in play, which things made during a fight (dropped and
    // thrown items, shields, grenades) go under so that they leave with it; null outside a stage.
    // The stage fills the lookup when its code loads; the data wipe keeps it.
    using SectionLookup = std::function<engine::Transform*()>;
    static engine::Transform* ActiveSection();
    static void SetSectionLookup(SectionLookup lookup);
};
