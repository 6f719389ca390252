/*
 * Runs a growing beam through its whole life: it lengthens from its origin, ends the caster's
 * special when its time is up, retracts toward its head and switches itself off. StartBeam begins
 * or restarts it in a direction, stepping moves it on, and DetectCollision is called by hand to
 * strike what the body covers. The fixture builds the beam from a body sprite, a head and a ring,
 * and leaves it inactive until a test starts it.
 */
#include <gtest/gtest.h>

#include "combat/devices/BloodBurst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

// A caster that counts the special ends the beam asks of it.
struct SpecialCounting : CharacterAction {
    int ends = 0;
    void EndSpecial() override {
        // Counts first, then runs the normal ending, so the caster still behaves as usual.
        ++ends;
        CharacterAction::EndSpecial();
    }
};

class BloodBurstTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        caster = MakeFighter<Character, SpecialCounting>("Caster", {0, 0}, WeaknessTriangle::Element::ROCK,
                                                         40, 1000, "Player");
        GameObject* go = GameObject::Create("Beam");
        beam = go->AddComponent<BloodBurst>();
        GameObject* body = GameObject::Create("Beam Body");
        body->transform()->SetParent(go->transform(), false);
        beam->beamSprite = body->AddComponent<SpriteRenderer>();
        beam->beamSprite->drawMode = SpriteDrawMode::Sliced;
        beam->beamSprite->SetSize({0.0f, 0.6f});
        GameObject* head = GameObject::Create("Beam Head");
        head->transform()->SetParent(go->transform(), false);
        // The head gets its own depth so a test can tell whether moving it along x disturbs z.
        head->transform()->SetLocalPosition({0, 0, -1});
        beam->beamHead = head->transform();
        GameObject* ring = GameObject::Create("Beam Ring");
        ring->transform()->SetParent(go->transform(), false);
        beam->beamRing = ring->transform();
        beam->ringInitialOffset = {0.2f, 0, 0};
        beam->casterCharacter = caster.character;
        // The values are copied into the beam, so changes it makes to them are read back from the
        // beam itself.
        beam->attackHitValues = *MakeHitValues(100, {0, 0.6f}, 0);
        go->SetActive(false);
        Step();
    }

    Fighter<Character, SpecialCounting, Vital> caster;
    BloodBurst* beam = nullptr;
};

}  // namespace

// Over a long life the body keeps pulsing: the frame it passes 25 it is set back to 20.
TEST_F(BloodBurstTest, AGrowingBeamNeverStaysPastItsLimitAndPulsesBackToIt) {
    beam->beamGrowth = {12.0f, 0.0f};  // 0.2 a frame
    // Far longer than the 600 frames stepped, so growth does not run out during the test.
    beam->duration = 100.0f;
    beam->StartBeam({0, 0, 0}, Direction2D::RIGHT);
    int resets = 0;
    float last = 0.0f;
    // At 0.2 a frame the limit of 25 is first reached after about 125 frames, and going from 20
    // back to 25 takes about 25 more. 600 frames leave room for well over three resets.
    for (int i = 0; i < 600; ++i) {
        Step();
        const float length = beam->Length();
        ASSERT_LE(length, 25.0f);
        // The head is put at the far end before the frame's growth.
        ASSERT_NEAR(beam->beamHead->localPosition().x, last, 1e-3f);
        // A shorter body than in the previous frame can only be a reset here, since the beam is
        // still growing.
        if (length < last) {
            ++resets;
            EXPECT_FLOAT_EQ(length, 20.0f);
        }
        last = length;
    }
    EXPECT_GE(resets, 3);
    EXPECT_FLOAT_EQ(beam->beamHead->localPosition().z, -1.0f) << "the head keeps its depth";
}

// The caster's special ends once, when the growth time runs out; the body then retracts toward
// the head and the beam switches itself off.
TEST_F(BloodBurstTest, TheBeamEndsTheSpecialAfterItsDurationThenRetractsAndSwitchesOff) {
    beam->beamGrowth = {6.0f, 0.0f};
    beam->duration = 1.0f;
    beam->StartBeam({1, 0, 0}, Direction2D::LEFT);
    // Left is made by mirroring the beam on x, so its parts keep their local layout.
    EXPECT_FLOAT_EQ(beam->transform()->localScale().x, -1.0f);
    // 58 frames stop just short of the one-second duration; three more carry it past.
    Step(58);
    EXPECT_EQ(caster.action->ends, 0);
    Step(3);
    EXPECT_EQ(caster.action->ends, 1);
    EXPECT_FALSE(beam->isGrowing);
    EXPECT_FALSE(beam->beamRing->gameObject()->activeSelf());
    // The length as retraction begins, to compare with after the body has shrunk.
    const float reach = beam->Length();
    beam->EndBeam();
    EXPECT_EQ(caster.action->ends, 1) << "a retracting beam ends nothing again";
    Step(30);
    EXPECT_LT(beam->transform()->position().x, 1.0f) << "the origin moves toward the head, leftward";
    EXPECT_LT(beam->Length(), reach);
    Step(40);
    EXPECT_FALSE(beam->gameObject()->activeSelf());

    beam->destroyOnDisable = true;
    // A reference that turns false once the object is destroyed. The raw beam pointer must not be
    // used after that point.
    Ref<GameObject> held(beam->gameObject());
    // Restarting clears the old length and switches the object on again.
    beam->StartBeam({0, 0, 0}, Direction2D::RIGHT);
    EXPECT_TRUE(beam->gameObject()->activeSelf()) << "the same beam starts again";
    EXPECT_FLOAT_EQ(beam->Length(), 0.0f);
    Step(200);
    EXPECT_FALSE(held) << "destroyed once retracted";
}

// A tick strikes what the body covers on its side, never the caster, and nothing when off.
TEST_F(BloodBurstTest, ATickHitsTheBodysLengthOnItsSideAndNothingWhileOff) {
    auto near = MakeFighter("Near", {2, 0});
    auto far = MakeFighter("Far", {6, 0});
    auto behind = MakeFighter("Behind", {-2, 0});
    Step();
    beam->DetectCollision();
    EXPECT_EQ(near.action->reaction.count, 0) << "switched off";

    beam->beamGrowth = {6.0f, 0.0f};
    beam->StartBeam({0, 0, 0}, Direction2D::RIGHT);
    // 30 frames at 6 units a second cover x from 0 to 3: the fighter at 2 is inside, those at 6
    // and -2 are not.
    Step(30);  // 3 units long
    beam->DetectCollision();
    EXPECT_EQ(near.action->reaction.count, 1);
    EXPECT_EQ(far.action->reaction.count, 0);
    EXPECT_EQ(behind.action->reaction.count, 0);
    EXPECT_EQ(caster.action->reaction.count, 0);
    // The hit area is centred halfway along the body, 1.5 for a length of 3.
    EXPECT_FLOAT_EQ(beam->attackHitValues.rightFacingOffset, beam->Length() * 0.5f);

    // Started again without ending the first run. The beam now covers 0 to -3, so the fighter
    // behind is struck and the near one keeps its single hit.
    beam->StartBeam({0, 0, 0}, Direction2D::LEFT);
    Step(30);
    beam->DetectCollision();
    EXPECT_EQ(behind.action->reaction.count, 1);
    EXPECT_EQ(near.action->reaction.count, 1);
}
