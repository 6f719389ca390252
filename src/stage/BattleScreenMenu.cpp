/*
 * Builds the three skill buttons from element templates, then moves those same objects between a
 * left and a right set of slots. Start runs the steps in order: settle the burst flag, create the
 * buttons in the left slots, switch the burst button on or off, then align everything to one side.
 * The burst flag is static state shared with the combat model, so it outlives this screen.
 * Templates, slots and buttons are checked for null along the way, so a missing one costs only its
 * own button.
 */
#include "stage/BattleScreenMenu.h"

#include "combat/fighter/FighterData.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "menus/SettingsScreen.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/SpecialAttackButton.h"

engine::NewestInstance<BattleScreenMenu> BattleScreenMenu::instance;

namespace {

// The lead klonder's element as a template index; ROCK (0) without one.
int LeadElement() {
    const GameManager* manager = GameManager::instance.get();
    const CharacterSelectData* lead =
        manager && !manager->selectedCharactersData.empty() ? manager->selectedCharactersData[0] : nullptr;
    if (!lead || !lead->package) {
        engine::Log::Warning("Battle screen: no lead klonder with a fighter; the ROCK buttons are used");
        return 0;
    }
    // The result indexes arrays of three templates without a bounds check, so it must stay within
    // 0 to 2: an element of 2 is kept, while 3 or -1 becomes 0.
    const int element = static_cast<int>(lead->package->element);
    return element >= 0 && element < 3 ? element : 0;
}

// Returns null, with a warning, when the element has no template; the callers store that null and
// later steps skip the button.
template <class T>
T* CreateButton(const BattleScreenMenu::Templates& templates, int element, engine::RectTransform* slot,
                const char* kind) {
    const engine::GameObject* original = templates[static_cast<std::size_t>(element)].get();
    if (!original) {
        engine::Log::Warning(std::string("Battle screen: no ") + kind + " button template for element " +
                             std::to_string(element));
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(original, slot, false);
    copy->SetName(kind);
    copy->SetActive(true);
    T* button = copy->GetComponent<T>();
    // The component may sit below the template's root; true extends the search to inactive
    // children.
    if (!button) button = copy->GetComponentInChildren<T>(true);
    return button;
}

void PutInto(engine::Component* button, engine::RectTransform* slot) {
    if (button && slot) button->transform()->SetParent(slot, false);
}

}  // namespace

void BattleScreenMenu::Awake() {
    instance.Claim(this);
}

void BattleScreenMenu::Start() {
    // The tutorial stage shuts the burst until its own step opens it; every other stage starts
    // with it open, whatever an earlier tutorial left.
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    isBurstUnlock = !(GameManager::instance && stage && stage->isTutorial);
    InitTypeBasedButtons();
    InitBurstButton();
    if (DataManager::GetMovementHand() == static_cast<int>(SettingsScreen::MovementHand::RIGHT))
        SetSkillAlignLeft();
    else
        SetSkillAlignRight();
}

// Each call creates new copies without removing earlier ones, so it belongs to the start of the
// screen only.
void BattleScreenMenu::InitTypeBasedButtons() {
    const int element = LeadElement();
    jumpAttackButton = CreateButton<ActionButton>(jumpAttackButtons, element, leftSkillRectTs.jumpRectT.get(),
                                                  "Jump Attack");
    chargeButton = CreateButton<ActionButton>(chargeAttackButtons, element, leftSkillRectTs.chargeRectT.get(),
                                              "Charge Attack");
    burstButton = CreateButton<SpecialAttackButton>(burstAttackButtons, element,
                                                    leftSkillRectTs.burstRectT.get(), "Burst");
}

// The flag is read only at this moment: code that changes isBurstUnlock later must call this again
// for the button to follow.
void BattleScreenMenu::InitBurstButton() {
    if (burstButton) burstButton->gameObject()->SetActive(isBurstUnlock);
}

void BattleScreenMenu::SetSkillAlignRight() {
    Align(rightSkillRectTs, false);
}

void BattleScreenMenu::SetSkillAlignLeft() {
    Align(leftSkillRectTs, true);
}

// Positions are reset last, after every button has its new parent. A button whose slot is missing
// keeps its old parent but is still centred there.
void BattleScreenMenu::Align(const SkillRectTs& slots, bool flipBurst) {
    PutInto(jumpAttackButton.get(), slots.jumpRectT.get());
    PutInto(chargeButton.get(), slots.chargeRectT.get());
    PutInto(burstButton.get(), slots.burstRectT.get());
    if (burstButton) burstButton->SetFlip(flipBurst);
    SetLocalPosition();
}

void BattleScreenMenu::SetLocalPosition() {
    for (engine::Component* button : {static_cast<engine::Component*>(jumpAttackButton.get()),
                                      static_cast<engine::Component*>(chargeButton.get()),
                                      static_cast<engine::Component*>(burstButton.get())})
        if (button) button->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void BattleScreenMenu::SetBurstFlash() {
    const Player* player = PlayerCharacterContainer::Current();
    if (burstFlashAvatar && player && player->data)
        burstFlashAvatar->SetSprite(engine::SpriteRegistry::Find(player->data->largePortrait));
    if (!burstFlash) return;
    burstFlash->SetActive(true);
    // Drops the hide still pending from an earlier flash. With a duration of 0.5, flashes at 0.0
    // and 0.3 seconds end at 0.8; otherwise the first timer would cut the second short at 0.5.
    CancelInvoke("HideBurstFlash");
    Invoke("HideBurstFlash", flashDuration);
}

void BattleScreenMenu::HideBurstFlash() {
    if (burstFlash) burstFlash->SetActive(false);
}

// Static, so callers need no reference to the screen; the menu and the team are handled
// independently, and either may be absent.
void BattleScreenMenu::HideBattle() {
    if (BattleScreenMenu* menu = instance.get()) menu->gameObject()->SetActive(false);
    if (PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get())
        team->SetActivePackage(team->packageUsedIndex, false);
}
