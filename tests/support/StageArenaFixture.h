#pragma once
// The arena fight inside a running stage of a chosen level (hazards read it), with one grunt at
// `enemyAt`.
#include "combat/fighter/BattleState.h"
#include "support/ArenaFixture.h"

class StageArenaFixture : public ArenaFixture {
protected:
    struct LevelStage : BattleState::RunningStage {
        int level = 12;
        bool IsStageComplete() const override { return false; }
        int StageLevel() const override { return level; }
    };

    explicit StageArenaFixture(engine::Vector2 enemyAt) : enemyAt_(enemyAt) {}

    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyPositions = {enemyAt_};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        BattleState::SetStage(&stage);
        Step();
    }
    void TearDown() override {
        BattleState::ClearStage(&stage);
        ArenaFixture::TearDown();
    }

    LevelStage stage;

private:
    engine::Vector2 enemyAt_;
};
