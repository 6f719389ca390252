/*
 * Listens to the branches' OnPlayerEnter and, when one fires, writes that branch's next section
 * into the stage's list. The branch raises the event before it begins its own transition, so the
 * list is settled by the time the sections swap.
 */
#include "stage/SectionSplitTransitioner.h"

#include "stage/BattleScreenUI.h"
#include "stage/Section.h"
#include "stage/Stage.h"

void SectionSplitTransitioner::Start() {
    for (const auto& branch : sectionTransitioners) {
        if (!branch) continue;
        branch->gameObject()->SetActive(true);
        branch->OnPlayerEnter.Add([this](SectionTransitioner* t) { OnBranchEntered(t); }, this, LifeToken());
    }
}

void SectionSplitTransitioner::OnDestroy() {
    for (const auto& branch : sectionTransitioners)
        if (branch) branch->OnPlayerEnter.RemoveTag(this);
}

void SectionSplitTransitioner::OnBranchEntered(SectionTransitioner* branch) {
    Stage* stage = Stage::instance.get();
    if (stage && targetSectionIndex >= 0 && targetSectionIndex < static_cast<int>(stage->sections.size()))
        stage->sections[static_cast<std::size_t>(targetSectionIndex)] = branch->nextSection;
    if (BattleScreenUI* hud = BattleScreenUI::instance.get()) hud->SetSectionsNodeIndex();
    // The taken branch stays on, as it still has to run its transition; the others go dark so no
    // second exit can be entered.
    for (const auto& other : sectionTransitioners)
        if (other && other.get() != branch) other->gameObject()->SetActive(false);
}
