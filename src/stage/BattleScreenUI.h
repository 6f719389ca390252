#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "stage/StageProgressNode.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// The battle HUD's texts and progress row: the stage number, the difficulty, the clock, and one
// node per area of the stage's sections (connectors between them), the boss areas' nodes red.
class BattleScreenUI : public engine::Component {
public:
    static engine::NewestInstance<BattleScreenUI> instance;

    engine::Ref<engine::Text> stageNameText;
    engine::Ref<engine::Text> stageDifficultyText;
    engine::Ref<engine::Text> stageTimerText;
    engine::Ref<engine::Transform> nodesParent;
    engine::Ref<engine::GameObject> nodeConnector;              // template, copied hidden
    engine::Ref<StageProgressNode> progressNode;                // template
    std::vector<engine::Ref<StageProgressNode>> progressNodes;  // in area order
    bool initialized = false;

    // The last one created.
    void Awake() override;

    // Once the stage scenes are in: the name, the difficulty and the progress row.
    void Init();
    // "{chapter}-{stage}" of the chosen stage; "" without one.
    void SetStageName();
    // The localised term "EASY", "MEDIUM" or "HARD" of the chosen difficulty.
    void SetStageDifficulty();
    // Nothing for -1 or an index beyond the nodes.
    void SetProgressNode(int index, StageProgressNode::ProgressNodeStatus nodeStatus);
    void SetTimerText(const std::string& formattedTime);

    // One node per non-empty area (none without a stage), numbered into the areas, boss nodes
    // red, node 0 yellow. A second call replaces the row.
    void InitializeProgressNodes();
    void CreateNodes(int nodesCount);
    void CreateNodeConnector();
    // Numbers the areas in play order again (a split transition swaps a section); the row keeps
    // its nodes, so areas beyond it paint nothing.
    void SetSectionsNodeIndex();
    void SetNodesInitialStatus();

private:
    void ClearNodes();
    std::vector<engine::Ref<engine::GameObject>> connectors_;
};
