/*
 * Runs a boss intro as a timed freeze. SetBoss fills the bars, takes control from the fighters and
 * schedules ShowVital, which hands control back and then runs the stored steps. enemyControllers
 * and tookPlayerControl_ record who is owed control at the end. StopAllActions starts that record
 * afresh, so HoldUntilIntroEnds has to be called after SetBoss for its additions to count.
 */
#include "enemies/boss/BossBattleUI.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KlonderInPlay.h"
#include "combat/vitals/Vital.h"
#include "core/settings/LocalizationTermConstants.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVisualizer.h"
#include "enemies/EnemySuperArmorVisualizer.h"
#include "enemies/boss/BossData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "ui/screens/EventSystemController.h"

engine::NewestInstance<BossBattleUI> BossBattleUI::instance;

namespace {
// An enemy without an action counts as not alive; one without a vital is judged by isDead alone.
bool Alive(const Enemy* enemy) {
    if (!enemy || !enemy->action || enemy->action->isDead) return false;
    return !enemy->hpVital || enemy->hpVital->current > 0;
}
}  // namespace

void BossBattleUI::Awake() {
    instance.Claim(this);
}

void BossBattleUI::OnDestroy() {
    // A newer screen may have claimed the instance by now, and it must not be cleared by the older
    // one going away.
    if (instance.get() == this) instance = nullptr;
}

void BossBattleUI::SetBossOnInstance(Enemy* enemy, std::vector<SplashEndStep> events) {
    if (BossBattleUI* ui = instance.get()) ui->SetBoss(enemy, std::move(events));
}

void BossBattleUI::SetBoss(Enemy* enemy, std::vector<SplashEndStep> events) {
    EventSystemController::Disable();
    selectedBossData = enemy ? enemy->bossData : nullptr;
    // Stored every time: a boss without boss data must not run the steps of an earlier intro.
    onSplashEndEvents = std::move(events);
    // Without boss data the bars are left as they are, but the freeze, the splash and the steps
    // still take place.
    if (selectedBossData) {
        if (engine::Image* avatar = bossHPAvatar.get()) avatar->SetSprite(selectedBossData->bossAvatar);
        if (engine::Image* avatar = bossFlashAvatar.get()) avatar->SetSprite(selectedBossData->bossAvatar);
        const std::string bossName = LocalizationTermConstants::GetLocalized(selectedBossData->bossName);
        if (engine::Text* label = bossNameText.get()) label->SetText(bossName);
        if (engine::Text* label = bossBarNameText.get()) label->SetText(bossName);
        if (EnemyHpVisualizer* hp = bossHpVisualizer.get()) hp->enemyCharacter = enemy;
        if (EnemySuperArmorVisualizer* armour = bossSuperArmorVisualizer.get()) {
            armour->enemyCharacter = enemy;
            armour->Initialize();
        }
    }
    // Comes before the invulnerability because it is what sets player to the klonder now in play.
    StopAllActions();
    if (Character* klonder = player.get(); klonder && klonder->action)
        klonder->action->SetInvulnerableTimer(bossFlashDuration);
    if (engine::GameObject* splash = flashObject.get()) splash->SetActive(true);
    engine::Log::Info(
        "Boss intro: " + (enemy ? enemy->name() : std::string("none")) +
        (selectedBossData ? " (" + selectedBossData->bossName + ")" : std::string(" without boss data")));
    // Drops a call still pending from an earlier intro, so the splash gets its full time: with 0.5
    // s, a second SetBoss at 0.3 s brings the bars in at 0.8 s, not at 0.5 s.
    CancelInvoke("ShowVital");
    Invoke("ShowVital", bossFlashDuration);
}

void BossBattleUI::StopAllActions() {
    player = KlonderInPlay::Get();
    tookPlayerControl_ = false;
    if (Character* klonder = player.get()) {
        // A klonder already held (a burst, a grab, a dialogue) is not the intro's to give back.
        if (klonder->HasControl()) {
            klonder->DisableController();
            tookPlayerControl_ = true;
        }
        if (klonder->movement) klonder->movement->Idle();
    }
    enemyControllers.clear();
    for (EnemyController* brain : engine::Object::FindObjectsOfType<EnemyController>()) {
        // An enemy that already lacks control is left out of the record, so the end of the intro
        // does not wake one that something else is holding.
        if (!brain->hasControl || !Alive(brain->enemy.get())) continue;
        brain->hasControl = false;
        enemyControllers.emplace_back(brain);
    }
}

void BossBattleUI::HoldUntilIntroEnds(Character* klonder,
                                      const std::vector<engine::Ref<EnemyController>>& enemies) {
    // Only the klonder this intro froze is accepted; for another one the flag stays as it was,
    // since ResumeAllActions acts on player alone.
    if (klonder && klonder == player.get()) tookPlayerControl_ = true;
    for (const engine::Ref<EnemyController>& brain : enemies)
        if (brain && Alive(brain->enemy.get())) enemyControllers.push_back(brain);
}

void BossBattleUI::ShowVital() {
    if (selectedBossData) {
        if (engine::GameObject* vs = bossHpVsAnimation.get()) vs->SetActive(true);
        if (EnemyHpVisualizer* hp = bossHpVisualizer.get()) hp->gameObject()->SetActive(true);
        if (EnemySuperArmorVisualizer* armour = bossSuperArmorVisualizer.get())
            armour->gameObject()->SetActive(true);
    }
    if (engine::GameObject* splash = flashObject.get()) splash->SetActive(false);
    // Control and input come back before the steps run, so a step that takes either away again has
    // the last word.
    ResumeAllActions();
    EventSystemController::Enable();
    // A copy: a step may start another intro.
    const std::vector<SplashEndStep> steps = onSplashEndEvents;
    for (const SplashEndStep& step : steps)
        if (step) step();
}

void BossBattleUI::ResumeAllActions() {
    // Life is checked again because an enemy can die or be destroyed during the splash, and a dead
    // one must not regain control. An enemy recorded twice does no harm, as the flag is simply set
    // again.
    for (const engine::Ref<EnemyController>& brain : enemyControllers)
        if (brain && Alive(brain->enemy.get())) brain->hasControl = true;
    enemyControllers.clear();
    if (Character* klonder = player.get(); klonder && tookPlayerControl_) klonder->EnableController();
    tookPlayerControl_ = false;
}
