#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The battle HUD: the stage clock and one progress dot per area of the stage's sections.
class BattleScreenUI : public engine::Component {
public:
    static engine::NewestInstance<BattleScreenUI> instance;

    // The last one created.
    void Awake() override;

    bool initialized = false;
    engine::Ref<engine::Text> timerText;
    // The dots' statuses (SectionArea::NodeStatus), in area order.
    std::vector<int> progressNodes;

    // Fills the progress nodes once the stage scenes are in.
    void Init();
    void SetTimerText(const std::string& text);
    // Numbers every area of the running stage's sections in play order; bosses' dots start red.
    void SetSectionsNodeIndex();
    // Nothing for an index outside the dots.
    void SetProgressNode(int index, int status);
};
