// One DAMAGE_DEALT report reaching the daily quests, with four quests listening: the three of a
// day (one counting DAMAGE_DEALT, the others COMBO_COUNT and SPEND_GOLD) and the bonus quest
// recomputed, on the test doubles' in-memory store: the counting slot's record saved and its log
// line held. BM_DamageDealtWithWrites also writes the held lines once every 60 reports, as a hit
// every frame at 60 frames a second would. BM_DamageDealtThreeCounting has all three count it.
// The parts: a slot record saved, a held line, a developer log line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "progression/DailyQuestManager.h"
#include "tutorial/VariableManager.h"

namespace {

struct QuestBench {
    explicit QuestBench(const std::string& dir, bool allCount = false) {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::ResetForTests();
        platform::Platform::InstallTestDoubles(dir);
        gate.easyLevel.completed = true;
        const QuestEvent kinds[] = {QuestEvent::DAMAGE_DEALT, QuestEvent::COMBO_COUNT,
                                    QuestEvent::SPEND_GOLD};
        for (int i = 0; i < 6; ++i) {
            auto q = std::make_unique<DailyQuest>();
            q->questEvent = allCount || i < 3 ? QuestEvent::DAMAGE_DEALT : kinds[i - 3];
            q->requiredValue = 2'000'000'000;  // never complete
            quests.push_back(std::move(q));
        }
        bonus.questEvent = QuestEvent::COMPLETE_DAILY_QUEST;
        bonus.requiredValue = 3;
        auto* m = engine::GameObject::Create("Daily Quests")->AddComponent<DailyQuestManager>();
        m->requiredCompleteStage = &gate;
        for (auto& q : quests) m->availableQuests.push_back(q.get());
        m->bonusQuest = &bonus;
        engine::Engine::StepFrames(1, 1.0f / 60.0f);
        m->SetQuests({3, 4, 5});
    }
    ~QuestBench() {
        LogManager::Flush();
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
    }
    StageInfo gate;
    std::vector<std::unique_ptr<DailyQuest>> quests;
    DailyQuest bonus;
};

std::string TempDir() {
    std::string dir = (std::filesystem::temp_directory_path() / "klonders-quests-XXXXXX").string();
    return ::mkdtemp(dir.data()) ? dir : std::string();
}

// Reports one DAMAGE_DEALT per iteration; with flushEvery 0 the held lines are written only
// outside the timing, when many are held.
void RunReports(benchmark::State& state, bool allCount, int flushEvery) {
    const std::string dir = TempDir();
    {
        QuestBench bench(dir, allCount);
        int n = 0;
        for (auto _ : state) {
            DailyQuestManager::RegisterEvent(QuestEvent::DAMAGE_DEALT, 37, false);
            if (flushEvery > 0 && ++n % flushEvery == 0) {
                LogManager::Flush();
            } else if (LogManager::PendingLines() > 10'000) {
                state.PauseTiming();
                LogManager::Flush();
                state.ResumeTiming();
            }
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_DamageDealt(benchmark::State& state) {
    RunReports(state, false, 0);
}
BENCHMARK(BM_DamageDealt);

void BM_DamageDealtWithWrites(benchmark::State& state) {
    RunReports(state, false, 60);
}
BENCHMARK(BM_DamageDealtWithWrites);

void BM_DamageDealtThreeCounting(benchmark::State& state) {
    RunReports(state, true, 60);
}
BENCHMARK(BM_DamageDealtThreeCounting);

void BM_PartSaveSlot(benchmark::State& state) {
    const std::string dir = TempDir();
    {
        QuestBench bench(dir);
        int v = 0;
        for (auto _ : state) DataManager::SaveDailyQuestProgress(0, {++v, false});
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PartSaveSlot);

void BM_PartHeldLine(benchmark::State& state) {
    const std::string dir = TempDir();
    {
        QuestBench bench(dir);
        for (auto _ : state) {
            LogManager::Buffered("DQ REGISTER: DAMAGE_DEALT 37 False");
            if (LogManager::PendingLines() > 10'000) {
                state.PauseTiming();
                LogManager::Flush();
                state.ResumeTiming();
            }
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PartHeldLine);

void BM_PartDeveloperLine(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    for (auto _ : state) engine::Log::Info("Log:DQ REGISTER: DAMAGE_DEALT 37 False");
}
BENCHMARK(BM_PartDeveloperLine);

}  // namespace

BENCHMARK_MAIN();
