#pragma once
#include <functional>

class CharacterSelectData;

// The dispatch screen's klonder picker as its DISPATCH tiles ask it: the chance of sending a
// klonder to the chapter the picker serves, and the pick itself. The picker names both when its
// code loads; a slot nobody filled gives no rate (the tile shows none) and ignores the pick.
// Functions, so the data wipe keeps them.
class DispatchPicker {
public:
    // Percent, or none while the picker serves no chapter.
    using SuccessRate = std::function<bool(const CharacterSelectData& klonder, float& percent)>;
    using Select = std::function<void(CharacterSelectData* klonder)>;

    static void Set(SuccessRate rate, Select select);
    static bool GetSuccessRate(const CharacterSelectData& klonder, float& percent);
    static void OnCharacterSelect(CharacterSelectData* klonder);
};
