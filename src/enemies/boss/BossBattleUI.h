#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct BossData;
class Character;
class Enemy;
class EnemyController;
class EnemyHpVisualizer;
class EnemySuperArmorVisualizer;

// The boss intro and the boss bars of a battle screen. SetBoss freezes the fight for
// bossFlashDuration behind the splash (input off, the klonder invulnerable), then brings the bars
// in, gives control back to those it took it from and runs the steps it was given.
class BossBattleUI : public engine::Component {
public:
    // A step to run when the splash ends (the tutorial's boss-splash step hands its events in);
    // an empty one is skipped.
    using SplashEndStep = std::function<void()>;

    static engine::NewestInstance<BossBattleUI> instance;

    engine::Ref<engine::GameObject> flashObject;
    engine::Ref<engine::Image> bossFlashAvatar;
    engine::Ref<engine::AudioSource> bossFlashAudio;
    engine::Ref<engine::Text> bossNameText;
    float bossFlashDuration = 0.5f;
    engine::Ref<engine::GameObject> bossHpVsAnimation;  // shown as the bars come in
    engine::Ref<EnemyHpVisualizer> bossHpVisualizer;    // its object starts switched off
    engine::Ref<EnemySuperArmorVisualizer> bossSuperArmorVisualizer;
    engine::Ref<engine::Image> bossHPAvatar;
    engine::Ref<engine::Text> bossBarNameText;  // the boss's name on its bar
    engine::Ref<Character> player;              // the klonder the intro froze
    std::vector<engine::Ref<EnemyController>> enemyControllers;
    const BossData* selectedBossData = nullptr;
    std::vector<SplashEndStep> onSplashEndEvents;

    // On the instance; nothing when there is none.
    static void SetBossOnInstance(Enemy* enemy, std::vector<SplashEndStep> events);
    void SetBoss(Enemy* enemy, std::vector<SplashEndStep> events);
    void ShowVital();
    void StopAllActions();
    void ResumeAllActions();
    // From SetBoss until the bars come in.
    bool IsShowingIntro() const { return IsInvoking("ShowVital"); }
    // Fighters another freeze held when the intro began (a burst's flash): the intro gives them
    // control back with its own, when the bars come in.
    void HoldUntilIntroEnds(Character* klonder, const std::vector<engine::Ref<EnemyController>>& enemies);

    void Awake() override;
    void OnDestroy() override;

    KLONDERS_METHODS(BossBattleUI, engine::Component, {"ShowVital", &BossBattleUI::ShowVital})

private:
    bool tookPlayerControl_ = false;
};
