#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class SectionArea;
class SectionTransitioner;

// A stretch of a stage: a start point, fight areas in order and an exit that shows once the
// last area is complete.
class Section : public engine::Component {
public:
    engine::Ref<engine::Transform> playerStartPoint;
    std::vector<engine::Ref<SectionArea>> areas;
    engine::Ref<SectionTransitioner> transitioner;  // optional
    float _intervalTimer = 0.0f;
    float interval = 1.0f;
    bool isCompleted = false;

    Section();
    Section(const Section& other);
    ~Section() override;

    // The first active section of the loaded scenes; none outside a running stage. Objects made
    // during the fight go under it so that they leave with it. The same answer as
    // FindObjectOfType<Section>() (hierarchy order over the loaded scenes, then the persistent
    // one; an active object's section, enabled or not), read from the sections that exist rather
    // than a search of every object: it is asked every frame.
    static Section* GetActiveSection();
    bool IsSectionComplete() const;

    void Update() override;
};
