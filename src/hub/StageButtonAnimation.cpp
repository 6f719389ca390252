/*
 * Plays the opening and closing motion of a stage's difficulty panel. Start schedules the opening
 * after a short delay; CloseStageButton cancels or interrupts it, runs the border move in reverse
 * and ends in Close, which returns to the stages panel. Both directions share sequence_, so each
 * kills the old one before building its own.
 */
#include "hub/StageButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/DropOpenTweens.h"
#include "hub/StageScreenMenu.h"

namespace {

constexpr float kOpenDelaySeconds = 0.2f;
constexpr float kMaxBump = 6;
constexpr float kMaxBumpSeconds = 0.3f;
constexpr float kMinBump = 3;
constexpr float kMinBumpSeconds = 0.2f;
constexpr float kMaskOpenSeconds = 0.2f;
constexpr float kMaskCloseSeconds = 0.3f;

}  // namespace

void StageButtonAnimation::Start() {
    Invoke("OpenStageButton", kOpenDelaySeconds);
}

void StageButtonAnimation::OpenStageButton() {
    sequence_.Kill();
    isAnimating_ = true;
    if (difficultyPanelMask) difficultyPanelMask->gameObject()->SetActive(true);
    auto* self = engine::RectTransform::From(transform());
    // The bounce settles at the destination's height, or at the panel's own current height when no
    // destination is set.
    const float rest =
        destination ? destination->anchoredPosition().y : (self ? self->anchoredPosition().y : 0);
    sequence_ = engine::Sequence::Create();
    DropOpenTweens::AppendBounce(sequence_, self, rest, kMaxBump, kMaxBumpSeconds, kMinBump, kMinBumpSeconds);
    DropOpenTweens::AppendBorderMove(sequence_, difficultyPanelMask.get(), borderDropDistance,
                                     kMaskOpenSeconds);
    sequence_.OnComplete([this] { isAnimating_ = false; }).SetLink(LifeToken());
}

void StageButtonAnimation::CloseStageButton() {
    if (!gameObject()->activeInHierarchy() || closing_) return;  // a second back waits for the first
    closing_ = true;
    // A close within the first 0.2 s would otherwise be overtaken by the pending opening, which
    // kills sequence_ and with it the callback to Close.
    CancelInvoke("OpenStageButton");
    sequence_.Kill();
    isAnimating_ = true;
    sequence_ = engine::Sequence::Create();
    DropOpenTweens::AppendBorderMove(sequence_, difficultyPanelMask.get(), -borderDropDistance,
                                     kMaskCloseSeconds);
    // Appended last, so the screen changes only after the mask has closed. The life token link
    // matters because the callback captures a raw this.
    sequence_.AppendCallback([this] { Close(); }).SetLink(LifeToken());
}

void StageButtonAnimation::Close() {
    isAnimating_ = false;
    if (StageScreenMenu::instance) StageScreenMenu::instance->BackToStagesPanel();
}
