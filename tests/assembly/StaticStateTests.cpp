// The one reset between tests, over the real game: no manager instance of any kind survives it.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

bool Held(const std::vector<std::string>& held, const char* type) {
    return std::find(held.begin(), held.end(), type) != held.end();
}

// Booted into the tutorial stage, the persistent managers and the stage's own are set; the
// fixture's reset leaves every registered handle empty, whichever subsystem declared it.
TEST_F(SceneFlowFixture, FixtureResetLeavesNoManagerInstanceOfTheGameBehind) {
    Boot();
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(
        RunUntil([] { return ActiveScene() == "Tutorial Stage" && !LoadingScreen::IsVisible(); }, 900));
    const std::vector<std::string> held = engine::StaticState::HeldInstances();
    EXPECT_TRUE(Held(held, "GameManager") && Held(held, "Stage")) << ::testing::PrintToString(held);

    engine::Engine::ResetForTests();
    EXPECT_EQ(engine::StaticState::HeldInstances(), std::vector<std::string>{});
}

}  // namespace
