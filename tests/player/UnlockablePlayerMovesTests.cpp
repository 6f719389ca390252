// The moves the tutorial unlocks: their saved presence keys, the two combo steps that are always
// open, the state every klonder listing a move shares, and their design records.
#include <gtest/gtest.h>

#include <memory>

#include "core/save/DataManager.h"
#include "engine/data/DataRegistry.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"
#include "player/UnlockablePlayerMoves.h"
#include "support/engine/EngineFixture.h"

using Move = UnlockablePlayerMovesName;

namespace {

// Runs the moves' saved state against an in-memory key store and the moves' design records against
// JSON text. The fixture puts in a new store and resets the static move state before a test, then
// resets it again afterwards, because state kept per move is shared and would leak into the next
// test. Saved keys reach the moves through LoadData, and IsMoveUnlocked then answers from the
// shared state. The record test uses neither the store nor LoadData, only a registry of its own.
class UnlockableMovesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Platform::SetStore(std::make_unique<platform::MemoryKeyValueStore>());
        UnlockablePlayerMoveData::ResetStatics();
    }
    void TearDown() override {
        // The statics go first, while the store set in SetUp is still in place; the engine base
        // goes last.
        UnlockablePlayerMoveData::ResetStatics();
        platform::Platform::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(UnlockableMovesTest, MovesAreUnlockedByTheirSavedKeysExceptTheTwoExtraComboSteps) {
    const UnlockablePlayerMoves all =
        UnlockablePlayerMoves::Of({Move::ATTACK_4TH, Move::ATTACK_5TH, Move::JUMP_ATTACK, Move::CHARGE_ATTACK,
                                   Move::DASH_ATTACK, Move::DODGE_ROLL});
    // Written straight to the store, so nothing is unlocked until LoadData reads it. The two combo
    // steps get no key and must come out open all the same.
    DataManager::Store().SetInt("MOVEDODGE_ROLL", 1);
    all.LoadData();
    const struct {
        Move move;
        bool unlocked;
    } rows[] = {{Move::ATTACK_4TH, true},     {Move::ATTACK_5TH, true},   {Move::JUMP_ATTACK, false},
                {Move::CHARGE_ATTACK, false}, {Move::DASH_ATTACK, false}, {Move::DODGE_ROLL, true}};
    for (const auto& row : rows)
        EXPECT_EQ(all.IsMoveUnlocked(row.move), row.unlocked) << UnlockablePlayerMovesNameText(row.move);

    // Unlock and Lock write the key; a klonder listing the move sees it at once.
    const UnlockablePlayerMoves other = UnlockablePlayerMoves::Of({Move::DASH_ATTACK});
    // `other` never loads anything itself, so its answer below can only come from the state shared
    // per move.
    UnlockablePlayerMoveData::Of(Move::DASH_ATTACK)->Unlock();
    EXPECT_TRUE(DataManager::Store().HasKey("MOVEDASH_ATTACK"));
    EXPECT_TRUE(other.IsMoveUnlocked(Move::DASH_ATTACK));
    UnlockablePlayerMoveData::Of(Move::DASH_ATTACK)->Lock();
    EXPECT_FALSE(DataManager::Store().HasKey("MOVEDASH_ATTACK"));
    // A key left behind by Lock would unlock the move again here.
    all.LoadData();
    EXPECT_FALSE(all.IsMoveUnlocked(Move::DASH_ATTACK)) << "lost after the moves load again";

    // Locking a combo step holds only until the next load.
    UnlockablePlayerMoveData::Of(Move::ATTACK_4TH)->Lock();
    EXPECT_FALSE(all.IsMoveUnlocked(Move::ATTACK_4TH));
    all.LoadData();
    EXPECT_TRUE(all.IsMoveUnlocked(Move::ATTACK_4TH));

    // The step is open at this point, so the refusal comes from the list of `other` alone.
    EXPECT_FALSE(other.IsMoveUnlocked(Move::ATTACK_4TH)) << "a move the klonder does not list";
    // A value that names no move gives null, not a new entry.
    EXPECT_EQ(UnlockablePlayerMoveData::Of(static_cast<Move>(6)), nullptr);
}

TEST_F(UnlockableMovesTest, ARecordNamingAnUnknownMoveOrOneTwiceIsReportedWithItsField) {
    engine::DataRegistry registry;
    UnlockablePlayerMovesData::Register(registry);
    engine::DataErrors errors = registry.LoadFromTexts({{"tutorial/unlockable_moves.json", R"({
        "unlockableMoves": [
          { "id": "tavrin", "movesData": ["DODGE_ROLL", "FLY", "DODGE_ROLL"] },
          { "id": "empty" }
        ] })"}});
    // Indexes count from zero: 1 is FLY, 2 is the repeated DODGE_ROLL, and the first DODGE_ROLL at
    // 0 stands.
    EXPECT_TRUE(errors.Has("tutorial/unlockable_moves.json", "tavrin", "movesData[1]"));
    EXPECT_TRUE(errors.Has("tutorial/unlockable_moves.json", "tavrin", "movesData[2]"));
    // A missing list is reported under the bare field name, without an index.
    EXPECT_TRUE(errors.Has("tutorial/unlockable_moves.json", "empty", "movesData"));
    const UnlockablePlayerMovesData* tavrin = UnlockablePlayerMovesData::Find("tavrin", registry);
    ASSERT_TRUE(tavrin);
    EXPECT_EQ(tavrin->movesData, std::vector<Move>{Move::DODGE_ROLL}) << "the good entries are kept";
}

}  // namespace
