#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CharacterSelectData;
class DisabledButtonSpriteChange;
namespace engine {
class ClipPlayer;
class GameObject;
class Image;
class ParticleSystem;
struct Sprite;
class Text;
}  // namespace engine

// One klonder's profile inside the klonder screen: portrait, name, level and cap, element, HP and
// attack, and the unlock, level-up and cap-up blocks with their costs (the roster's cost curves,
// CharacterSelectData's rules). Each upgrade plays a sequence with all UI input off; input comes
// back at its end, and also when the profile is switched off or destroyed half-way (its routines
// stop then), so a left screen never leaves the game deaf.
class CharacterProfile : public engine::Component {
public:
    static constexpr int kCapStep = 5;

    // Sequences: clips by name on the profile's player, the result panel's on its own.
    engine::Ref<engine::ClipPlayer> myAnimation;
    std::string entranceClip, unlockStartClip, unlockEndClip, levelUpClip, capUpClip;
    engine::Ref<engine::ClipPlayer> capUpAnimation;
    std::string capUpEntranceClip, capUpResultTextClip;
    engine::Ref<engine::ParticleSystem> unlockStartParticles, unlockEndParticles, levelUpParticles;
    float levelUpParticlesStart = 1.0f;
    engine::Ref<engine::ParticleSystem> capUpOutwarParticles;
    float capUpOutwardParticlesStart = 0;
    engine::Ref<engine::ParticleSystem> capUpInwarParticles;
    float capUpInwardParticlesStart = 1.0f;

    // Display.
    engine::Ref<engine::Image> characterPortraitImage;
    engine::Ref<engine::Text> characterNameText, levelText;
    std::string levelFormat = "<size = 9>< color =#cc0000>LVL</color></size> {0}/{1}";
    engine::Ref<engine::Image> typeIconImage;
    engine::Ref<engine::Text> typeText, hpStatsText, atkStatsText;
    engine::Ref<engine::Image> coloredBGImage;
    const engine::Sprite* lockedBGSprite = nullptr;

    // Unlock block.
    engine::Ref<engine::Text> unlockTansanText;
    engine::Ref<engine::Image> unlockTansanIconImage, unlockTansanFillImage;
    engine::Ref<engine::Text> unlockCostText, unlockStageRequiredText;
    engine::Ref<DisabledButtonSpriteChange> buttonUnlock;
    engine::Ref<engine::GameObject> line1, line2;  // shown only while locked

    // Level-up block.
    engine::Ref<engine::Text> levelUpTansanText;
    engine::Ref<engine::Image> levelUpTansanIconImage, levelUpTansanFillImage;
    engine::Ref<engine::Text> levelUpCostText;
    engine::Ref<DisabledButtonSpriteChange> buttonLevelUp;

    // Cap-up block.
    engine::Ref<engine::Text> capUpOrbText;
    engine::Ref<engine::Image> capUpOrbIconImage, capUpOrbFillImage;
    engine::Ref<engine::Text> capUpCostText;
    engine::Ref<DisabledButtonSpriteChange> buttonCapUp;
    engine::Ref<engine::GameObject> capUpConfirmationPanel, capUpResultPanel;
    engine::Ref<engine::Text> capLevelBeforeText, capLevelAfterText;

    CharacterSelectData* selectedCharacterData = nullptr;
    int selectedCharacterIndex = -1;
    // Raised as the cap-up confirmation opens (the tutorial's cap-up step listens).
    engine::Event<> OnCanCapUp;

    // Titles the header "PROFILE" and answers the back button while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The roster's klonder at that index; an index outside the roster shows nothing (a log line).
    void ShowCharacterProfile(int characterIndex);
    void ShowCharacterProfile(CharacterSelectData* data);
    void DisplayCharacterData();

    void Unlock();
    void LevelUp();
    // Asks first: opens the confirmation (nothing spent yet) when the cap-up is possible.
    void OnCapUpButtonClick();
    // The confirmation's confirm: checks again silently, pays, caps up and plays the sequence.
    void CapUp();
    void ShowCapUpResult();
    void OnBack();

    // The sequences alone, changing no data.
    void TestUnlockAnimation();
    void TestLevelUpAnimation();
    void TestMaxUpAnimation();

    // Whether an upgrade sequence runs (UI input off).
    bool IsPlayingSequence() const { return inputLocked_; }

    KLONDERS_METHODS(CharacterProfile, engine::Component, {"Unlock", &CharacterProfile::Unlock},
                     {"LevelUp", &CharacterProfile::LevelUp},
                     {"OnCapUpButtonClick", &CharacterProfile::OnCapUpButtonClick},
                     {"CapUp", &CharacterProfile::CapUp}, {"OnBack", &CharacterProfile::OnBack},
                     {"ShowCapUpResult", &CharacterProfile::ShowCapUpResult})

private:
    void LockInput();
    void UnlockInput();
    float ClipLength(engine::ClipPlayer* player, const std::string& clip) const;
    void PlayClip(engine::ClipPlayer* player, const std::string& clip);
    engine::Routine UnlockSequence();
    engine::Routine LevelUpSequence();
    engine::Routine CapUpSequence();
    engine::Routine DelayedParticles(engine::Ref<engine::ParticleSystem> particles, float delay);
    engine::Routine CapUpCountUp();
    void RedrawDifficultyTile();

    bool inputLocked_ = false;
    engine::Ref<engine::Component> joinedBack_;
};
