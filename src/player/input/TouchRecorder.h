#pragma once
#include <vector>

#include "player/input/TouchRecord.h"

// The touch records of one controller: at most one per finger id, in the order the fingers came
// down. Looked up by a linear search; unknown ids are ignored and read back as the empty record.
struct TouchRecorder {
    std::vector<TouchRecord> records;

    // Replaces any record of this id with a fresh one anchored at origin, started now.
    void AddTouchRecord(int id, engine::Vector2 origin);
    void UpdateTouchRecord(int id, engine::Vector2 newPosition);
    TouchRecord GetTouchRecord(int id) const;
    bool HasTouchRecord(int id) const;
    void DeleteTouchRecord(int id);
    // The first record that is both dragged and a press (the finger that steers); else empty.
    TouchRecord GetMovementTouchRecord() const;
};
