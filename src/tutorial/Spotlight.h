#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "tutorial/TutorialEvent.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// Points at a rect: placed on the rect's top edge, in the rect's parent's space, and drawn above
// its siblings. It does not follow the rect afterwards.
class TutorialArrowPointer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> targetRect;
    engine::Vector2 screenOffset;

    void SetTarget(engine::Transform* target);
    void UpdatePosition();
    // Where the arrow's anchored position goes for a rect of that height and pivot.
    static engine::Vector2 ArrowOffset(engine::Vector2 screenOffset, float targetHeight, float targetPivotY);
};

enum class TargetUIType { STATIC_UI = 0, DYNAMIC_UIs = 1 };

// The tutorial's spotlight: a copy of a live control made above the overlay, at the control's
// place and size, whose clicks run the live control's click (unless clearEvents) and then
// buttonFunctions. Anchors find the control at run time; a static one is given it.
class UIInstantiator : public engine::Component {
public:
    TargetUIType targetUIType = TargetUIType::STATIC_UI;
    engine::Ref<engine::GameObject> targetObject;
    bool autoInstantiate = true;
    float delay = 0.0f;
    engine::Ref<TutorialArrowPointer> optionalArrow;
    engine::Ref<engine::Transform> optionalParent;
    bool clearEvents = false;
    std::vector<std::function<void()>> buttonFunctions;
    engine::Ref<engine::GameObject> instance;  // the copy, or none

    void Start() override;
    // Makes the copy once; nothing while one exists.
    void Instantiate();
    void InstantiateStaticUI();
    void DestroyInstance();
    void OnClick();
    // Finds the live control, sets targetObject and copies it; the base finds nothing.
    virtual void InstantiateDynamicUI() {}

    KLONDERS_METHODS(UIInstantiator, engine::Component, {"Instantiate", &UIInstantiator::Instantiate},
                     {"DestroyInstance", &UIInstantiator::DestroyInstance})

protected:
    // An anchor's own action, added to buttonFunctions the first time it finds its control only,
    // so a copy made again does not run it twice per click.
    void AddAnchorAction(std::function<void()> action);

private:
    bool anchorActionAdded_ = false;
};

// An anchor that finds its control by the live object's name (the first active object of that
// name that shows on screen).
class NamedUIInstantiator : public UIInstantiator {
public:
    std::string targetName;
    void InstantiateDynamicUI() override;
    static engine::GameObject* FindShown(const std::string& name);
};

// The quick-loot button of a stage tile (found by the tile's name); each click of the copy also
// takes that stage's free quick loot.
class QuickLootButtonUIInstantiator : public UIInstantiator {
public:
    std::string stageTileName;
    void InstantiateDynamicUI() override;
};

// The difficulty menu's play button; with isFree a click of the copy plays without paying energy.
class PlayButtonUIInstantiator : public UIInstantiator {
public:
    bool isFree = false;
    void InstantiateDynamicUI() override;
};

// A tile of a klonder grid (found by the grid's name; its children are the rows, theirs the
// tiles): row index / characterPerSlot, tile index % characterPerSlot of that row, and the first
// button inside that tile.
class CharacterButtonInstantiator : public UIInstantiator {
public:
    struct Cell {
        int row = 0;
        int tile = 0;
    };
    std::string gridName;
    int index = 0;
    int characterPerSlot = 3;
    void InstantiateDynamicUI() override;
    // {-1, -1} for a negative index or an empty row.
    static Cell CellOf(int index, int perRow);
};

class DispatchButton;

// The dispatch list's button of story chapter `index` (none when the list has not made it).
DispatchButton* ShownDispatchButton(int index);

// The dispatch list's button of story chapter `index`; the copy shows that chapter.
class DispatchSendBannerButtonInstantiator : public UIInstantiator {
public:
    int index = 0;
    void InstantiateDynamicUI() override;
};

// The speed-up button of the mission display of the dispatch list's button at `index`.
class DispatchSpeedUpButtonInstantiator : public UIInstantiator {
public:
    int index = 0;
    void InstantiateDynamicUI() override;
};

// The first chapter's mission display's visible panel: of success, failed, running and free,
// the last one shown.
class DispatchActionButtonUIInstantiator : public UIInstantiator {
public:
    void InstantiateDynamicUI() override;
};

// A still picture of the first chapter's mission display, under duplicateParent at the display's
// place: its fight and its own display component are gone, its buttons stay. The first button
// runs `actions`, then the live display's action of scriptIndex (0 the mission panel, 1 the
// speed-up, 2 collecting; another value nothing).
class ShowTutorialDispatchMenu : public Tutorial::Event {
public:
    int scriptIndex = 0;
    engine::Ref<engine::Transform> duplicateParent;
    engine::Ref<engine::GameObject> duplicate;
    std::vector<std::function<void()>> actions;
    void Activate() override;
};

// Shows or hides the burst button above the battle screen's tint.
class ShowBurstButtonEvent : public Tutorial::Event {
public:
    bool show = true;
    void Activate() override;
};

// The tutorial's overlay: its dim shows exactly while a copy stands in its container.
class SpotlightOverlay : public engine::Component {
public:
    engine::Ref<engine::GameObject> dim;
    engine::Ref<engine::Transform> copies;
    void LateUpdate() override;
};
