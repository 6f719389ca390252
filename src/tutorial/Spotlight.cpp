/*
 * Makes clickable copies of live UI controls for the tutorial and points an arrow at them.
 * Instantiate picks the static or the dynamic path; a dynamic anchor finds its live control,
 * stores it in targetObject and hands over to InstantiateStaticUI, which makes the copy, rewires
 * its button and keeps it in instance. While instance is set no second copy is made, so
 * DestroyInstance has to come before a repeat. The dispatch menu step builds its own stripped copy
 * instead, and the overlay looks in LateUpdate for copies still standing to switch its dim.
 */
#include "tutorial/Spotlight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/StageButton.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "progression/DispatchAreaDisplay.h"
#include "progression/DispatchMenu.h"
#include "progression/DispatchSimulationController.h"
#include "stage/BattleScreenMenu.h"
#include "stage/SpecialAttackButton.h"
#include "ui/screens/Back.h"

void TutorialArrowPointer::SetTarget(engine::Transform* target) {
    // A null target, or one that is not a RectTransform, leaves targetRect empty, and
    // UpdatePosition then returns without moving or showing the arrow.
    targetRect = dynamic_cast<engine::RectTransform*>(target);
    // Reparenting comes before positioning: the anchored position is relative to the parent, and
    // SetAsLastSibling orders the arrow among that parent's children.
    if (target && target->parent()) transform()->SetParent(target->parent(), true);
    UpdatePosition();
}

engine::Vector2 TutorialArrowPointer::ArrowOffset(engine::Vector2 offset, float targetHeight,
                                                  float targetPivotY) {
    // The top edge lies height * (1 - pivotY) above the pivot: height 100, pivot 0.25 and offset
    // (0, 10) give (0, 85).
    return {offset.x, offset.y + targetHeight * (1.0f - targetPivotY)};
}

void TutorialArrowPointer::UpdatePosition() {
    if (!targetRect) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    // The arrow is first put on the target's pivot, so the anchored position read below already
    // stands for that point and only the lift is added. Repeated calls do not pile up lifts,
    // because each one starts from the target again.
    rect->SetPosition(targetRect->position());
    const engine::Vector2 lift = ArrowOffset(screenOffset, targetRect->rect().height, targetRect->pivot().y);
    const engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x + lift.x, p.y + lift.y});
    rect->SetAsLastSibling();
    gameObject()->SetActive(true);
}

void UIInstantiator::Start() {
    // The string has to match the name registered with KLONDERS_METHODS in the header; renaming
    // the method alone would leave it behind.
    if (autoInstantiate) Invoke("Instantiate", delay);
}

void UIInstantiator::Instantiate() {
    if (instance) return;
    // A dynamic anchor that already holds a targetObject, assigned beforehand or found by an
    // earlier search, skips the search and copies that object.
    if (targetUIType == TargetUIType::DYNAMIC_UIs && !targetObject)
        InstantiateDynamicUI();
    else
        InstantiateStaticUI();
}

void UIInstantiator::AddAnchorAction(std::function<void()> action) {
    // The flag is never reset and DestroyInstance leaves buttonFunctions alone, so the action
    // added first serves later copies too.
    if (anchorActionAdded_) return;
    anchorActionAdded_ = true;
    buttonFunctions.push_back(std::move(action));
}

void UIInstantiator::InstantiateStaticUI() {
    // instance is tested here as well because the method is public: a direct call while a copy
    // stands would overwrite instance and put the first copy out of DestroyInstance's reach.
    if (!targetObject || instance) return;
    auto* target = dynamic_cast<engine::RectTransform*>(targetObject->transform());
    engine::GameObject* copy =
        engine::Object::Instantiate(targetObject.get(), targetObject->transform()->parent(), false);
    if (!copy) return;
    // Screens join the newest Back: the copy of the header's back button must leave that place
    // to the live one, or a screen shown meanwhile could not be left once the copy is gone.
    if (Back* liveBack = targetObject->GetComponentInChildren<Back>(true)) Back::instance.Claim(liveBack);
    copy->SetName(targetObject->name());
    if (optionalParent) copy->transform()->SetParent(optionalParent.get(), true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform()); rect && target) {
        // With both anchors on one point, sizeDelta is the plain size, so a live control of 200 by
        // 80 gives a copy of 200 by 80 even if the original stretches with its parent. The
        // position is written last, once anchors and size are settled.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({target->rect().width, target->rect().height});
        rect->SetPosition(target->position());
    }
    copy->SetActive(true);
    // Recorded before the button search, so a control without a button still counts as copied and
    // blocks a second copy.
    instance = copy;
    // The live control is searched the same way below, root first and then the children, so that
    // both sides settle on matching buttons.
    engine::Button* button = copy->GetComponent<engine::Button>();
    if (!button) button = copy->GetComponentInChildren<engine::Button>(true);
    if (button) {
        engine::Log::Info("Click functions added to button " + button->gameObject()->name());
        // The copy's own calls would reach the copied components, and the listeners added in
        // code do not come along: the live control's click runs instead, unless cleared.
        engine::Button* live = targetObject->GetComponent<engine::Button>();
        if (!live) live = targetObject->GetComponentInChildren<engine::Button>(true);
        button->onClick.Clear();
        if (!clearEvents && live) {
            engine::Ref<engine::Button> liveRef = live;
            button->onClick.AddListener([liveRef] {
                if (liveRef) liveRef->onClick.Invoke();
            });
        }
        // Added after the live click, so the live control has already reacted when buttonFunctions
        // run. The Ref makes a click do nothing if the copy outlives this component.
        engine::Ref<UIInstantiator> self = this;
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // The arrow is given the copy, not the live control, and only after the copy has its final
    // parent and place, because it reads the position once.
    if (optionalArrow) optionalArrow->SetTarget(copy->transform());
}

