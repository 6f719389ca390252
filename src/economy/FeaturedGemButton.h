#pragma once
#include "economy/PremiumShopButton.h"
#include "platform/DateTime.h"

class DisabledButtonSpriteChange;

// A daily featured gem offer: its gems, its stock left today and a countdown to the shop's reset
// (or the remote text of the offer's end). The stock itself resets with the shop day.
class FeaturedGemButton : public PremiumShopButton {
public:
    engine::Ref<engine::Text> gemCount;
    engine::Ref<DisabledButtonSpriteChange> buyButton;
    engine::Ref<engine::Text> availableCount;
    engine::Ref<engine::Text> endsInLable;
    engine::Ref<engine::Text> resetTimer;
    platform::DateTime resetTime;
    int availableStock = 0;  // not used

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The next moment the shop's reset hour comes round (today, or tomorrow once it has passed).
    void OnResetReached();
    void UpdateDisplay() override;
    // Out of stock: redraws and toasts "Out of stock. Come back tomorrow.".
    void OnClick() override;
    // "{hours}:{mm}:{ss}" of the span, the hours uncapped by days.
    static std::string FormatCountdown(platform::TimeSpan left);
    // The next moment the shop's reset hour comes round after now.
    static platform::DateTime NextResetTime();
    // The featured offers' countdown: the remote end text of an offer with a duration key (the
    // "ends in" label hidden), else the time left to `resetTime`, moved on once it has passed.
    // "FEATURE_AVAILABLE_FORMAT" with the offer's stock left today.
    static void ShowAvailableStock(engine::Text* availableCount, const PremiumItem* item);
    static void UpdateResetTimer(const PremiumItem* item, engine::Text* resetTimer, engine::Text* endsInLable,
                                 platform::DateTime& resetTime);

private:
    void SetAvailability();
};
