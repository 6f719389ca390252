/*
 * Runs a victory panel with a counting effect, a row of stars and a way back to the overworld. The
 * animation controller at the end passes star events to the current VictoryScreen, which plays a
 * sound or bursts dust only for a star that is switched on. SetStarts therefore has to run before
 * those events arrive.
 */
#include "stage/VictoryScreen.h"

#include "core/settings/GlobalConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "stage/ScreenPositionEffector.h"
#include "stage/StageResetter.h"
#include "stage/VictoryMenu.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/audio/StaticAudioSource.h"
#include "ui/widgets/TextCountingEffect.h"

engine::NewestInstance<VictoryScreen> VictoryScreen::instance;

void VictoryScreen::Awake() {
    instance.Claim(this);
}

void VictoryScreen::Start() {
    if (panel) panel->SetActive(false);
}

void VictoryScreen::OnDestroy() {
    instance.Release(this);
}

void VictoryScreen::Initialize() {
    if (panel) panel->SetActive(true);
    StartEffect();
    AudioFadeOther::StartFade(true, 0.4f, TaggedAudioSource::AudioType::BGM);
}

void VictoryScreen::StartEffect() {
    if (!countingEffect) return;
    countingEffect->startCount = 0;
    countingEffect->StartCountEffect();
}

void VictoryScreen::SetStarts(int count) {
    VictoryMenu::ShowStars(stars, count);
}

void VictoryScreen::BackToOverworld() {
    StageResetter::LeaveStage(GlobalConstants::SCENE_NAME_OVERWORLD);
}

// Gives null for an index out of range, an unset star or one switched off, so both star effects
// skip stars that were not earned.
engine::GameObject* VictoryScreen::ActiveStar(int starIndex) const {
    if (starIndex < 0 || starIndex >= static_cast<int>(stars.size())) return nullptr;
    engine::GameObject* star = stars[static_cast<std::size_t>(starIndex)].get();
    return star && star->activeSelf() ? star : nullptr;
}

void VictoryScreen::PlayStarAudio(int starIndex) {
    if (ActiveStar(starIndex)) StaticAudioSource::Play(starClipVolumeData);
}

void VictoryScreen::ShowStarDust(int starIndex) {
    engine::GameObject* star = ActiveStar(starIndex);
    if (!star || !starDustEffect) return;
    // The effect needs UI rectangles for its points; a star with a plain transform gets no dust.
    auto* rect = dynamic_cast<engine::RectTransform*>(star->transform());
    if (!rect) return;
    // Both points on the star: the dust bursts where the star lands.
    starDustEffect->pointsArray = {ReferenceScreenPoints{{rect, rect}}};
    engine::GameObject* source = starDustEffect->gameObject();
    // The points are written to the source beforehand so that they are in place when the copy is
    // made. The copy shares the source's parent.
    engine::GameObject* copy = Instantiate(source, source->transform()->parent());
    if (copy) copy->SetActive(true);
}

void VictoryScreenAnimationController::PlayStarAudio(int starIndex) {
    // Without a current screen the event is dropped.
    if (VictoryScreen* screen = VictoryScreen::instance.get()) screen->PlayStarAudio(starIndex);
}

void VictoryScreenAnimationController::CreateDust(int starIndex) {
    if (VictoryScreen* screen = VictoryScreen::instance.get()) screen->ShowStarDust(starIndex);
}
