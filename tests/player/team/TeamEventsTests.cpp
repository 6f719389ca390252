#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "player/team/TeamEvents.h"
#include "stage/GameOverMenu.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class TeamEventsTest : public EngineFixture {};

// A listener that records its name, and whether the stage's game-over had already answered.
struct Witness : Component {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    void Join() {
        TeamEvents::OnTeamDown().Add(
            [this] {
                const bool shown = Log::Contains(LogLevel::Warning, "the defeat shows nothing");
                heard->push_back(name + (shown ? " after game over" : " before game over"));
            },
            this, LifeToken());
    }
};

}  // namespace

// The stage's game-over joins at load, so it answers before any listener that joins later,
// and the later ones run in the order they joined.
TEST_F(TeamEventsTest, TheStagesGameOverAnswersFirstThenLaterListenersInJoinOrder) {
    (void)&GameOverMenu::Show;  // the menu's listener is linked in with it
    std::vector<std::string> heard;
    for (const char* name : {"first", "second"}) {
        auto* w = GameObject::Create(name)->AddComponent<Witness>();
        w->heard = &heard;
        w->name = name;
        w->Join();
    }

    TeamEvents::OnTeamDown().Invoke();
    const std::vector<std::string> expected = {"first after game over", "second after game over"};
    EXPECT_EQ(heard, expected);
}

// A listener that leaves during the raise, by its owner's destruction or by its id, spoils
// neither that raise nor the next.
TEST_F(TeamEventsTest, ListenersThatLeaveDuringARaiseDoNotSpoilItOrTheNext) {
    struct Case {
        const char* what;
        bool destroysOwner;
    };
    for (const Case& c : {Case{"owner destroyed", true}, Case{"unsubscribed", false}}) {
        SCOPED_TRACE(c.what);
        int leaverRuns = 0, laterRuns = 0;
        GameObject* owner = GameObject::Create("Leaver");
        auto* witness = owner->AddComponent<Witness>();
        TeamEvents::TeamDown::Id leaver = 0;
        leaver = TeamEvents::OnTeamDown().Add(
            [&, owner] {
                ++leaverRuns;
                if (c.destroysOwner)
                    Object::DestroyImmediate(owner);
                else
                    TeamEvents::OnTeamDown().Remove(leaver);
            },
            witness, witness->LifeToken());
        const auto later = TeamEvents::OnTeamDown().Add([&laterRuns] { ++laterRuns; });

        TeamEvents::OnTeamDown().Invoke();
        TeamEvents::OnTeamDown().Invoke();
        EXPECT_EQ(leaverRuns, 1);
        EXPECT_EQ(laterRuns, 2);
        TeamEvents::OnTeamDown().Remove(later);
        if (!c.destroysOwner) Object::DestroyImmediate(owner);
    }
}
