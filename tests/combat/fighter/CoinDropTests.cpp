#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fighter/Character.h"
#include "engine/core/Transform.h"
#include "stage/StageDropManager.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// A fighter's coins go out through Character::CoinsDropped; the stage's drop manager joined at
// load and hears them before anything that joins later.
class CoinDropTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        coin = GameObject::Create("Coin");
        coin->SetActive(false);
        drops = GameObject::Create("Drops")->AddComponent<StageDropManager>();
        drops->coinTemplate = coin;
        fighter = GameObject::Create("Fighter")->AddComponent<Character>();
        fighter->transform()->SetPosition({4, 1, 0});
    }
    // A listener tied to an object of its own, which the test may destroy.
    GameObject* Listener(const std::string& name, std::vector<std::string>& heard) {
        GameObject* owner = GameObject::Create(name);
        Character::CoinsDropped().Add([&heard, name](int, Vector3) { heard.push_back(name); }, owner,
                                      owner->LifeToken());
        return owner;
    }
    Ref<GameObject> coin;
    StageDropManager* drops = nullptr;
    Character* fighter = nullptr;
};

}  // namespace

TEST_F(CoinDropTest, TheDropManagerHearsAFighterFirstThenLaterListenersInJoinOrder) {
    std::vector<std::string> heard;
    int count = 0;
    Vector3 at;
    GameObject* owner = GameObject::Create("Later");
    Character::CoinsDropped().Add(
        [&](int n, Vector3 position) {
            heard.push_back(drops->_isRunning ? "after the drop manager" : "before the drop manager");
            count = n;
            at = position;
        },
        owner, owner->LifeToken());
    Listener("Last", heard);

    fighter->dropCount = 3;
    fighter->DropCoins();
    EXPECT_EQ(heard, (std::vector<std::string>{"after the drop manager", "Last"}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(at, Vector3(4, 1, 0));
    ASSERT_EQ(drops->dropInfoQueue.size(), 1u);
    EXPECT_EQ(drops->dropInfoQueue[0].centerPosition, Vector3(4, 1, 0));
}

TEST_F(CoinDropTest, AListenerDestroyedOrLeavingDuringADropIsSafe) {
    std::vector<std::string> heard;
    // The first listener leaves and destroys the next one's owner, in the middle of a drop.
    GameObject* killer = GameObject::Create("Killer");
    GameObject* doomed = nullptr;
    Character::CoinDrop::Id self = 0;
    self = Character::CoinsDropped().Add(
        [&](int, Vector3) {
            heard.push_back("Killer");
            Character::CoinsDropped().Remove(self);
            Object::DestroyImmediate(doomed);
        },
        killer, killer->LifeToken());
    doomed = Listener("Doomed", heard);
    Listener("Kept", heard);

    fighter->DropCoins();
    EXPECT_EQ(heard, (std::vector<std::string>{"Killer", "Kept"}));
    heard.clear();
    fighter->DropCoins();
    EXPECT_EQ(heard, (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(drops->dropInfoQueue.size(), 2u);  // the drop manager heard both drops
}
