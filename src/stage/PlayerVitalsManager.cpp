/*
 * Slides and scales two panels between two remembered places. Start records those places from
 * where the panels sit and subscribes to the swap event; a swap flips which panel is on top and
 * restarts the routine that moves both.
 */
#include "stage/PlayerVitalsManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "player/team/SwapManager.h"

void PlayerVitalsManager::OnSwap() {
    engine::Log::Info("ON SWAP!");
    vitalBar1isTop = !vitalBar1isTop;
    // Two exchanges at once would pull the same panels towards opposite places. The new one starts
    // from wherever the panels are, so an interrupted swap turns round without a jump.
    if (exchangeRoutine_) StopRoutine(exchangeRoutine_);
    exchangeRoutine_ = StartRoutine(Exchange());
}

void PlayerVitalsManager::Start() {
    if (vitals1Rect) topVitalPosition = vitals1Rect->anchoredPosition();
    if (vitals2Rect) bottomVitalPosition = vitals2Rect->anchoredPosition();
    if (SwapManager::instace) SwapManager::instace->OnSwapStartHandler.Add([this] { OnSwap(); }, this);
}

void PlayerVitalsManager::OnDestroy() {
    if (SwapManager::instace) SwapManager::instace->OnSwapStartHandler.RemoveTag(this);
}

engine::Routine PlayerVitalsManager::Exchange() {
    engine::Ref<engine::RectTransform> top = vitalBar1isTop ? vitals1Rect : vitals2Rect;
    engine::Ref<engine::RectTransform> bottom = vitalBar1isTop ? vitals2Rect : vitals1Rect;
    if (top) top->SetAsLastSibling();  // the klonder in play is drawn above the reserve
    float p = 0;
    while (p < 1) {
        p += engine::Time::deltaTime() * swapSpeed;
        // Past 1 the blend would overshoot the places.
        const float blend = std::min(p, 1.0f);
        auto move = [blend](engine::RectTransform* panel, engine::Vector2 target, float targetScale) {
            if (!panel) return;
            // The position is read afresh on each pass, so the blend applies to the distance still
            // left: with p at 0.25 and then 0.5, a gap of 100 shrinks to 75 and then 37.5.
            const engine::Vector2 at = panel->anchoredPosition();
            panel->SetAnchoredPosition(at + (target - at) * blend);
            const float scale = engine::Mathf::LerpUnclamped(panel->localScale().x, targetScale, blend);
            panel->SetLocalScale({scale, scale, panel->localScale().z});
        };
        move(top.get(), topVitalPosition, 1.0f);
        move(bottom.get(), bottomVitalPosition, resbakDisplayScale);
        if (swapSpeed <= 0) break;  // a panel that never moves must not hold a routine forever
        co_await engine::WaitForEndOfFrame();
    }
}
