// The carousel of the roster's playable figures: indexes taken round the roster, the arrows led by
// the neighbours' locks, and the texts of the klonder shown.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/CharacterSelectionMenu.h"
#include "player/Player.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerPackage.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"
#include "support/FoundFixture.h"

namespace {

// Four klonders, 0 and 3 unlocked, none with a playable fighter; a carousel with both arrows and texts.
class CharacterSelectionMenuTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
        for (int i = 0; i < 4; ++i) {
            klonders[i].data = {i, "Klonder" + std::to_string(i), i == 0 || i == 3, i + 1, 10};
            roster->characters.push_back(&klonders[i]);
        }
        menu =
            engine::GameObject::Create("Carousel")->AddComponent<CharacterScreen::CharacterSelectionMenu>();
        auto part = [](const char* name) {
            return engine::GameObject::CreateWith<engine::RectTransform>(name);
        };
        menu->buttonNext = part("Next")->AddComponent<engine::Button>();
        menu->buttonPrevious = part("Previous")->AddComponent<engine::Button>();
        menu->textName = part("Name")->AddComponent<engine::Text>();
        menu->textLevel = part("Level")->AddComponent<engine::Text>();
    }
    // currentIndex, next and previous interactable, the name and level shown.
    std::string Shown() const {
        return std::to_string(menu->currentIndex) + (menu->buttonNext->interactable() ? " next" : "") +
               (menu->buttonPrevious->interactable() ? " previous" : "") + " " + menu->textName->text() +
               " " + menu->textLevel->text();
    }

    std::array<CharacterSelectData, 4> klonders;
    CharacterScreen::CharacterSelectionMenu* menu = nullptr;
};

TEST_F(CharacterSelectionMenuTest, IndexesGoRoundTheRosterAndTheArrowsFollowTheNeighboursLocks) {
    EXPECT_EQ(menu->GetCharacterData(-1), &klonders[3]);
    EXPECT_EQ(menu->GetCharacterData(4), &klonders[0]);
    EXPECT_EQ(menu->GetCharacterData(-5), &klonders[3]);

    menu->Init();
    EXPECT_EQ(menu->playerPackages.size(), 4u);
    // On the first klonder the previous arrow follows the last one's lock.
    EXPECT_EQ(Shown(), "0 previous Klonder0 Level 1/10");
    menu->PreviousCharacter();
    EXPECT_EQ(Shown(), "3 next Klonder3 Level 4/10");
    menu->NextCharacter();
    menu->NextCharacter();
    EXPECT_EQ(Shown(), "1 previous Klonder1 Level 2/10");
    // No playable fighter: no figure, nothing made.
    EXPECT_EQ(menu->GetCurrentCharacter(), nullptr);
}

TEST_F(CharacterSelectionMenuTest, WithLockedKlondersAllowedTheArrowsAreLeftAlone) {
    menu->disableLockedCharacters = false;
    menu->Init();
    menu->NextCharacter();
    EXPECT_EQ(Shown(), "1 next previous Klonder1 Level 2/10");
}

// The shipped klonder's fighter: its figure is made when first shown, under the carousel at the
// target, its controls off, and kept while another klonder shows.
class CarouselFigureTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyPositions = {};
        return o;
    }
};

TEST_F(CarouselFigureTest, AFigureIsMadeOnFirstShowWithItsControlsOffAndKept) {
    auto* roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
    CharacterSelectData tavrin, other;
    tavrin.package = other.package = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
    ASSERT_TRUE(tavrin.package);
    roster->characters = {&tavrin, &other};
    auto* menu =
        engine::GameObject::Create("Carousel")->AddComponent<CharacterScreen::CharacterSelectionMenu>();
    engine::GameObject* target = engine::GameObject::Create("Figure Position");
    target->transform()->SetPosition({2, -1, 0});
    menu->targetPosition = target->transform();

    menu->Init();
    ASSERT_EQ(menu->playerPackages.size(), 2u);
    PlayerPackage* first = menu->playerPackages[0].get();
    ASSERT_TRUE(first);
    EXPECT_FALSE(menu->playerPackages[1]) << "the second is made when it is first shown";
    EXPECT_EQ(first->transform()->parent(), menu->transform());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->transform()->position().x, 2);
    EXPECT_EQ(first->transform()->position().y, -1);
    const PlayerController* controller = first->player->GetController();
    ASSERT_TRUE(controller);
    EXPECT_FALSE(controller->dashEnabled || controller->moveEnabled || controller->jumpEnabled ||
                 controller->chargeEnabled || controller->dashAttackEnabled);
    EXPECT_TRUE(controller->attackEnabled) << "only the five moves are switched off";

    menu->NextCharacter();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_TRUE(menu->playerPackages[1]);
    menu->NextCharacter();
    EXPECT_EQ(menu->GetCurrentCharacter(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

}  // namespace
