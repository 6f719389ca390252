#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataRegistry;
}

// The moves the tutorial hands out one by one.
enum class UnlockablePlayerMovesName : int {
    ATTACK_4TH = 0,
    ATTACK_5TH = 1,
    JUMP_ATTACK = 2,
    CHARGE_ATTACK = 3,
    DASH_ATTACK = 4,
    DODGE_ROLL = 5,
};

// The enumerator's name, as the saved key spells it ("DASH_ATTACK").
const char* UnlockablePlayerMovesNameText(UnlockablePlayerMovesName moveName);

// One move's unlock state, shared by every klonder that lists the move. Saved as the presence key
// "MOVE" + the move's name; the first two combo extensions are always unlocked.
class UnlockablePlayerMoveData {
public:
    UnlockablePlayerMovesName moveName = UnlockablePlayerMovesName::ATTACK_4TH;
    bool unlocked = false;  // the state in memory; LoadData reads the saved one

    // Stores the key and sets the flag.
    void Unlock();
    // Deletes the key and clears the flag (and any hold).
    void Lock();
    // ATTACK_4TH and ATTACK_5TH become unlocked without reading the store; a held move stays
    // unlocked; every other move is unlocked exactly while its key exists.
    void LoadData();
    // Unlocked in memory only, until ReleaseHold: the practice arena lets every control be tried
    // without unlocking anything in the player's save.
    void HoldUnlocked();
    // Back to what the store says.
    void ReleaseHold();
    bool IsHeld() const { return held_; }

    // The one state of that move; none for a value outside the enumeration.
    static UnlockablePlayerMoveData* Of(UnlockablePlayerMovesName moveName);
    // Every move back to locked in memory, no hold left (the saved keys stay).
    static void ResetStatics();

private:
    bool held_ = false;
};

// The moves one klonder carries.
struct UnlockablePlayerMoves {
    std::vector<UnlockablePlayerMoveData*> movesData;

    // The flag of the first entry for that move; false when the klonder lists no such move.
    bool IsMoveUnlocked(UnlockablePlayerMovesName moveName) const;
    // LoadData on every entry.
    void LoadData() const;

    // The shared states of the named moves, in order.
    static UnlockablePlayerMoves Of(const std::vector<UnlockablePlayerMovesName>& moveNames);
};

// Design data: which moves a klonder lists, by the klonder's fighter id. Type
// "unlockablePlayerMoves", data/tutorial/unlockable_moves.json, section "unlockableMoves":
//
//   { "id": "tavrin", "movesData": ["ATTACK_4TH", "ATTACK_5TH", "JUMP_ATTACK", "DODGE_ROLL"] }
//
// A move may be listed once per klonder.
struct UnlockablePlayerMovesData {
    static constexpr const char* kType = "unlockablePlayerMoves";

    std::string id;
    std::vector<UnlockablePlayerMovesName> movesData;

    UnlockablePlayerMoves Moves() const { return UnlockablePlayerMoves::Of(movesData); }

    static const UnlockablePlayerMovesData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};
