/*
 * Moves or resizes a UI rect by the screen's unsafe insets, following a list of adjustments.
 * Adjust first restores the saved layout and saves it afresh, then applies the active adjustments
 * in list order. It runs on enable, when the safe area changes and, in exact mode, when the canvas
 * changes size; OnDisable puts the saved layout back. Exact mode also scales the insets from
 * screen size to canvas size.
 */
#include "ui/safearea/SafeAreaAdjuster.h"

#include <iterator>

#include "engine/ui/CanvasScaler.h"
#include "ui/safearea/SafeAreaUtility.h"

void SafeAreaAdjuster::Awake() {
    m_RectTransform = engine::RectTransform::From(transform());
}

void SafeAreaAdjuster::OnEnable() {
    // The component is its own tag, so OnDisable can remove this listener. Left in place, the
    // lambda would go on adjusting a disabled component and could hold a dangling pointer once it
    // is destroyed.
    SafeAreaUtility::OnSafeAreaChanged().Add([this] { Adjust(); }, this);
    Adjust();
}

void SafeAreaAdjuster::OnDisable() {
    SafeAreaUtility::OnSafeAreaChanged().RemoveTag(this);
    RestoreTransform();
}

void SafeAreaAdjuster::Update() {
    if (!m_ExactMode) return;
    engine::RectTransform* canvas = m_CanvasRectTransform.get();
    if (!canvas) return;
    const engine::Rect r = canvas->rect();
    // Sizes are compared as whole numbers, cut the same way as in Adjust, so a height of 1080.4
    // matches the stored 1080 and does not trigger an adjustment every frame.
    if (static_cast<int>(r.height) != m_CanvasKnownHeight || static_cast<int>(r.width) != m_CanvasKnownWidth)
        Adjust();
}

int SafeAreaAdjuster::Inset(SafeAreaAdjustment::Area area) {
    // In the order of the Area enumeration.
    static int (*const kInsets[])() = {
        &SafeAreaUtility::UnsafeSizeTop,       &SafeAreaUtility::UnsafeSizeBottom,
        &SafeAreaUtility::UnsafeSizeLeft,      &SafeAreaUtility::UnsafeSizeRight,
        &SafeAreaUtility::TightUnsafeSizeTop,  &SafeAreaUtility::TightUnsafeSizeBottom,
        &SafeAreaUtility::TightUnsafeSizeLeft, &SafeAreaUtility::TightUnsafeSizeRight,
    };
    const auto i = static_cast<std::size_t>(area);
    // A value outside the table gives an inset of 0, so that adjustment changes nothing.
    return i < std::size(kInsets) ? kInsets[i]() : 0;
}

void SafeAreaAdjuster::Adjust() {
    if (!m_RectTransform) return;
    // Restoring first keeps repeated calls from adding up. With a designed y of 100 and an inset
    // of 40 to subtract, each call ends at 60; without it the second would end at 20.
    RestoreTransform();
    BackupTransform();

    float fx = 1, fy = 1;
    if (m_ExactMode) {
        // The canvas is searched for while the reference is empty and then kept. Update does
        // nothing until this has found one.
        if (!m_CanvasRectTransform) {
            if (auto* scaler = GetComponentInParent<engine::CanvasScaler>(true))
                m_CanvasRectTransform = engine::RectTransform::From(scaler->transform());
        }
        if (engine::RectTransform* canvas = m_CanvasRectTransform.get()) {
            const engine::Rect r = canvas->rect();
            m_CanvasKnownWidth = static_cast<int>(r.width);
            m_CanvasKnownHeight = static_cast<int>(r.height);
            const int sw = SafeAreaUtility::ScreenWidth();
            const int sh = SafeAreaUtility::ScreenHeight();
            // With a screen size of 0 the division would fail, and a canvas without height would
            // scale vertical insets to nothing, so the factors stay at 1.
            if (m_CanvasKnownHeight > 0 && sw > 0 && sh > 0) {
                // A canvas 960 wide on a screen 1920 wide gives 0.5, so an inset of 100 becomes 50
                // on the canvas.
                fx = r.width / static_cast<float>(sw);
                fy = r.height / static_cast<float>(sh);
            }
        }
    }

    using A = SafeAreaAdjustment::Area;
    using T = SafeAreaAdjustment::Target;
    for (const SafeAreaAdjustment& a : m_Adjustments) {
        if (!a.active) continue;
        // The factor follows the side the inset comes from, not the target: a top inset applied to
        // Width is still scaled by fy.
        const bool vertical = a.area == A::TopArea || a.area == A::BottomArea || a.area == A::TightTopArea ||
                              a.area == A::TightBottomArea;
        float amount = static_cast<float>(Inset(a.area)) * (vertical ? fy : fx);
        if (a.action == SafeAreaAdjustment::Action::Minus) amount = -amount;
        switch (a.target) {
            case T::PositionX:
                AdjustAnchoredPositionX(amount);
                break;
            case T::PositionY:
                AdjustAnchoredPositionY(amount);
                break;
            case T::Height:
                AdjustHeight(amount);
                break;
            case T::Width:
                AdjustWidth(amount);
                break;
            case T::TopAnchor:
                AdjustTopRightBottomLeft(amount, 0, 0, 0);
                break;
            case T::BottomAnchor:
                AdjustTopRightBottomLeft(0, 0, amount, 0);
                break;
            case T::RightAnchor:
                AdjustTopRightBottomLeft(0, amount, 0, 0);
                break;
            case T::LeftAnchor:
                AdjustTopRightBottomLeft(0, 0, 0, amount);
                break;
        }
    }
}

