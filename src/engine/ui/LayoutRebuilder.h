#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a rect subtree: every element's horizontal sizes (children first), the
// horizontal controllers (parents first, size fitters before groups on one object), then the same
// vertically. A rect marked for rebuild is rebuilt from the topmost of its chain of parent layout
// groups, before the next raycast or draw; ForceRebuildLayoutImmediate does it now.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds everything marked (the UI does this before raycasts and drawing).
    static void RebuildPending();
    static bool HasPending();
    // True while a rebuild runs: marks made by the rebuild's own changes are ignored.
    static bool isRebuilding();
    static void ResetForTests();
};

}  // namespace engine
