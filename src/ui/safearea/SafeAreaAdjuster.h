#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// One rule of an adjuster: move, grow or pull in one part of the rect by one edge's inset.
struct SafeAreaAdjustment {
    enum class Target {
        PositionX = 0,
        PositionY,
        Height,
        Width,
        TopAnchor,
        BottomAnchor,
        RightAnchor,
        LeftAnchor
    };
    enum class Action { Plus = 0, Minus };
    enum class Area {
        TopArea = 0,
        BottomArea,
        LeftArea,
        RightArea,
        TightTopArea,
        TightBottomArea,
        TightLeftArea,
        TightRightArea
    };

    bool active = true;
    Target target = Target::PositionY;
    Action action = Action::Minus;
    Area area = Area::TopArea;
};

// Applies its rules to its own rect whenever the safe area changes, always from the rect as it was
// before the first adjustment, so rules never pile up. In exact mode the insets (screen pixels)
// are converted to the units of the canvas above.
class SafeAreaAdjuster : public engine::Component {
public:
    bool m_RunInEditMode = false;  // authoring only
    bool m_ExactMode = true;
    std::vector<SafeAreaAdjustment> m_Adjustments;

    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::RectTransform> m_CanvasRectTransform;
    int m_CanvasKnownHeight = 0;
    int m_CanvasKnownWidth = 0;
    bool m_BackupRestoreRequired = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Adjust();
    void AdjustAnchoredPositionX(float by);
    void AdjustAnchoredPositionY(float by);
    void AdjustWidth(float by);
    void AdjustHeight(float by);
    // Positive values pull the rect's edges inward from its anchors.
    void AdjustTopRightBottomLeft(float byTop, float byRight, float byBottom, float byLeft);
    void BackupTransform();
    void RestoreTransform();

    // Pixels of that area's inset (0 for a value outside the enumeration).
    static int Inset(SafeAreaAdjustment::Area area);

private:
    engine::Vector3 m_BackupAnchoredPosition;
    engine::Vector2 m_BackupSizeDelta, m_BackupOffsetMin, m_BackupOffsetMax, m_BackupAnchorMin,
        m_BackupAnchorMax;
    engine::Quaternion m_BackupRotation;
    engine::Vector3 m_BackupScale{1, 1, 1};
};
