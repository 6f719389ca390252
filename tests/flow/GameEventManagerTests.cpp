#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "enemies/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "flow/GameEventManager.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"
#include "services/Analytics.h"

namespace {

// A boss kind: derived from Enemy, so the hub's own listener leaves it to the boss code.
class BossEnemy : public Enemy {};

// A scene object that listens while it lives, as the stage's spawners do.
class DeathCounter : public engine::Component {
public:
    int deaths = 0;
    void Start() override {
        GameEventManager::RegisterDeathEvent([this](Character&) { ++deaths; }, this);
    }
};

class DeathHub : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        dataDir = std::filesystem::temp_directory_path() / ("klonders_hub_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        platform::Platform::InstallTestDoubles(dataDir.string());
        Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>& params) {
            events.push_back({name, params});
        });
        achievements = engine::GameObject::Create("Achievement Manager")->AddComponent<AchievementManager>();
        achievements->achievements.push_back(AchievementManager::Achievement(
            AchievementEvent::DEFEAT_ROCK_ENEMY, {{.id = 7, .count = 1000000}}));
        achievements->achievements.push_back(AchievementManager::Achievement(
            AchievementEvent::DEFEAT_SCISSORS_ENEMY, {{.id = 8, .count = 1000000}}));

        hub = engine::GameObject::Create("Game Event Manager")->AddComponent<GameEventManager>();
        engine::Engine::StepFrames(1);  // Start: the hub joins with its own listener
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
        std::filesystem::remove_all(dataDir);
    }

    template <typename T>
    T* Fighter(const char* name, WeaknessTriangle::Element element) {
        auto* f = engine::GameObject::Create(name)->AddComponent<T>();
        f->element = element;
        return f;
    }
    int Progress(AchievementEvent e) const {
        if (!AchievementManager::instance) return -1;
        for (auto& a : AchievementManager::instance->achievements)
            if (a.achievementEvent == e) return a.progressData[0].progressData.currentValue;
        return -1;
    }

    struct Sent {
        std::string name;
        std::vector<AnalyticsParameter> params;
    };
    std::filesystem::path dataDir;
    std::vector<Sent> events;
    AchievementManager* achievements = nullptr;
    GameEventManager* hub = nullptr;
};

}  // namespace

TEST_F(DeathHub, RegularEnemyIsReportedToAnalyticsAndAchievements) {
    auto* slime = Fighter<Enemy>("Slime", WeaknessTriangle::Element::ROCK);
    GameEventManager::OnCharacterDeath(*slime);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "beat_up_enemy");
    EXPECT_EQ(events[0].params, (std::vector<AnalyticsParameter>{{"type", std::string("ROCK")},
                                                                 {"name", std::string("Slime")}}));
    EXPECT_EQ(Progress(AchievementEvent::DEFEAT_ROCK_ENEMY), 1);
    EXPECT_EQ(Progress(AchievementEvent::DEFEAT_SCISSORS_ENEMY), 0);
}

