/*
 * Sizes and places children in a grid of equal cells. The Calculate methods turn the child count
 * and the constraint into size requests, and the Set methods then apply the result. The horizontal
 * set pass only fixes anchors and sizes; the vertical one computes the grid and positions children
 * on both axes. In flexible mode the row count depends on the rect's width, so that width must be
 * settled before the vertical calculation.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up, so a part-filled line counts as a whole one: 7 children in lines of 3 give (7 + 2) /
// 3 = 3.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children have a root of about 3.16, hence 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Each column brings one gap, but n columns have n - 1, so one spacing comes off. Three
    // columns of 100 with spacing 10 and padding 20 ask for 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* self = rectTransform();
        float width = self ? self->rect().width : 0.0f;
        // Adding one spacing offsets the gap the last cell doesn't need. Width 340, padding 20,
        // cells of 100 and spacing 10 give 330 / 110 = 3 columns; the 0.001 keeps float rounding
        // from turning an exact fit into 2.
        int perRow = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, perRow);
    }
    float space = static_cast<float>(padding().vertical()) +
                  (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
    RememberLayoutState();
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    RectTransform* self = rectTransform();
    if (!self) return;
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Widths first so that children can size their contents before the vertical pass.
        for (RectTransform* child : rectChildren_) {
            // With both anchors on one point, sizeDelta is the child's actual size and doesn't
            // vary with the parent's rect.
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize_);
        }
        // Positions wait for the vertical pass because a flexible grid also needs the rect's
        // height to count its rows.
        return;
    }
    const float width = self->rect().width, height = self->rect().height;
    int cellsX = 1, cellsY = 1;
    // Finds how many cells fit with gaps between them. The result is at least 1 even in a rect
    // that is too small, because it later serves as a divisor.
    auto fit = [](float space, float pad, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // When one row holds all the children, cellsY keeps its 1, also for an empty group.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = fit(width, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
        cellsY = fit(height, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
    }
    // Relies on the order of the Corner enum: the remainder picks the right side and the quotient
    // the lower one. LowerLeft is 2, giving cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMain = cellsX;
        // Only occupied cells count towards the block that gets aligned: 3 children in a row with
        // room for 5 give actualX 3 and actualY 1. perMain keeps the 5, since it decides where
        // lines wrap.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMain)));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMain)));
    }
    const float requiredX =
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
    const float requiredY =
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index within the occupied block. With 5 children, 3 per row, child 3 starts
        // at px 0, py 1; an UpperRight corner moves it to px 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

}  // namespace engine
