/*
 * Keeps a gem offer's button in step with its daily stock and with the moment the shop resets.
 * Start works out the reset moment, Update turns it into a countdown, and UpdateDisplay redraws
 * gems, stock and button sprite. A click goes on to the base purchase only while stock is left.
 * The static helpers take their labels and reset time as arguments because the featured draw
 * button uses them too.
 */
#include "economy/FeaturedGemButton.h"

#include <string>

#include "core/settings/LocalizationTermConstants.h"
#include "economy/PremiumItem.h"
#include "economy/PremiumShop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/TextFormat.h"
#include "services/RemoteConfigManager.h"
#include "ui/overlays/Notif.h"
#include "ui/widgets/DisabledButtonSpriteChange.h"

void FeaturedGemButton::Start() {
    OnResetReached();
}

void FeaturedGemButton::OnEnable() {
    PremiumShopButton::OnEnable();
    SetAvailability();
}

platform::DateTime FeaturedGemButton::NextResetTime() {
    const double hours = PremiumShop::instance ? PremiumShop::instance->featuredGachaResetTime : 24.0;
    const platform::DateTime now = platform::Clock::Now();
    const platform::DateTime today = now.Date();
    // A reset hour equal to the current time counts as passed. With a reset at 5.0, 06:30 gives 5
    // <= 6.5 and so tomorrow 05:00, while 03:00 gives today 05:00. The default of 24.0 is never
    // reached within a day, so it gives the coming midnight.
    return hours <= now.TimeOfDay().TotalHours() ? today.AddHours(hours).AddDays(1) : today.AddHours(hours);
}

void FeaturedGemButton::OnResetReached() {
    resetTime = NextResetTime();
}

std::string FeaturedGemButton::FormatCountdown(platform::TimeSpan left) {
    // Whole hours come from the raw ticks, so days fold into them: 1 day 2:03:04 gives "26:03:04".
    const long long hours = left.ticks / platform::TimeSpan::TicksPerHour;
    return platform::Format("{0:0}:{1:00}:{2:00}", static_cast<int>(hours), left.Minutes(), left.Seconds());
}

void FeaturedGemButton::UpdateResetTimer(const PremiumItem* item, engine::Text* resetTimer,
                                         engine::Text* endsInLable, platform::DateTime& resetTime) {
    if (item && !item->remoteDurationKey.empty()) {
        if (resetTimer)
            RemoteConfigManager::ShowRemoteText(
                *resetTimer, RemoteConfigManager::GetValue(item->remoteDurationKey).AsString());
        if (endsInLable) endsInLable->gameObject()->SetActive(false);
        return;
    }
    if (endsInLable) endsInLable->gameObject()->SetActive(true);
    platform::TimeSpan left = resetTime - platform::Clock::Now();
    // resetTime is the caller's own field, passed by reference, so moving it on here lasts into
    // later frames. The span is then taken again, or this frame would print a negative time.
    if (left.ticks < 0) {
        resetTime = NextResetTime();
        left = resetTime - platform::Clock::Now();
    }
    if (resetTimer) resetTimer->SetText(FormatCountdown(left));
}

void FeaturedGemButton::Update() {
    UpdateResetTimer(item, resetTimer.get(), endsInLable.get(), resetTime);
}

void FeaturedGemButton::ShowAvailableStock(engine::Text* availableCount, const PremiumItem* item) {
    if (!availableCount || !item) return;
    availableCount->SetText(platform::Format(
        LocalizationTermConstants::GetLocalized(LocalizationTermConstants::FEATURE_AVAILABLE_FORMAT),
        item->GetAvailableStock()));
}

void FeaturedGemButton::SetAvailability() {
    ShowAvailableStock(availableCount.get(), item);
}

void FeaturedGemButton::UpdateDisplay() {
    if (item && gemCount && !item->items.empty() && item->items.front())
        gemCount->SetText(std::to_string(item->items.front()->amount));
    if (buyButton && item) buyButton->SetSprite(item->GetAvailableStock() > 0);
    SetAvailability();
    PremiumShopButton::UpdateDisplay();
}

void FeaturedGemButton::OnClick() {
    if (item && item->GetAvailableStock() > 0) {
        PremiumShopButton::OnClick();
        return;
    }
    // The redraw brings the count and sprite in line with the stock just read, as they may date
    // from before the last sale.
    UpdateDisplay();
    Notif::Show("Out of stock. Come back tomorrow.", 1.0f);
}
