#pragma once
#include <array>

#include "combat/fighter/BattleState.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class ActionButton;
class BossBattleUI;
class SpecialAttackButton;

// The battle screen's skill buttons and burst flash. When it starts it creates the jump-attack,
// charge-attack and burst buttons from the templates of the lead klonder's element and puts them
// on the side away from the thumb that moves the fighter: movement hand LEFT puts them on the
// right, RIGHT on the left with the burst button mirrored so that it faces the screen's centre.
class BattleScreenMenu : public engine::Component {
public:
    struct SkillRectTs {
        engine::Ref<engine::RectTransform> burstRectT;
        engine::Ref<engine::RectTransform> jumpRectT;
        engine::Ref<engine::RectTransform> chargeRectT;
    };
    using Templates = std::array<engine::Ref<engine::GameObject>, 3>;

    // The last one created.
    static engine::NewestInstance<BattleScreenMenu> instance;
    // Whether the burst button shows, and combos earn burst energy. Set when the game starts;
    // the tutorial stage clears it and the tutorial's burst step sets it again; every other
    // stage opens it when it starts. The flag is the
    // combat model's BattleState::BurstUnlocked (the data wipe sets it again).
    static inline bool& isBurstUnlock = BattleState::BurstUnlocked();

    static constexpr const char* TypeIndexGuideString = "Indexes:\nROCK = 0 \nPAPER = 1 \nSCISSORS = 2";

    engine::Ref<engine::GameObject> battleScreenTint;
    engine::Ref<engine::Image> burstFlashAvatar;
    engine::Ref<engine::GameObject> burstFlash;
    // The boss intro's splash and the boss bars.
    engine::Ref<BossBattleUI> bossBattleUI;
    SkillRectTs leftSkillRectTs;
    SkillRectTs rightSkillRectTs;
    engine::Ref<ActionButton> jumpAttackButton;
    engine::Ref<ActionButton> chargeButton;
    engine::Ref<SpecialAttackButton> burstButton;
    // Indexed by element: ROCK 0, PAPER 1, SCISSORS 2.
    Templates jumpAttackButtons;
    Templates chargeAttackButtons;
    Templates burstAttackButtons;

    void Awake() override;
    // The tutorial stage locks the burst; then the buttons, the burst button's lock and the
    // side of the stored movement hand.
    void Start() override;

    // The lead klonder's element picks the templates (ROCK without a chosen klonder); each copy
    // goes into its left-hand slot, named as its template with " Button" dropped from the copy.
    void InitTypeBasedButtons();
    // The burst button's object is on exactly while isBurstUnlock.
    void InitBurstButton();
    void SetSkillAlignRight();
    void SetSkillAlignLeft();
    // Each button at the centre of its slot.
    void SetLocalPosition();
    // The flash with the current klonder's large portrait, for flashDuration seconds.
    void SetBurstFlash();
    void HideBurstFlash();
    float flashDuration = 0.5f;
    // A screen that ends the battle covers it (the victory screen, the reward screen over the
    // game-over panel): the battle screen with its buttons and the klonder in play go away.
    static void HideBattle();

    KLONDERS_METHODS(BattleScreenMenu, engine::Component,
                     {"HideBurstFlash", &BattleScreenMenu::HideBurstFlash})

private:
    void Align(const SkillRectTs& slots, bool flipBurst);
};
