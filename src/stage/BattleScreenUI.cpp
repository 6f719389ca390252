#include "stage/BattleScreenUI.h"

#include "engine/ui/Text.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/Stage.h"

engine::NewestInstance<BattleScreenUI> BattleScreenUI::instance;

void BattleScreenUI::Awake() {
    instance.Claim(this);
}

void BattleScreenUI::Init() {
    initialized = true;
    SetSectionsNodeIndex();
}

void BattleScreenUI::SetTimerText(const std::string& text) {
    if (timerText) timerText->SetText(text);
}

void BattleScreenUI::SetSectionsNodeIndex() {
    progressNodes.clear();
    Stage* stage = Stage::instance.get();
    if (!stage) return;
    int index = 0;
    for (const auto& section : stage->sections) {
        if (!section) continue;
        for (const auto& area : section->areas) {
            if (!area) continue;
            progressNodes.push_back(area->isBossSection ? SectionArea::RED : SectionArea::NONE);
            area->SetNodeIndex(index++);
        }
    }
}

void BattleScreenUI::SetProgressNode(int index, int status) {
    if (index < 0 || index >= static_cast<int>(progressNodes.size())) return;
    progressNodes[static_cast<std::size_t>(index)] = status;
}
