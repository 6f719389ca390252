/*
 * Checks the running total of a burst combo as the player sees it, and the validation of its
 * caption data. Hits enter through a static RegisterCombo; the manager adds them up and the
 * display shows the number with the caption whose range holds the total. When hits stop for long
 * enough, both disappear. The data test loads the shipped captions and then a deliberately broken
 * set.
 */
#include <gtest/gtest.h>

#include "combat/combo/BurstCaptionData.h"
#include "combat/combo/BurstComboDisplay.h"
#include "combat/combo/BurstComboManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// Counts how often its object is switched on, which tells a caption that stayed up from one that
// was turned off and on again.
class EnableCounter : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class BurstComboManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* screen = GameObject::CreateWith<RectTransform>("Burst");
        display = screen->AddComponent<BurstComboDisplay>();
        GameObject* count = GameObject::CreateWith<RectTransform>("Count");
        count->transform()->SetParent(screen->transform(), false);
        display->countText = count->AddComponent<Text>();
        for (auto [min, max] : {std::pair{1, 99}, std::pair{100, 199}}) {
            GameObject* caption = GameObject::CreateWith<RectTransform>("Caption");
            caption->transform()->SetParent(screen->transform(), false);
            counters.push_back(caption->AddComponent<EnableCounter>());
            caption->SetActive(false);
            display->flavorTexts.push_back({min, max, caption});
        }
        // Building the captions may already have enabled the counters, so they are zeroed to count
        // just what the display does.
        for (EnableCounter* c : counters) c->enables = 0;
        manager = GameObject::Create("Burst Combo")->AddComponent<BurstComboManager>();
        manager->burstComboDisplay = display;
    }
    bool Shown(std::size_t caption) const { return display->flavorTexts[caption].shownObject->activeSelf(); }

    BurstComboDisplay* display = nullptr;
    BurstComboManager* manager = nullptr;
    std::vector<EnableCounter*> counters;
};

}  // namespace

TEST_F(BurstComboManagerTest, CaptionsFollowTheRunningTotal) {
    BurstComboManager::RegisterCombo(90);
    EXPECT_EQ(display->countText->text(), "90");
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));

    BurstComboManager::RegisterCombo(40);  // 90 -> 130
    // The total before the latest hit is kept next to the new one, 130.
    EXPECT_EQ(manager->previousCombo, 90);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    ASSERT_EQ(counters[1]->enables, 1);
    BurstComboManager::RegisterCombo(20);  // 130 -> 150: stays, not restarted
    EXPECT_EQ(counters[1]->enables, 1);
    EXPECT_EQ(display->countText->text(), "150");

    Step(70);  // a second without a hit ends the total
    EXPECT_EQ(manager->currentCombo, 0);
    EXPECT_FALSE(display->countText->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(1));
    // Adding zero to an ended total leaves it at zero, so the number must stay hidden.
    BurstComboManager::RegisterCombo(0);  // nothing to show
    EXPECT_FALSE(display->countText->gameObject()->activeSelf());
}

TEST(BurstCaptionData, ShippedCaptionsLoadAndInvertedRangesAreNamed) {
    DataRegistry data;
    BurstCaptionData::Register(data);
    // Reads the real design data, so a bad edit to a shipped caption fails here with its message.
    DataErrors shipped = data.Load(DataRegistry::DesignDataDir());
    ASSERT_TRUE(shipped.Empty()) << shipped.Message();
    EXPECT_FALSE(BurstCaptionData::All(data).empty());

    // One row has max 5 below min 10, the other has no caption. Both must be reported from the
    // same load, by file, id and field.
    DataErrors broken = data.LoadFromTexts({{"combat/burst.json", R"({ "burstCaptions": [
        { "id": "upside_down", "min": 10, "max": 5, "caption": "X" }, { "id": "mute", "min": 0, "max": 5 } ] })"}});
    EXPECT_TRUE(broken.Has("combat/burst.json", "upside_down", "max")) << broken.Message();
    EXPECT_TRUE(broken.Has("combat/burst.json", "mute", "caption")) << broken.Message();
}
