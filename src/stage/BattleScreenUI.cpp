/*
 * Fills the battle HUD from the selected stage and keeps a row of progress nodes for the current
 * stage's areas. Init writes the two labels and builds the row: templates are copied, the areas
 * are numbered, then the nodes get their first colours. Counting, numbering and painting walk the
 * areas through the same helper, and that shared order is what makes an area's number match its
 * node's position in progressNodes.
 */
#include "stage/BattleScreenUI.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/Stage.h"

engine::NewestInstance<BattleScreenUI> BattleScreenUI::instance;

namespace {

// Every area entry that is set, in section order then area order.
template <class Fn>
void ForEachArea(Fn fn) {
    Stage* stage = Stage::instance.get();
    if (!stage) return;
    for (const auto& section : stage->sections) {
        if (!section) continue;
        for (const auto& area : section->areas)
            if (area) fn(*area);
    }
}

}  // namespace

void BattleScreenUI::Awake() {
    instance.Claim(this);
}

void BattleScreenUI::Init() {
    initialized = true;
    SetStageName();
    SetStageDifficulty();
    InitializeProgressNodes();
}

void BattleScreenUI::SetStageName() {
    if (!stageNameText) return;
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    stageNameText->SetText(stage ? std::to_string(stage->chapterNumber) + "-" +
                                       std::to_string(stage->stageNumber)
                                 : std::string());
}

void BattleScreenUI::SetStageDifficulty() {
    if (!stageDifficultyText) return;
    static const char* const kTerms[] = {"EASY", "MEDIUM", "HARD"};
    // Without a game manager the difficulty counts as 0, which picks EASY.
    const int difficulty = GameManager::instance ? GameManager::instance->stageDifficulty : 0;
    // An unknown difficulty reads as EASY, as the stage's own record does.
    const char* term = difficulty >= 0 && difficulty < 3 ? kTerms[difficulty] : kTerms[0];
    stageDifficultyText->SetText(LocalizationTermConstants::GetLocalized(term));
}

void BattleScreenUI::SetProgressNode(int index, StageProgressNode::ProgressNodeStatus nodeStatus) {
    if (index < 0 || index >= static_cast<int>(progressNodes.size())) return;
    if (StageProgressNode* node = progressNodes[static_cast<std::size_t>(index)].get())
        node->SetStatus(nodeStatus);
}

void BattleScreenUI::SetTimerText(const std::string& formattedTime) {
    if (stageTimerText) stageTimerText->SetText(formattedTime);
}

void BattleScreenUI::InitializeProgressNodes() {
    int nodesCount = 0;
    ForEachArea([&](SectionArea&) { ++nodesCount; });
    // The nodes must exist before they are painted, because SetProgressNode ignores an index
    // beyond the row.
    CreateNodes(nodesCount);
    SetSectionsNodeIndex();
    SetNodesInitialStatus();
    // Comes after the initial pass, which would otherwise repaint node 0 as EMPTY or RED.
    SetProgressNode(0, StageProgressNode::YELLOW);
}

void BattleScreenUI::ClearNodes() {
    // Destroys the whole copied object, not just its node component. Emptying both lists
    // afterwards restarts the indexes and the connector names.
    for (auto& node : progressNodes)
        if (node) Destroy(node->gameObject());
    for (auto& connector : connectors_)
        if (connector) Destroy(connector.get());
    progressNodes.clear();
    connectors_.clear();
}

void BattleScreenUI::CreateNodes(int nodesCount) {
    ClearNodes();
    // The old row is already gone at this point, so a missing template leaves an empty row.
    if (!progressNode) return;
    engine::Transform* parent = nodesParent ? nodesParent.get() : transform();
    for (int i = 0; i < nodesCount; ++i) {
        // Three nodes are made as node, connector, node, connector, node, so the first one has no
        // connector before it.
        if (i > 0) CreateNodeConnector();
        engine::GameObject* copy = Instantiate(progressNode->gameObject(), parent, false);
        copy->SetName("Progress Node " + std::to_string(i + 1));
        copy->SetActive(true);
        progressNodes.emplace_back(copy->GetComponent<StageProgressNode>());
    }
}

void BattleScreenUI::CreateNodeConnector() {
    if (!nodeConnector) return;
    engine::GameObject* copy =
        Instantiate(nodeConnector.get(), nodesParent ? nodesParent.get() : transform(), false);
    copy->SetName("Node Connector " + std::to_string(connectors_.size() + 1));
    copy->SetActive(false);
    connectors_.emplace_back(copy);
}

void BattleScreenUI::SetSectionsNodeIndex() {
    int index = 0;
    ForEachArea([&](SectionArea& area) { area.SetNodeIndex(index++); });
}

void BattleScreenUI::SetNodesInitialStatus() {
    int index = 0;
    ForEachArea([&](SectionArea& area) {
        SetProgressNode(index++, area.isBossSection ? StageProgressNode::RED : StageProgressNode::EMPTY);
    });
}
