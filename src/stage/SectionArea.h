#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "stage/SectionObjective.h"

namespace engine {
class BoxCollider2D;
}
class AreaBounds;

// A fight area of a section: its collider marks the region, its objectives (as a rule its
// enemies) must all be switched off to complete it. The klonder walking in makes its play-area
// bounds the active ones; completing it switches its next area on, and the next area retires it
// once the klonder stands there.
class SectionArea : public engine::Component, public ISectionObserver {
public:
    bool isActive = false;
    engine::Ref<AreaBounds> bounds;
    std::vector<engine::Ref<engine::GameObject>> objectives;
    engine::Ref<SectionArea> nextArea;
    bool isBossSection = false;  // the HUD's red dot; the boss's intro is its stage's tutorial step
    int objectiveCompletedCount = 0;
    int areaNodeIndex = -1;
    engine::Ref<engine::BoxCollider2D> myCollider;
    float _intervalTimer = 0.0f;
    float interval = 1.0f;

    bool isComplete() const { return isComplete_; }

    // A runtime objective: observed from now on (given a SectionObjective when it has none).
    void AddObjective(engine::GameObject* objective);
    // It no longer counts; the area completes when what is left is done.
    void RemoveObjective(engine::GameObject* objective);
    // The HUD's dot for this area; an area without objectives completes when it is numbered.
    void SetNodeIndex(int index);
    int GetNodeIndex() const { return areaNodeIndex; }
    // The current klonder stands inside the area's collider.
    bool IsPlayerInArea() const;
    // Inside the axis-aligned bounds of the collider; never for an area not started yet.
    bool Contains(engine::Vector2 point) const;

    void OnObservedObjectiveCompleted(SectionObjective* sectionObjective) override;
    void AllObjectivesComplete() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Objectives already done: gone, switched off or completed. Those switched off before the
    // area watched them would otherwise never be counted.
    int CountDone() const;
    void CheckObjectives();
    void Poll();
    bool isComplete_ = false;
    bool started_ = false;
};
