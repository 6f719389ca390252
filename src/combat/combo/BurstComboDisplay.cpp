/*
 * Shows the burst's running total and the caption of the range it falls in. BuildCaptions fills
 * flavorTexts with hidden labels, ShowBurstDamage checks the new and previous totals against those
 * ranges, and OnEnd hides both the count and the captions.
 */
#include "combat/combo/BurstComboDisplay.h"

#include "combat/combo/BurstCaptionData.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void BurstComboDisplay::ShowBurstDamage(int current, int previous) {
    if (current <= 0) return;
    if (countText) {
        // Off and on again restarts the count's pop.
        countText->gameObject()->SetActive(false);
        countText->SetText(std::to_string(current));
        countText->gameObject()->SetActive(true);
    }
    DetermineFlavorText(current, previous);
}

void BurstComboDisplay::DetermineFlavorText(int current, int previous) {
    for (const RangeBasedObject& caption : flavorTexts) {
        if (!caption.shownObject) continue;
        // For a range of 1000 to 2999, going from 900 to 1200 restarts the caption, 1200 to 1500
        // leaves it running, and 2900 to 3100 switches it off.
        if (!caption.IsWithingRange(current)) {
            caption.shownObject->SetActive(false);
        } else if (!caption.IsWithingRange(previous)) {
            caption.shownObject->SetActive(false);
            caption.shownObject->SetActive(true);
        }
    }
}

void BurstComboDisplay::OnEnd() {
    if (countText) countText->gameObject()->SetActive(false);
    for (const RangeBasedObject& caption : flavorTexts)
        if (caption.shownObject) caption.shownObject->SetActive(false);
}

void BurstComboDisplay::BuildCaptions(const engine::DataRegistry& data) {
    for (const BurstCaptionData* record : BurstCaptionData::All(data)) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(record->id);
        go->transform()->SetParent(transform(), false);
        go->AddComponent<engine::Text>()->SetText(LocalizationTermConstants::GetLocalized(record->caption));
        go->SetActive(false);
        // Entries are appended to whatever the list holds, so one call per display gives one label
        // per range.
        flavorTexts.push_back({record->min, record->max, go});
    }
}