void UIInstantiator::DestroyInstance() {
    if (!instance) return;
    engine::Object::Destroy(instance.get());
    // Destroy only requests the removal, so instance is emptied here to let Instantiate make a new
    // copy straight away.
    instance = nullptr;
    if (optionalArrow) optionalArrow->gameObject()->SetActive(false);
}

void UIInstantiator::OnClick() {
    // The loop runs over a copy of the list, since an action may change buttonFunctions on the
    // way.
    const auto calls = buttonFunctions;
    for (const auto& call : calls)
        if (call) call();
}

engine::GameObject* NamedUIInstantiator::FindShown(const std::string& name) {
    return name.empty() ? nullptr : engine::GameObject::Find(name);
}

void NamedUIInstantiator::InstantiateDynamicUI() {
    engine::GameObject* found = FindShown(targetName);
    // A miss leaves targetObject as it was, so a later Instantiate can search again.
    if (!found) return;
    targetObject = found;
    InstantiateStaticUI();
}

void QuickLootButtonUIInstantiator::InstantiateDynamicUI() {
    engine::GameObject* tile = NamedUIInstantiator::FindShown(stageTileName);
    auto* stageButton = tile ? tile->GetComponent<StageScreen::StageButton>() : nullptr;
    if (!stageButton || !stageButton->autoLootButton) return;
    // Before the stage is cleared on HARD its tile has drawn no loot yet: the gift takes the day's.
    if (!stageButton->stageInfo->hardLevel.completed) stageButton->SetAutoLoot(false);
    engine::Ref<StageScreen::StageButton> live = stageButton;
    AddAnchorAction([live] {
        if (live) live->FreeAutoLoot();
    });
    targetObject = stageButton->autoLootButton->gameObject();
    InstantiateStaticUI();
}

void PlayButtonUIInstantiator::InstantiateDynamicUI() {
    PlayButton* play = FindObjectOfType<PlayButton>();
    if (!play) return;
    // Without isFree no action is added, and the copy's click runs the live button's listeners
    // (unless clearEvents) and whatever others put in buttonFunctions.
    if (isFree) {
        engine::Ref<PlayButton> live = play;
        AddAnchorAction([live] {
            if (live) live->OnClickFree();
        });
    }
    targetObject = play->gameObject();
    InstantiateStaticUI();
}

CharacterButtonInstantiator::Cell CharacterButtonInstantiator::CellOf(int index, int perRow) {
    // With 3 per row, index 7 gives row 2, tile 1. The check on perRow also keeps the division
    // below from dividing by zero.
    if (perRow <= 0 || index < 0) return {-1, -1};
    return {index / perRow, index % perRow};
}

void CharacterButtonInstantiator::InstantiateDynamicUI() {
    engine::GameObject* grid = NamedUIInstantiator::FindShown(gridName);
    const Cell cell = CellOf(index, characterPerSlot);
    // A row of -1 is CellOf's mark for bad input. Row and tile are both held against the children
    // present, so an index beyond a partly filled last row finds nothing.
    if (!grid || cell.row < 0 || cell.row >= grid->transform()->childCount()) return;
    engine::Transform* row = grid->transform()->GetChild(cell.row);
    if (cell.tile >= row->childCount()) return;
    auto* button = row->GetChild(cell.tile)->gameObject()->GetComponentInChildren<engine::Button>();
    if (!button) return;
    targetObject = button->gameObject();
    InstantiateStaticUI();
}

DispatchButton* ShownDispatchButton(int index) {
    DispatchButtonMenu* list = DispatchButtonMenu::instance.get();
    DispatchButton* button = list ? list->GetDispatchButton(index) : nullptr;
    // activeInHierarchy is false under a hidden parent too, so a row of a closed list counts as
    // not shown.
    return button && button->gameObject()->activeInHierarchy() ? button : nullptr;
}