void SafeAreaAdjuster::AdjustAnchoredPositionX(float by) {
    m_RectTransform->SetAnchoredPosition(m_RectTransform->anchoredPosition() + engine::Vector2{by, 0});
}

void SafeAreaAdjuster::AdjustAnchoredPositionY(float by) {
    m_RectTransform->SetAnchoredPosition(m_RectTransform->anchoredPosition() + engine::Vector2{0, by});
}

void SafeAreaAdjuster::AdjustWidth(float by) {
    m_RectTransform->SetSizeDelta(m_RectTransform->sizeDelta() + engine::Vector2{by, 0});
}

void SafeAreaAdjuster::AdjustHeight(float by) {
    m_RectTransform->SetSizeDelta(m_RectTransform->sizeDelta() + engine::Vector2{0, by});
}

// Positive amounts move an edge inwards. The offsetMin corner is bottom left, so it grows;
// offsetMax is top right, so it shrinks: byTop 40 turns an offsetMax y of 0 into -40. The anchors
// themselves stay as they are, despite the target names.
void SafeAreaAdjuster::AdjustTopRightBottomLeft(float byTop, float byRight, float byBottom, float byLeft) {
    engine::RectTransform* rt = m_RectTransform.get();
    rt->SetOffsetMin(rt->offsetMin() + engine::Vector2{byLeft, byBottom});
    rt->SetOffsetMax(rt->offsetMax() - engine::Vector2{byRight, byTop});
}

void SafeAreaAdjuster::BackupTransform() {
    engine::RectTransform* rt = m_RectTransform.get();
    // While a backup is held the rect may already be adjusted, and saving it again would make the
    // adjusted layout count as the designed one.
    if (m_BackupRestoreRequired || !rt) return;
    const engine::Vector2 p = rt->anchoredPosition();
    m_BackupAnchoredPosition = {p.x, p.y, 0};
    m_BackupRotation = rt->localRotation();
    m_BackupScale = rt->localScale();
    m_BackupSizeDelta = rt->sizeDelta();
    m_BackupOffsetMin = rt->offsetMin();
    m_BackupOffsetMax = rt->offsetMax();
    m_BackupAnchorMin = rt->anchorMin();
    m_BackupAnchorMax = rt->anchorMax();
    m_BackupRestoreRequired = true;
}

// Writes back the whole saved layout, including rotation and scale, which the adjustments do not
// touch. A change other code makes to these values while a backup is held is therefore lost at the
// next Adjust or OnDisable.
void SafeAreaAdjuster::RestoreTransform() {
    engine::RectTransform* rt = m_RectTransform.get();
    if (!m_BackupRestoreRequired || !rt) return;
    rt->SetAnchoredPosition3D(m_BackupAnchoredPosition);
    rt->SetLocalRotation(m_BackupRotation);
    rt->SetLocalScale(m_BackupScale);
    rt->SetSizeDelta(m_BackupSizeDelta);
    rt->SetOffsetMin(m_BackupOffsetMin);
    rt->SetOffsetMax(m_BackupOffsetMax);
    rt->SetAnchorMin(m_BackupAnchorMin);
    rt->SetAnchorMax(m_BackupAnchorMax);
    // Clearing the flag lets the BackupTransform call that follows in Adjust save again, and makes
    // a second restore do nothing.
    m_BackupRestoreRequired = false;
}