// The exact-type test: a derived enemy kind and a plain fighter reach every listener, but the
// hub's own listener reports neither.
TEST_F(DeathHub, OnlyTheExactEnemyKindIsReported) {
    std::vector<std::string> heard;
    GameEventManager::RegisterDeathEvent([&](Character& c) { heard.push_back(c.name()); });

    GameEventManager::OnCharacterDeath(
        *Fighter<BossEnemy>("Gen Bantay", WeaknessTriangle::Element::SCISSORS));
    GameEventManager::OnCharacterDeath(*Fighter<Character>("Tavrin", WeaknessTriangle::Element::SCISSORS));
    EXPECT_EQ(heard, (std::vector<std::string>{"Gen Bantay", "Tavrin"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Progress(AchievementEvent::DEFEAT_SCISSORS_ENEMY), 0);

    auto* grunt = Fighter<Enemy>("Grunt", WeaknessTriangle::Element::SCISSORS);
    grunt->bossData = reinterpret_cast<const BossData*>(grunt);  // any non-null marker
    GameEventManager::OnCharacterDeath(*grunt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params.back(), (AnalyticsParameter{"boss", true}));
    EXPECT_EQ(Progress(AchievementEvent::DEFEAT_SCISSORS_ENEMY), 1);
}

TEST_F(DeathHub, ListenersAreCalledInJoiningOrderAndCanLeave) {
    std::vector<int> order;
    auto first = GameEventManager::RegisterDeathEvent([&](Character&) { order.push_back(1); });
    GameEventManager::RegisterDeathEvent([&](Character&) { order.push_back(2); });
    auto* slime = Fighter<Enemy>("Slime", WeaknessTriangle::Element::PAPER);
    GameEventManager::OnCharacterDeath(*slime);
    GameEventManager::UnregisterDeathEvent(first);
    GameEventManager::UnregisterDeathEvent(first);  // not registered any more: nothing
    GameEventManager::OnCharacterDeath(*slime);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

// Listeners joined with their owner leave when it is destroyed, so the static list holds only
// living owners across stage loads.
TEST_F(DeathHub, ListenersLeaveWithTheirDestroyedOwner) {
    auto* spawner = engine::GameObject::Create("Item Spawner")->AddComponent<DeathCounter>();
    engine::Engine::StepFrames(1);
    std::size_t withSpawner = GameEventManager::ListenerCount();
    auto* slime = Fighter<Enemy>("Slime", WeaknessTriangle::Element::PAPER);
    GameEventManager::OnCharacterDeath(*slime);
    EXPECT_EQ(spawner->deaths, 1);

    engine::Object::Destroy(spawner->gameObject());
    engine::Engine::StepFrames(1);
    EXPECT_EQ(GameEventManager::ListenerCount(), withSpawner - 1);
    GameEventManager::OnCharacterDeath(*slime);  // must not reach the destroyed spawner
    EXPECT_EQ(events.size(), 2u);
}

// The data wipe destroys every object, the kept hub included; static state must not carry
// over: the reset empties the list, and the hub of the new boot joins exactly once.
TEST_F(DeathHub, WipeLeavesNoListenerBehindAndTheNewHubJoinsOnce) {
    GameEventManager::RegisterDeathEvent([](Character&) {});  // an ownerless listener
    engine::Object::DestroyAllObjectsImmediate();
    engine::StaticState::Reset(engine::StaticScope::Session);
    EXPECT_EQ(GameEventManager::ListenerCount(), 0u);
    EXPECT_FALSE(GameEventManager::instance);

    engine::GameObject::Create("Game Event Manager")->AddComponent<GameEventManager>();
    engine::GameObject::Create("Game Event Manager (copy)")->AddComponent<GameEventManager>();
    engine::Engine::StepFrames(1);
    EXPECT_EQ(GameEventManager::ListenerCount(), 1u);
    GameEventManager::OnCharacterDeath(*Fighter<Enemy>("Slime", WeaknessTriangle::Element::ROCK));
    EXPECT_EQ(events.size(), 1u);
}

// The hub's own listener comes from the enemies but still joins when the kept hub starts: a
// listener that joined before runs before it, one that joined after runs after. A listener that
// destroys the hub during a death, before the hub's turn, skips the hub's report safely.
TEST_F(DeathHub, TheHubsOwnListenerRunsWhereTheHubJoined) {
    engine::Object::DestroyAllObjectsImmediate();
    engine::StaticState::Reset(engine::StaticScope::Session);
    std::vector<std::string> order;
    GameEventManager* newHub = nullptr;
    bool destroyHub = false;
    GameEventManager::RegisterDeathEvent([&](Character&) {
        order.push_back("before, " + std::to_string(events.size()) + " reported");
        if (destroyHub && newHub) engine::Object::DestroyImmediate(newHub->gameObject());
    });
    newHub = engine::GameObject::Create("Game Event Manager")->AddComponent<GameEventManager>();
    engine::Engine::StepFrames(1);
    GameEventManager::RegisterDeathEvent(
        [&](Character&) { order.push_back("after, " + std::to_string(events.size()) + " reported"); });

    auto* slime = Fighter<Enemy>("Slime", WeaknessTriangle::Element::ROCK);
    GameEventManager::OnCharacterDeath(*slime);
    EXPECT_EQ(order, (std::vector<std::string>{"before, 0 reported", "after, 1 reported"}));

    order.clear();
    destroyHub = true;
    GameEventManager::OnCharacterDeath(*slime);
    EXPECT_EQ(order, (std::vector<std::string>{"before, 1 reported", "after, 1 reported"}));
    EXPECT_EQ(GameEventManager::ListenerCount(), 2u);
}
