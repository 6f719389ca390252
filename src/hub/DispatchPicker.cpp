/*
 * Keeps two callbacks in function-local statics, built on first use, so Set works even during
 * another file's static initialisation. A slot is tested before its call, because calling an empty
 * std::function throws.
 */
#include "hub/DispatchPicker.h"

#include <utility>

namespace {
DispatchPicker::SuccessRate& RateSlot() {
    static DispatchPicker::SuccessRate rate;
    return rate;
}
DispatchPicker::Select& SelectSlot() {
    static DispatchPicker::Select select;
    return select;
}
}  // namespace

void DispatchPicker::Set(SuccessRate rate, Select select) {
    RateSlot() = std::move(rate);
    SelectSlot() = std::move(select);
}

bool DispatchPicker::GetSuccessRate(const CharacterSelectData& klonder, float& percent) {
    return RateSlot() && RateSlot()(klonder, percent);
}

void DispatchPicker::OnCharacterSelect(CharacterSelectData* klonder) {
    if (SelectSlot()) SelectSlot()(klonder);
}
