#pragma once
#include <optional>

#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "economy/DropRateList.h"
#include "platform/DateTime.h"

class ChapterInfo;
class CharacterSelectData;

// One story chapter's dispatch slot: its focus element, its three reward tables and the mission
// it holds, if any. The mission's outcome is rolled when it is set; its status follows the clock.
class DispatchInfo {
public:
    enum class DispatchStatus { IN_PROGRESS = 0, DONE = 1 };

    // A running or finished mission.
    struct Dispatch {
        CharacterSelectData* character = nullptr;
        platform::DateTime endDate;
        bool success = false;
        // IN_PROGRESS while the end lies in the future, DONE from the end on.
        DispatchStatus status() const;
    };

    // A chapter's running mission, a save record (core/save/SaveRecords.h).
    using DispatchData = ::DispatchData;

    ChapterInfo* chapterInfo = nullptr;
    WeaknessTriangle::Element focusType = WeaknessTriangle::Element::ROCK;
    bool hasFocus = false;  // a slot made for a chapter without design data has none
    std::optional<Dispatch> currentDispatch;
    DropRateList capsDropList, orbsDropList, petsDropList;

    // The chapter exists and is complete (its last stage's EASY completed).
    bool IsUnlocked() const;
    // Its position among the story chapters; -1 without a chapter manager or chapter.
    int ChapterIndex() const;
    bool IsDone() const { return currentDispatch && currentDispatch->status() == DispatchStatus::DONE; }
    // Makes the mission when there is none, takes the klonder when one is given, sets the end and
    // rolls the outcome anew.
    void SetDispatch(platform::DateTime newEndDate, CharacterSelectData* newCharacter = nullptr);
    // The roll: success when the chance reaches a uniform draw in [0, 100].
    void ComputeSuccessRate();
    // Frees the slot, counts a finished mission for the achievements and refreshes the badge. The
    // caller deletes the stored record.
    void Claim();

    DispatchData ToData() const;
    void Save() const;
    // Reads "DISPATCH" + chapter index. A record naming no klonder of the roster is dropped with
    // one log line.
    void Load();
};
