/*
 * Runs one fight area: it counts finished objectives and, on a timer, checks where the player
 * stands. Objectives report through the observer call, and once the count reaches the size of the
 * list the area is marked complete and the next one is switched on. Entry is tracked separately
 * from completion: Poll switches on the bounds when the player steps in, and later switches this
 * area off once the player has moved into the next.
 */
#include "stage/SectionArea.h"

#include <algorithm>
#include <string>

#include "combat/bounds/AreaBounds.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "services/Analytics.h"
#include "stage/BattleScreenUI.h"
#include "stage/PauseButton.h"

namespace {

Player* CurrentPlayer() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    return team ? team->currentPlayer.get() : nullptr;
}

void PaintNode(int index, StageProgressNode::ProgressNodeStatus status) {
    // A negative index means there is no node to paint. Poll relies on this: for node 0 it asks
    // for the one before, which is -1.
    if (index < 0) return;
    if (BattleScreenUI* hud = BattleScreenUI::instance.get()) hud->SetProgressNode(index, status);
}

// "Area 2 of Section 1", for the developer's log.
std::string Describe(const SectionArea& area) {
    const engine::Transform* section = area.transform()->parent();
    return area.gameObject()->name() + (section ? " of " + section->gameObject()->name() : "");
}

bool InTutorialStage() {
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    return GameManager::instance && stage && stage->isTutorial;
}

}  // namespace

void SectionArea::Start() {
    if (!myCollider) myCollider = GetComponent<engine::BoxCollider2D>();
    started_ = true;
}

void SectionArea::OnEnable() {
    for (const auto& entry : objectives) {
        engine::GameObject* go = entry.get();
        if (!go) continue;
        SectionObjective* objective = go->GetComponent<SectionObjective>();
        if (!objective) objective = go->AddComponent<SectionObjective>();
        objective->RegisterObserver(this);
    }
    // Counted afresh, because OnDisable removes the observer and completions in the meantime went
    // unreported.
    objectiveCompletedCount = CountDone();
    CheckObjectives();
}

void SectionArea::OnDisable() {
    for (const auto& entry : objectives)
        if (entry)
            if (SectionObjective* objective = entry->GetComponent<SectionObjective>())
                objective->RemoveObserver(this);
}

int SectionArea::CountDone() const {
    int done = 0;
    for (const auto& entry : objectives) {
        const engine::GameObject* go = entry.get();
        const SectionObjective* objective = go ? go->GetComponent<SectionObjective>() : nullptr;
        // Missing and inactive objects count as done too: of three entries, one gone, one flagged
        // complete and one still active, the count is 2.
        if (!go || !go->activeInHierarchy() || (objective && objective->isCompleted)) ++done;
    }
    return done;
}

void SectionArea::CheckObjectives() {
    // An empty list waits for the HUD's numbering; objectives may come at run time.
    if (isComplete_ || objectives.empty()) return;
    if (objectiveCompletedCount < static_cast<int>(objectives.size())) return;
    if (InTutorialStage()) Analytics::TutorialStageComplete();
    AllObjectivesComplete();
}

void SectionArea::AddObjective(engine::GameObject* objective) {
    if (!objective) return;
    objectives.emplace_back(objective);
    SectionObjective* o = objective->GetComponent<SectionObjective>();
    if (!o) o = objective->AddComponent<SectionObjective>();
    // A disabled area skips this, as OnEnable registers with all listed objectives anyway.
    if (isActiveAndEnabled()) o->RegisterObserver(this);
}

void SectionArea::RemoveObjective(engine::GameObject* objective) {
    const auto before = objectives.size();
    std::erase_if(objectives, [objective](const auto& e) { return e.get() == objective; });
    if (objectives.size() == before) return;
    if (objective)
        if (SectionObjective* o = objective->GetComponent<SectionObjective>()) o->RemoveObserver(this);
    if (!isActiveAndEnabled()) return;
    // The removed entry may or may not have been a finished one. With 2 of 3 done, removing the
    // unfinished one leaves 2 of 2 and completes the area, while removing a finished one leaves 1
    // of 2.
    objectiveCompletedCount = CountDone();
    CheckObjectives();
}

void SectionArea::SetNodeIndex(int index) {
    areaNodeIndex = index;
    // An area without objectives completes here, since CheckObjectives returns early on an empty
    // list. The index is stored first because AllObjectivesComplete paints that node.
    if (objectives.empty() && !isComplete_) AllObjectivesComplete();
}

void SectionArea::OnObservedObjectiveCompleted(SectionObjective*) {
    ++objectiveCompletedCount;
    CheckObjectives();
}

void SectionArea::AllObjectivesComplete() {
    PaintNode(areaNodeIndex, StageProgressNode::GREEN);
    isComplete_ = true;
    engine::Log::Info("Stage: " + Describe(*this) + " is complete");
    if (nextArea) nextArea->gameObject()->SetActive(true);
}

bool SectionArea::Contains(engine::Vector2 point) const {
    // The area before this one may ask through its nextArea before Start has run here; until then
    // the answer is no.
    if (!started_ || !myCollider) return false;
    const engine::Bounds box = myCollider->bounds();
    const engine::Vector3 mn = box.min(), mx = box.max();
    return point.x >= mn.x && point.x <= mx.x && point.y >= mn.y && point.y <= mx.y;
}

bool SectionArea::IsPlayerInArea() const {
    const Player* player = CurrentPlayer();
    return player && Contains(player->transform()->position().xy());
}

void SectionArea::Update() {
    if (PauseButton::isPaused) return;
    _intervalTimer -= engine::Time::deltaTime();
    if (_intervalTimer > 0.0f) return;
    _intervalTimer = interval;
    Poll();
}

void SectionArea::Poll() {
    const Player* player = CurrentPlayer();
    if (!player || !player->isActiveAndEnabled()) return;
    const engine::Vector2 at = player->transform()->position().xy();
    if (isActive) {
        // Leaving the box is not enough. In a gap between the two areas, or where their boxes
        // overlap, this one stays on, and it goes off only when the player is inside the next box
        // and outside its own.
        if (!Contains(at) && nextArea && nextArea->Contains(at)) gameObject()->SetActive(false);
        return;
    }
    if (!Contains(at)) return;
    if (bounds) bounds->gameObject()->SetActive(true);
    // From here on Poll takes the branch above, so the bounds, the log line and the node colours
    // are handled once per entry.
    isActive = true;
    engine::Log::Info("Stage: the klonder enters " + Describe(*this));
    PaintNode(areaNodeIndex - 1, StageProgressNode::GREEN);
    PaintNode(areaNodeIndex, StageProgressNode::YELLOW);
}
