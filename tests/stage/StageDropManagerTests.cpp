/*
 * Checks how coin drops are paced and who serves them. Requests go in through a static call, wait
 * in the manager's queue and come out as clones of a template over the following frames. The
 * fixture supplies the hidden template and one manager, and CoinXs reads the outcome back from the
 * scene.
 */
#include <gtest/gtest.h>

#include "stage/Section.h"
#include "stage/StageDropManager.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class StageDropManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        coin = GameObject::Create("Coin");
        coin->SetActive(false);
        manager = GameObject::Create("Drops")->AddComponent<StageDropManager>();
        manager->coinTemplate = coin;
    }
    // Live coins by their x, in creation order.
    static std::vector<float> CoinXs() {
        std::vector<float> xs;
        // Inactive objects are not found, so a clone counts only when it has been switched on; the
        // template itself stays out.
        for (GameObject* go : Object::FindObjectsOfType<GameObject>())
            if (go->name() == "Coin(Clone)") xs.push_back(go->transform()->position().x);
        return xs;
    }
    GameObject* coin = nullptr;
    StageDropManager* manager = nullptr;
};

}  // namespace

TEST_F(StageDropManagerTest, RequestsAreServedInOrderOneCoinEverySecondFrame) {
    StageDropManager::DropCoins(3, {10, 0, 0});
    StageDropManager::DropCoins(2, {20, 0, 0});
    std::vector<std::size_t> counts;
    for (int frame = 0; frame < 12; ++frame) {
        counts.push_back(CoinXs().size());
        Step();
    }
    // The first coin is out before any step, and another follows every second frame: the fifth
    // shows at index 8, and the count then stays at 5.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5}));
    const std::vector<float> xs = CoinXs();
    ASSERT_EQ(xs.size(), 5u);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], i < 3 ? 10.0f : 20.0f, 0.1f) << i;
    EXPECT_FALSE(manager->_isRunning);
    EXPECT_TRUE(manager->dropInfoQueue.empty());
}

TEST_F(StageDropManagerTest, EmptyRequestStillDropsOneAndAnotherManagerStepsAside) {
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> second = GameObject::Create("More Drops");
    second->AddComponent<StageDropManager>();
    Section* section = GameObject::Create("Section")->AddComponent<Section>();
    Step();
    EXPECT_EQ(StageDropManager::_instance.get(), manager);
    EXPECT_FALSE(second);

    StageDropManager::DropCoins(0, {});
    Step(4);
    EXPECT_EQ(CoinXs().size(), 1u);
    // Under the active section, so that it goes with it.
    for (GameObject* go : Object::FindObjectsOfType<GameObject>()) {
        if (go->name() == "Coin(Clone)") {
            EXPECT_EQ(go->transform()->parent(), section->transform());
        }
    }

    Object::Destroy(manager->gameObject());
    Step();
    StageDropManager::DropCoins(3, {});  // no manager: nothing
    Step(8);
    // Still the one coin from the request for 0.
    EXPECT_EQ(CoinXs().size(), 1u);
}
