/*
 * Turns an object being switched off into a single completion notice for whoever registered.
 * Entries are tagged with the observer's pointer, so registering again replaces the old entry.
 */
#include "stage/SectionObjective.h"

void SectionObjective::RegisterObserver(ISectionObserver* sectionObserver) {
    if (!sectionObserver) return;
    RemoveObserver(sectionObserver);
    auto* owner = dynamic_cast<engine::Object*>(sectionObserver);
    auto handler = [sectionObserver](SectionObjective* objective) {
        sectionObserver->OnObservedObjectiveCompleted(objective);
    };
    // An observer that is also an engine object lends its life token, which ends the entry with
    // it; another kind has to call RemoveObserver before it dies.
    if (owner)
        ObserverEvents.Add(handler, sectionObserver, owner->LifeToken());
    else
        ObserverEvents.Add(handler, sectionObserver);
}

void SectionObjective::RemoveObserver(ISectionObserver* sectionObserver) {
    ObserverEvents.RemoveTag(sectionObserver);
}

void SectionObjective::OnSelfCompleted() {
    if (isCompleted || ObserverEvents.Empty()) return;
    // Set first: an observer that switches objects off while it is told must not count us twice.
    isCompleted = true;
    ObserverEvents.Invoke(this);
}

void SectionObjective::OnDisable() {
    OnSelfCompleted();
}
