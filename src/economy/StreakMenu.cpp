/*
 * Sets the streak bars and text and switches the panel on or off.
 */
#include "economy/StreakMenu.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/TextFormat.h"

void StreakMenu::Show(const ItemAmountPair::Ptr&, int streak) {
    // Each bar is set both ways, so a shorter streak clears bars left from a longer one: streak 2
    // of 5 lights bars 0 and 1.
    for (std::size_t i = 0; i < streakBars.size(); ++i)
        if (streakBars[i]) streakBars[i]->SetActive(showBars && static_cast<int>(i) < streak);
    if (panel) panel->SetActive(true);
    if (streakTxt)
        streakTxt->SetText(platform::Format(
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::STREAK_FORMAT), streak));
}

void StreakMenu::Hide() {
    if (panel) panel->SetActive(false);
}
