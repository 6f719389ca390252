/*
 * Passes a tab's registration and clicks on to its group. The tab does not change its own look on
 * a click: the group calls back ShowSelected or ShowUnselected. Without a group a click does
 * nothing.
 */
#include "ui/widgets/TabButton.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/TabButtonGroup.h"

void TabButton::Awake() {
    RegisterToGroup();
}

void TabButton::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

void TabButton::RegisterToGroup() {
    if (group) group->RegisterTab(this);
}

void TabButton::OnClick() {
    if (group) group->SelectTab(this);
}

void TabButton::ShowSelected() {
    if (selectedDisplay) selectedDisplay->SetActive(true);
    if (unselectedDisplay) unselectedDisplay->SetActive(false);
}

void TabButton::ShowUnselected() {
    if (selectedDisplay) selectedDisplay->SetActive(false);
    if (unselectedDisplay) unselectedDisplay->SetActive(true);
}
