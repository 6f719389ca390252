// The klonder profile: what it shows for a locked and an unlocked klonder, the three upgrades with
// their sequences, the cap-up result, and the input lock's release when the screen goes half-way.
#include <gtest/gtest.h>

#include <string>

#include "core/items/Inventory.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterProfile.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageScreenMenu.h"
#include "platform/Platform.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/EventSystemController.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"

namespace {

// Both ends of the curve carry the same number, so a price does not depend on the klonder's level
// and a test can state the expected remainder outright.
StatsGrowthCurve Flat(int value) {
    StatsGrowthCurve c;
    c.maxLevel = 120;
    c.firstLevelValue = c.lastLevelValue = value;
    return c;
}

engine::Text* Label(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
}
engine::Image* Picture(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Image>();
}

// A profile with every block and a 1 s clip for each sequence, over one klonder and the small
// catalogue: a level-up takes 5 tokens and 100 coins, a cap-up 3 orbs and 50 gems.
class ProfileTest : public FoundFixture {
protected:
    // Wires everything the profile reads by hand. No test starts a sequence before this is done,
    // and the toast label begins empty so that a later empty check means nothing was shown.
    void SetUp() override {
        FoundFixture::SetUp();
        platform::Platform::Localization().SetLanguage("English");
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
        // The order is positional: coins for a level-up, gems for a cap-up, tokens for a level-up,
        // orbs for a cap-up. Swapping two entries would still compile but shift every expected
        // remainder below.
        roster->costCurves = {Flat(100), Flat(50), Flat(5), Flat(3)};
        // The fields are id, name, unlocked, current level and current cap, so the klonder starts
        // unlocked at level 1 of 10.
        klonder.data = {0, "TAVRIN", true, 1, 10};
        klonder.tansan = catalogue.token;
        klonder.orb = catalogue.orb;
        roster->characters = {&klonder};
        auto* toast = engine::GameObject::Create("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;

        clip.name = "move";
        clip.length = 1.0f;
        auto* go = engine::GameObject::Create("Profile");
        auto* player = go->AddComponent<engine::ClipPlayer>();
        // The clip must run only when the profile starts a sequence; a clip playing from the first
        // frame would blur the step counts in the tests.
        player->playAutomatically = false;
        player->AddClip(&clip);
        profile = go->AddComponent<CharacterProfile>();
        // One player and one clip name serve all the sequences, so each clip lasts 1 s, which is
        // 60 steps.
        profile->myAnimation = player;
        profile->capUpAnimation = player;
        profile->unlockStartClip = profile->unlockEndClip = profile->levelUpClip = profile->capUpClip =
            "move";
        profile->capUpEntranceClip = "move";
        profile->levelText = Label("Level");
        profile->levelUpTansanText = Label("Level Up Tokens");
        profile->levelUpTansanFillImage = Picture("Level Up Fill");
        profile->capUpOrbFillImage = Picture("Cap Up Fill");
        profile->unlockTansanText = Label("Unlock Tokens");
        profile->unlockTansanFillImage = Picture("Unlock Fill");
        profile->capLevelBeforeText = Label("Before");
        profile->capLevelAfterText = Label("After");
        profile->line1 = engine::GameObject::Create("Line 1");
        profile->line2 = engine::GameObject::Create("Line 2");
        profile->capUpConfirmationPanel = engine::GameObject::Create("Confirm");
        profile->capUpResultPanel = engine::GameObject::Create("Result");
        // Both panels start hidden, so finding one active later proves that the profile opened it.
        profile->capUpConfirmationPanel->SetActive(false);
        profile->capUpResultPanel->SetActive(false);
        profile->buttonLevelUp = Button("Level Up Button");
        profile->buttonCapUp = Button("Cap Up Button");
        profile->buttonUnlock = Button("Unlock Button");
    }

    // Builds a button whose state can be read from its picture: the two sprites are distinct
    // fixture members, and LooksEnabled compares their addresses.
    DisabledButtonSpriteChange* Button(const std::string& name) {
        auto* image = Picture(name);
        auto* look = image->gameObject()->AddComponent<DisabledButtonSpriteChange>();
        look->modifyEnabled = true;
        look->EnabledSprite = &enabled;
        look->DisabledSprite = &disabled;
        return look;
    }
    static bool LooksEnabled(DisabledButtonSpriteChange* button) {
        return button->image->sprite() == button->EnabledSprite;
    }
    // Sets the held count to exactly this number by adding the difference, which is negative when
    // more is held: with 100 held, asking for 4 adds -96.
    void Hold(InventoryItem* item, int count) {
        inventory->AddItem(item, count - inventory->GetItemCount(item), false, false);
    }
    // Covers the cost of both upgrades many times over, so a refusal in a test that calls this
    // cannot come from a shortage.
    void HoldPlenty() {
        for (InventoryItem* item : {catalogue.token, catalogue.orb}) Hold(item, 100);
        Hold(catalogue.coins, 10000);
        Hold(catalogue.gems, 10000);
    }
    void Show() { profile->ShowCharacterProfile(0); }

    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;
    CharacterManager* roster = nullptr;
    // The roster is given this member's address, and the tests change its data directly; the
    // profile picks up such a change at its next redraw.
    CharacterSelectData klonder;
    engine::Text* toastText = nullptr;
    engine::AnimationClip clip;
    CharacterProfile* profile = nullptr;
    engine::Sprite enabled, disabled;
};

TEST_F(ProfileTest, ALockedKlonderShowsItsUnlockProgressAndNoUpgrades) {
    klonder.data.unlocked = false;
    klonder.unlockTansansRequirement = 8;
    Hold(catalogue.token, 2);
    Show();
    EXPECT_EQ(profile->levelText->text(), "Locked");
    EXPECT_TRUE(profile->line1->activeSelf());
    EXPECT_TRUE(profile->line2->activeSelf());
    EXPECT_FALSE(profile->buttonLevelUp->gameObject()->activeSelf());
    EXPECT_FALSE(profile->buttonCapUp->gameObject()->activeSelf());
    EXPECT_TRUE(profile->buttonUnlock->gameObject()->activeSelf());
    // The unlock button is shown but looks disabled, because 2 tokens are fewer than the 8
    // required.
    EXPECT_FALSE(LooksEnabled(profile->buttonUnlock.get()));
    EXPECT_EQ(profile->unlockTansanText->text(), "2/8");
    // 2 held of 8 needed fills 2 / 8 = 0.25 of the bar.
    EXPECT_FLOAT_EQ(profile->unlockTansanFillImage->fillAmount(), 0.25f);

    // Unlocked: the level and cap, the upgrades shown, the unlock block gone.
    klonder.data.unlocked = true;
    // A redraw alone is enough to switch from the locked to the unlocked layout; the profile need
    // not be opened again.
    profile->DisplayCharacterData();
    EXPECT_NE(profile->levelText->text().find("1/10"), std::string::npos);
    EXPECT_FALSE(profile->line1->activeSelf());
    EXPECT_FALSE(profile->buttonUnlock->gameObject()->activeSelf());
    EXPECT_TRUE(profile->buttonLevelUp->gameObject()->activeSelf());
}

TEST_F(ProfileTest, ALevelAtItsCapKeepsTheDisabledLookAndAClickChangesNothingSilently) {
    klonder.data.currentLevel = 10;
    // With plenty held, the cap is the only thing that can stop the level-up.
    HoldPlenty();
    Show();
    EXPECT_TRUE(profile->buttonLevelUp->gameObject()->activeSelf());
    EXPECT_FALSE(LooksEnabled(profile->buttonLevelUp.get()));
    EXPECT_TRUE(LooksEnabled(profile->buttonCapUp.get()));
    profile->LevelUp();
    EXPECT_EQ(klonder.data.currentLevel, 10);
    EXPECT_EQ(inventory->coinsX, 10000);
    EXPECT_EQ(toastText->text(), "");
    // Input still being enabled shows that the refused click started no sequence.
    EXPECT_TRUE(EventSystemController::isEnabled);
}

TEST_F(ProfileTest, ANeedOfNothingFillsTheBar) {
    // With a need of 0, held divided by needed would be 0 / 0; the bar must read full instead. The
    // orb bar still needs 3 and, with none held, stays at 0.
    roster->costCurves.tansanCostCurve = Flat(0);
    Show();
    EXPECT_FLOAT_EQ(profile->levelUpTansanFillImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(profile->capUpOrbFillImage->fillAmount(), 0.0f);
}

TEST_F(ProfileTest, ALevelUpLocksInputForItsSequenceAndRedrawsTheDifficultyTile) {
    auto* screen = engine::GameObject::Create("Stage Screen")->AddComponent<StageScreenMenu>();
    auto* menu =
        engine::GameObject::Create("Difficulty Menu")->AddComponent<StageScreen::StageDifficultyMenu>();
    auto* tile = engine::GameObject::Create("Difficulty Tile")->AddComponent<CharacterButton>();
    tile->levelText = Label("Tile Level");
    menu->characterButton = tile;
    screen->stageDifficultyMenu = menu;
    // The tile shows the same klonder object that the profile levels up.
    tile->SetData(&klonder);
    HoldPlenty();
    Show();
    profile->LevelUp();
    EXPECT_EQ(klonder.data.currentLevel, 2);
    // Read before any step, so the tile is redrawn within the LevelUp call and does not wait for
    // the sequence to end.
    EXPECT_EQ(tile->levelText->text(), "LVL 2");
    // The cost is taken at once, too: 10000 - 100 coins and 100 - 5 tokens.
    EXPECT_EQ(inventory->coinsX, 9900);
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 95);
    EXPECT_FALSE(EventSystemController::isEnabled);
    profile->LevelUp();  // ignored while the sequence runs
    EXPECT_EQ(klonder.data.currentLevel, 2);
    // The clip needs 60 steps; the other 10 are slack.
    Step(70);
    EXPECT_TRUE(EventSystemController::isEnabled);
    EXPECT_NE(profile->levelText->text().find("2/10"), std::string::npos);
}

TEST_F(ProfileTest, ACapUpAsksFirstThenEndsWithTheOldAndNewCap) {
    HoldPlenty();
    Show();
    int asked = 0;
    profile->OnCanCapUp.Add([&asked] { ++asked; }, this);
    // The button only opens the question and raises the event; the cap and the gems stay as they
    // were until CapUp is called.
    profile->OnCapUpButtonClick();
    EXPECT_TRUE(profile->capUpConfirmationPanel->activeSelf());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(klonder.data.currentLevelCap, 10);
    EXPECT_EQ(inventory->gemsX, 10000);

    profile->CapUp();
    // A cap-up adds 5, so 10 becomes 15, and both the cap and the cost are settled before the clip
    // has played.
    EXPECT_EQ(klonder.data.currentLevelCap, 15);
    EXPECT_EQ(inventory->gemsX, 9950);
    EXPECT_EQ(inventory->GetItemCount(catalogue.orb), 97);
    Step(60 + 35);  // the clip, then half a second
    EXPECT_TRUE(profile->capUpResultPanel->activeSelf());
    // Input is already back when the result panel is up, before the steps given to the count-up.
    EXPECT_TRUE(EventSystemController::isEnabled);
    Step(70);  // the count-up
    EXPECT_EQ(profile->capLevelBeforeText->text(), "10");
    EXPECT_EQ(profile->capLevelAfterText->text(), "15");
}

TEST_F(ProfileTest, InputComesBackWhenTheSequenceIsCutShort) {
    HoldPlenty();
    Show();
    profile->LevelUp();
    // Without a lock actually held here, the release checked next would pass for no reason.
    ASSERT_FALSE(EventSystemController::isEnabled);
    profile->gameObject()->SetActive(false);  // the panel switched off: its routines stop
    EXPECT_TRUE(EventSystemController::isEnabled);
    // Runs past the clip's full length to show that nothing of the stopped sequence takes the lock
    // again.
    Step(70);
    EXPECT_TRUE(EventSystemController::isEnabled);

    profile->gameObject()->SetActive(true);
    // The second half uses the cap-up sequence, so the release is covered for both upgrades.
    profile->CapUp();
    ASSERT_FALSE(EventSystemController::isEnabled);
    engine::Object::Destroy(profile->gameObject());  // the hub left
    // One frame passes before the check, so a release made while the destruction is carried out
    // counts.
    Step();
    EXPECT_TRUE(EventSystemController::isEnabled);
}

}  // namespace