void DispatchSendBannerButtonInstantiator::InstantiateDynamicUI() {
    DispatchButton* live = ShownDispatchButton(index);
    if (!live) return;
    targetObject = live->gameObject();
    InstantiateStaticUI();
    // The copy shows the live row's chapter.
    auto* copied = instance ? instance->GetComponent<DispatchButton>() : nullptr;
    if (!copied) return;
    copied->SetChapterInfo(live->_chapterInfo);
    copied->UpdateDisplay();
}

void DispatchSpeedUpButtonInstantiator::InstantiateDynamicUI() {
    DispatchButton* live = ShownDispatchButton(index);
    if (!live || !live->dispatchAreaDisplay || !live->dispatchAreaDisplay->speedUpButton) return;
    targetObject = live->dispatchAreaDisplay->speedUpButton;
    InstantiateStaticUI();
}

void DispatchActionButtonUIInstantiator::InstantiateDynamicUI() {
    DispatchButton* live = ShownDispatchButton(0);
    DispatchAreaDisplay* display = live ? live->dispatchAreaDisplay.get() : nullptr;
    if (!display) return;
    engine::GameObject* shown = nullptr;
    // There is no break, so with panelSuccess and panelHasDispatch both active the latter is
    // copied. activeSelf is enough here, as ShownDispatchButton has already checked the row
    // itself.
    for (const engine::Ref<engine::GameObject>& panel :
         {display->panelSuccess, display->panelFailed, display->panelHasDispatch, display->panelNoDispatch})
        if (panel && panel->activeSelf()) shown = panel.get();
    if (!shown) return;
    targetObject = shown;
    InstantiateStaticUI();
}

void ShowTutorialDispatchMenu::Activate() {
    DispatchButton* live = ShownDispatchButton(0);
    // Held as a Ref because the listener below keeps it past this call, and the live display may
    // be gone by the time of the click.
    engine::Ref<DispatchAreaDisplay> display = live ? live->dispatchAreaDisplay : nullptr;
    if (!display) return;
    // A repeated run replaces the earlier picture instead of stacking another on it.
    if (duplicate) engine::Object::Destroy(duplicate.get());
    engine::Transform* parent = duplicateParent ? duplicateParent.get() : display->transform()->parent();
    engine::GameObject* copy = engine::Object::Instantiate(display->gameObject(), parent, false);
    if (!copy) return;
    duplicate = copy;
    // A still picture: the copy's fight and its own display (which would redraw it) go at once.
    for (DispatchSimulationController* fight :
         copy->GetComponentsInChildren<DispatchSimulationController>(true))
        engine::Object::DestroyImmediate(fight->gameObject());
    if (auto* own = copy->GetComponent<DispatchAreaDisplay>()) engine::Object::DestroyImmediate(own);
    // Only x and y come from the live display; the copy keeps the z it has under its own parent.
    const engine::Vector3 at = display->transform()->position();
    const engine::Vector3 z = copy->transform()->position();
    copy->transform()->SetPosition({at.x, at.y, z.z});
    engine::Button* button = copy->GetComponentInChildren<engine::Button>();
    if (!button) return;
    button->onClick.Clear();
    // The listener takes its own copies, so later changes to actions or scriptIndex do not reach
    // this picture, and the click does not depend on this step still existing.
    const auto calls = actions;
    const int script = scriptIndex;
    button->onClick.AddListener([calls, script, display] {
        for (const auto& call : calls)
            if (call) call();
        // Tested after the actions, since one of them may have removed the live display.
        if (!display) return;
        if (script == 0) display->Send();
        if (script == 1) display->SpeedUp();
        if (script == 2) display->CollectRewards();
    });
}

void ShowBurstButtonEvent::Activate() {
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    if (!menu) return;
    if (menu->battleScreenTint) menu->battleScreenTint->SetActive(show);
    if (!menu->burstButton) return;
    // A canvas is added only for showing. It stays on the button afterwards, and hiding just turns
    // its sorting override off.
    engine::Canvas* canvas = menu->burstButton->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas && show) canvas = menu->burstButton->gameObject()->AddComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->SetOverrideSorting(show);
    if (show) canvas->SetSortingOrder(500);
}

void SpotlightOverlay::LateUpdate() {
    if (!dim || !copies) return;
    bool any = false;
    std::vector<engine::GameObject*> arrows;
    for (int i = 0; i < copies->childCount(); ++i) {
        engine::GameObject* child = copies->GetChild(i)->gameObject();
        // Arrows can share the container with the copies and are kept apart, so that an arrow
        // alone does not hold the dim on. A copy whose destruction is requested already counts as
        // gone.
        if (child->GetComponent<TutorialArrowPointer>())
            arrows.push_back(child);
        else if (child->activeSelf() && !child->destroyRequested())
            any = true;
    }
    if (dim->activeSelf() != any) dim->SetActive(any);
    // This also hides arrows whose copy was removed without DestroyInstance.
    if (!any)
        for (engine::GameObject* arrow : arrows) arrow->SetActive(false);
}
