/*
 * Checks how a sprite's local z is derived from the height of a base transform, as y times the
 * sorting scale plus an offset. A shared builder makes a fighter with a sprite child, and the
 * tests step frames and read the child's z. They cover sorting on each frame, a single delayed
 * sort for static objects, and a missing base.
 */
#include <gtest/gtest.h>

#include "core/helpers/CharacterZSorter.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class CharacterZSorterTest : public EngineFixture {
protected:
    // A fighter at y 2 with a sprite child; sortingScale is 0.5 without a settings object.
    CharacterZSorter* MakeSorter(bool isStatic) {
        fighter = GameObject::Create("fighter");
        fighter->transform()->SetPosition({1, 2, 0});
        GameObject* sprite = GameObject::Create("sprite");
        sprite->transform()->SetParent(fighter->transform(), false);
        sprite->transform()->SetLocalPosition({0.25f, 0.5f, 0});
        auto* sorter = sprite->AddComponent<CharacterZSorter>();
        sorter->baseTransform = fighter->transform();
        sorter->zSortingOffset = 0.1f;
        sorter->isStatic = isStatic;
        return sorter;
    }
    GameObject* fighter = nullptr;
};

TEST_F(CharacterZSorterTest, LocalZFollowsTheBaseHeightEveryFrame) {
    CharacterZSorter* sorter = MakeSorter(false);
    Step();
    Vector3 local = sorter->transform()->localPosition();
    // The base is at y 2, so z is 2 * 0.5 + 0.1 = 1.1, while x and y keep the values set by the
    // builder.
    EXPECT_FLOAT_EQ(local.z, 1.1f);
    EXPECT_FLOAT_EQ(local.x, 0.25f);
    EXPECT_FLOAT_EQ(local.y, 0.5f);
    fighter->transform()->SetPosition({1, -1, 0});
    Step();
    EXPECT_FLOAT_EQ(sorter->transform()->localPosition().z, -0.4f);
}

TEST_F(CharacterZSorterTest, StaticSortsOnceAFrameAfterStart) {
    CharacterZSorter* sorter = MakeSorter(true);
    Step();  // starts; the sort is a frame away
    EXPECT_FLOAT_EQ(sorter->transform()->localPosition().z, 0.0f);
    Step();
    EXPECT_FLOAT_EQ(sorter->transform()->localPosition().z, 1.1f);
    // A further sort would give 10 * 0.5 + 0.1 = 5.1, so staying at 1.1 shows that the static
    // sorter has stopped.
    fighter->transform()->SetPosition({1, 10, 0});
    Step(3);
    EXPECT_FLOAT_EQ(sorter->transform()->localPosition().z, 1.1f);
}

TEST_F(CharacterZSorterTest, WithoutABaseNothingMoves) {
    CharacterZSorter* sorter = MakeSorter(false);
    sorter->baseTransform = nullptr;
    Step(2);
    EXPECT_FLOAT_EQ(sorter->transform()->localPosition().z, 0.0f);
}
