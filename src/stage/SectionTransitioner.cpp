/*
 * Moves the klonder from one section to the next. The trigger checks who walked in and tells the
 * listeners, BeginTransition sets isTransitioning and starts the fade, and SwapSections exchanges
 * the sections while the screen is black. With no active fade object the swap happens at once. The
 * exit switches itself off at the end on both paths.
 */
#include "stage/SectionTransitioner.h"

#include "stage/GoSignal.h"

#include <algorithm>

#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/Section.h"
#include "stage/Stage.h"
#include "ui/overlays/FadeEffect.h"

namespace {

Player* CurrentPlayer() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    return team ? team->currentPlayer.get() : nullptr;
}

// Steps summed in floats stop a hair short of the end; that hair would keep the fade going.
constexpr float kSnap = 1e-4f;

engine::Color Black(float alpha) {
    return {0.0f, 0.0f, 0.0f, alpha};
}

}  // namespace

void SectionTransitioner::ShowIndicator() {
    if (indicator) indicator->SetActive(true);
}

void SectionTransitioner::HideIndicator() {
    if (indicator) indicator->SetActive(false);
}

// isEnter wins when both flags are set. The direction is cast by number, so the enumerators here
// must keep the same values as StageSignal::Direction.
void SectionTransitioner::OnEnable() {
    ShowIndicator();
    const engine::Vector2 at = transform()->position().xy();
    const auto d = static_cast<StageSignal::Direction>(desiredDirection);
    StageSignal* signal = isEnter  ? GoSignal::ShowEnter(at, d)
                          : isExit ? GoSignal::ShowExit(at, d)
                                   : GoSignal::ShowGenericSignal(at, d);
    _stageSignal = signal;
}

void SectionTransitioner::OnDisable() {
    HideIndicator();
    if (StageSignal* signal = _stageSignal.get()) signal->gameObject()->SetActive(false);
}

void SectionTransitioner::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isTransitioning || !other) return;
    Player* current = CurrentPlayer();
    if (current && !current->enabled()) return;
    if (!other->CompareTag("Player")) return;
    Player* player = other->GetComponent<Player>();
    // The collider may sit on a child of the klonder, so the direct parent is tried too, but
    // nothing higher up.
    if (!player) {
        engine::Transform* parent = other->transform()->parent();
        player = parent ? parent->gameObject()->GetComponent<Player>() : nullptr;
    }
    if (!player) return;
    const PlayerController* controller = player->GetController();
    if (!controller || !controller->hasControl) return;
    // Listeners run before the transition: a fork rewrites the stage's section list here, and
    // without a fade the swap follows immediately.
    OnPlayerEnter.Invoke(this);
    BeginTransition();
}

void SectionTransitioner::BeginTransition() {
    if (isTransitioning) return;
    isTransitioning = true;
    FadeEffect::SetEffectColor(Black(0.0f));
    FadeEffect* fade = FadeEffect::instance.get();
    if (fade && fade->gameObject()->activeInHierarchy())
        fade->StartRoutine(Fade(engine::Ref<SectionTransitioner>(this)));
    else {
        // No fade to show: swap at once rather than leave the stage stuck.
        SwapSections();
        // SwapSections leaves the effect fully black, and on this path no routine fades it back.
        FadeEffect::SetEffectColor(Black(0.0f));
        gameObject()->SetActive(false);
    }
}

engine::Routine SectionTransitioner::Fade(engine::Ref<SectionTransitioner> self) {
    // transitionSpeed is used as a length in seconds, half for each direction. At 1.0 half is 0.5,
    // so a 0.02 s frame adds 0.04 and black is reached in 25 frames. Zero or less gives a step of
    // 1, one frame each way.
    const auto step = [] {
        const float half = GlobalSettings::transitionSpeed() * 0.5f;
        return half > 0.0f ? engine::Time::deltaTime() / half : 1.0f;
    };
    float a = 0.0f;
    while (a < 1.0f) {
        co_await engine::WaitForEndOfFrame();
        a = a + step();
        if (a > 1.0f - kSnap) a = 1.0f;
        FadeEffect::SetEffectColor(Black(a));
    }
    // The exit may be destroyed during the fade. The swap is then skipped, but the loop below
    // still clears the screen.
    if (self) self->SwapSections();
    while (a > 0.0f) {
        co_await engine::WaitForEndOfFrame();
        a = a - step();
        if (a < kSnap) a = 0.0f;
        FadeEffect::SetEffectColor(Black(a));
    }
    if (self) self->gameObject()->SetActive(false);
}

void SectionTransitioner::SwapSections() {
    Player* player = CurrentPlayer();
    if (player) player->DisableController();
    if (currentSection && nextSection)
        engine::Log::Info("Stage: " + currentSection->gameObject()->name() + " hands over to " +
                          nextSection->gameObject()->name());
    // The order matters: SetPlayerPosition looks up the active section, so the old one must be off
    // and the new one on before the stage is asked to place anybody.
    if (currentSection) currentSection->gameObject()->SetActive(false);
    if (nextSection) nextSection->gameObject()->SetActive(true);
    FadeEffect::SetEffectColor(Black(1.0f));
    HideIndicator();
    if (Stage* stage = Stage::instance.get()) {
        stage->SetPlayerPosition();
        stage->RepositionPets();
    }
    if (player) player->EnableController();
    if (PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get()) team->DisableDeadPlayer();
}
