/*
 * Keeps a list of touches keyed by finger id: a touch is added at its origin, updated as it moves
 * and deleted, while the getters hand out copies, so changing a returned record leaves the stored
 * one alone.
 */
#include "player/input/TouchRecorder.h"

#include <algorithm>

#include "engine/core/Time.h"

void TouchRecorder::AddTouchRecord(int id, engine::Vector2 origin) {
    // Erasing first keeps ids unique, which lets the lookups stop at the first match; a re-added
    // id moves to the end.
    std::erase_if(records, [id](const TouchRecord& r) { return r.id == id; });
    TouchRecord r;
    r.id = id;
    r.timeStart = engine::Time::time();
    r.SetOriginPosition(origin);
    records.push_back(r);
}

void TouchRecorder::UpdateTouchRecord(int id, engine::Vector2 newPosition) {
    for (TouchRecord& r : records) {
        if (r.id != id) continue;
        r.Update(newPosition);
        return;
    }
}

TouchRecord TouchRecorder::GetTouchRecord(int id) const {
    for (const TouchRecord& r : records)
        if (r.id == id) return r;
    return {};
}

bool TouchRecorder::HasTouchRecord(int id) const {
    return std::any_of(records.begin(), records.end(), [id](const TouchRecord& r) { return r.id == id; });
}

void TouchRecorder::DeleteTouchRecord(int id) {
    auto it = std::find_if(records.begin(), records.end(), [id](const TouchRecord& r) { return r.id == id; });
    if (it != records.end()) records.erase(it);
}

TouchRecord TouchRecorder::GetMovementTouchRecord() const {
    // When two fingers qualify, the one added earlier wins.
    for (const TouchRecord& r : records)
        if (r.HasDragged() && r.IsPress()) return r;
    return {};
}
