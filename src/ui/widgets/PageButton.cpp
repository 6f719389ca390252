/*
 * Swaps a dot between its two looks by activating one object and deactivating the other; an unset
 * object is skipped.
 */
#include "ui/widgets/PageButton.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

}  // namespace

void PageButton::SelectButton() {
    Show(selectedObject, deselectedObject);
}

void PageButton::DeselectButton() {
    Show(deselectedObject, selectedObject);
}
