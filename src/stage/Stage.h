#pragma once
#include <string>
#include <vector>

#include "combat/fighter/BattleState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "hub/StageCompletionData.h"
#include "hub/StageLevelInfo.h"

class Section;

// The running stage inside a stage scene; none outside a stage. From its start to the victory
// screen it runs the battle: the chosen difficulty's record, the first section, the enemies'
// levels, the klonders, the camera, the clock, the completion poll, and at the end the quests,
// the payout and the saved stars.
class Stage : public engine::Component, public BattleState::RunningStage {
public:
    using StageEvent = engine::Event<>;

    static engine::NewestInstance<Stage> instance;

    // The chosen difficulty's record, copied when the stage is made (enemies that start before
    // the stage read its level). Its stars are those of earlier runs; never written in a run.
    StageLevelInfo stageLevelInfo;
    std::vector<engine::Ref<Section>> sections;  // play order; the last one ends the stage
    StageEvent onStageComplete;                  // raised once, at payout
    bool isComplete = false;
    bool isTimerPause = false;
    float _intervalTimer = 0.0f;
    float interval = 1.0f;

    float stageTime() const { return stageTime_; }
    void SetStageTime(float seconds) { stageTime_ = seconds; }

    // "m:ss" below an hour, else "h:mm:ss"; each part truncated.
    std::string GetStageTimeString() const;
    // The same text, formatted again only when the whole seconds change (the HUD reads it every
    // frame).
    const std::string& StageTimeText();
    static std::string FormatStageTime(float seconds);
    // This run's stars: under 180 s (strictly), no revive, cleared. No gem rewards.
    StageCompletionData GetCompletionData() const;
    // Gems for the stars this run wins that the record did not hold yet.
    int GetGemCount();
    void CheckComplete();
    void PauseTimer() { isTimerPause = true; }
    void ContinueTimer() { isTimerPause = false; }
    void EnableSection(int index);
    void SetPlayerPosition();
    void RepositionPets();
    void TutorialStageComplete();
    static bool IsLastStage(int chapter, int stage);

    // What the fighters ask of the running stage (registered in BattleState while it lives).
    bool IsStageComplete() const override { return isComplete; }
    int StageLevel() const override { return stageLevelInfo.level; }
    void RemoveFromObjectives(engine::GameObject* object) override;
    void AddToObjectives(engine::GameObject* object) override;

    void OnAllGoldLooted();
    void ShowVictory();
    void EndStage();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    KLONDERS_METHODS(Stage, engine::Component, {"OnAllGoldLooted", &Stage::OnAllGoldLooted},
                     {"ShowVictory", &Stage::ShowVictory}, {"EndStage", &Stage::EndStage},
                     {"CheckComplete", &Stage::CheckComplete},
                     {"TutorialStageComplete", &Stage::TutorialStageComplete},
                     {"PauseTimer", &Stage::PauseTimer}, {"ContinueTimer", &Stage::ContinueTimer})

private:
    void OnStageComplete();
    void Award();
    void UpdateStageData();
    void LevelEnemies();
    void BuildTeam();
    float stageTime_ = 0.0f;
    long long textSeconds_ = -1;  // what stageTimeText_ was made for
    std::string stageTimeText_;
};
