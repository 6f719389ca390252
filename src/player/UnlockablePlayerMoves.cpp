/*
 * Keeps one shared unlock state per move in a static array indexed by enum value, and builds the
 * lists that point into it. Parse turns names from design data into enum values,
 * UnlockablePlayerMoves::Of turns those into pointers to the shared states, and LoadData brings
 * each state in line with the save through DataManager. A change to one state is therefore seen by
 * every list that holds the move.
 */
#include "player/UnlockablePlayerMoves.h"

#include <algorithm>
#include <utility>

#include "core/save/DataManager.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

constexpr int kMoveCount = 6;
// The position in this list is the enum value, in both directions: CHARGE_ATTACK stands at index 3
// and its enumerator is 3. A new move needs its name here, its enumerator and a larger kMoveCount.
const std::vector<std::string_view> kNames = {"ATTACK_4TH",    "ATTACK_5TH",  "JUMP_ATTACK",
                                              "CHARGE_ATTACK", "DASH_ATTACK", "DODGE_ROLL"};

std::array<UnlockablePlayerMoveData, kMoveCount>& Moves() {
    static std::array<UnlockablePlayerMoveData, kMoveCount> moves = [] {
        std::array<UnlockablePlayerMoveData, kMoveCount> m{};
        // Each slot gets its own name, as the default would make all of them ATTACK_4TH.
        for (int i = 0; i < kMoveCount; ++i) m[i].moveName = static_cast<UnlockablePlayerMovesName>(i);
        return m;
    }();
    // A static local, so the reset is registered once however often Moves() is called.
    static const bool registered = engine::StaticState::Register(
        "UnlockablePlayerMoveData", [] { UnlockablePlayerMoveData::ResetStatics(); });
    (void)registered;
    return moves;
}

std::string SavedName(UnlockablePlayerMovesName moveName) {
    return UnlockablePlayerMovesNameText(moveName);
}

UnlockablePlayerMovesData Parse(engine::DataReader& r) {
    UnlockablePlayerMovesData d;
    d.id = r.RecordId();
    if (!r.Has("movesData")) r.Error("movesData", "is missing: list the klonder's moves ([] for none)");
    std::vector<std::string> names = r.StringList("movesData");
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = std::find(kNames.begin(), kNames.end(), names[i]);
        // The index goes into the field name, so a bad second entry is reported as movesData[1].
        const std::string field = "movesData[" + std::to_string(i) + "]";
        if (it == kNames.end()) {
            r.Error(field, "\"" + names[i] +
                               "\" is not a move (ATTACK_4TH, ATTACK_5TH, JUMP_ATTACK, "
                               "CHARGE_ATTACK, DASH_ATTACK, DODGE_ROLL)");
            continue;
        }
        auto name = static_cast<UnlockablePlayerMovesName>(it - kNames.begin());
        if (std::find(d.movesData.begin(), d.movesData.end(), name) != d.movesData.end()) {
            r.Error(field, "\"" + names[i] + "\" is listed twice");
            continue;
        }
        d.movesData.push_back(name);
    }
    return d;
}

}  // namespace

const char* UnlockablePlayerMovesNameText(UnlockablePlayerMovesName moveName) {
    const int i = static_cast<int>(moveName);
    // Each view covers a whole string literal, so data() is null-terminated and can serve as a C
    // string.
    return i >= 0 && i < kMoveCount ? kNames[static_cast<std::size_t>(i)].data() : "";
}

void UnlockablePlayerMoveData::Unlock() {
    DataManager::UnlockMove(SavedName(moveName));
    unlocked = true;
}

void UnlockablePlayerMoveData::Lock() {
    DataManager::DeleteMove(SavedName(moveName));
    // A hold left set would make the next LoadData unlock the move again.
    held_ = false;
    unlocked = false;
}

void UnlockablePlayerMoveData::HoldUnlocked() {
    held_ = true;
    unlocked = true;
}

void UnlockablePlayerMoveData::ReleaseHold() {
    // The flag is cleared before LoadData runs, which would otherwise still see the hold and
    // answer unlocked. A move that was not held keeps its state in memory without a reload.
    if (!std::exchange(held_, false)) return;
    LoadData();
}

void UnlockablePlayerMoveData::LoadData() {
    if (held_ || moveName == UnlockablePlayerMovesName::ATTACK_4TH ||
        moveName == UnlockablePlayerMovesName::ATTACK_5TH)
        unlocked = true;
    else
        unlocked = DataManager::IsMoveUnlocked(SavedName(moveName));
}

UnlockablePlayerMoveData* UnlockablePlayerMoveData::Of(UnlockablePlayerMovesName moveName) {
    const int i = static_cast<int>(moveName);
    if (i < 0 || i >= kMoveCount) return nullptr;
    return &Moves()[static_cast<std::size_t>(i)];
}

void UnlockablePlayerMoveData::ResetStatics() {
    for (UnlockablePlayerMoveData& m : Moves()) {
        // moveName stays, as it ties the slot to its move; pointers handed out earlier stay valid
        // because the array never moves.
        m.unlocked = false;
        m.held_ = false;
    }
}

bool UnlockablePlayerMoves::IsMoveUnlocked(UnlockablePlayerMovesName moveName) const {
    for (const UnlockablePlayerMoveData* m : movesData)
        if (m && m->moveName == moveName) return m->unlocked;
    return false;
}

void UnlockablePlayerMoves::LoadData() const {
    for (UnlockablePlayerMoveData* m : movesData)
        if (m) m->LoadData();
}

UnlockablePlayerMoves UnlockablePlayerMoves::Of(const std::vector<UnlockablePlayerMovesName>& moveNames) {
    UnlockablePlayerMoves moves;
    // Values outside the enumeration are dropped, so the result can be shorter than the input.
    for (UnlockablePlayerMovesName n : moveNames)
        if (UnlockablePlayerMoveData* m = UnlockablePlayerMoveData::Of(n)) moves.movesData.push_back(m);
    return moves;
}

const UnlockablePlayerMovesData* UnlockablePlayerMovesData::Find(std::string_view id,
                                                                 const engine::DataRegistry& data) {
    return data.Find<UnlockablePlayerMovesData>(kType, id);
}

void UnlockablePlayerMovesData::Register(engine::DataRegistry& data) {
    data.RegisterType<UnlockablePlayerMovesData>(kType, "tutorial/unlockable_moves.json", "unlockableMoves",
                                                 &Parse);
}
