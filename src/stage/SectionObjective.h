#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SectionObjective;

// What watches objectives: an area, a gauntlet, a gauntlet wave.
class ISectionObserver {
public:
    virtual ~ISectionObserver() = default;
    virtual void OnObservedObjectiveCompleted(SectionObjective* sectionObjective) = 0;
    virtual void AllObjectivesComplete() = 0;
};

// One thing an area waits for, as a rule an enemy: it completes when its object is switched
// off or destroyed. Completion is told to its observers; with none it stays open (the area
// counts objectives already gone or inactive when it starts observing).
class SectionObjective : public engine::Component {
public:
    engine::Event<SectionObjective*> ObserverEvents;
    bool isCompleted = false;

    // At most once per observer; the entry ends with the observer's object.
    virtual void RegisterObserver(ISectionObserver* sectionObserver);
    virtual void RemoveObserver(ISectionObserver* sectionObserver);
    // Once: each observer is told, then the objective is completed. Nothing without observers.
    virtual void OnSelfCompleted();

    void OnDisable() override;
};
