/*
 * Runs the jar from first tap to loot list. ShowUI places a copy of the jar and stores the loots,
 * HitJar wears the jar down, and OnBreak removes it and calls DisplayRewards, which builds one
 * line per stored loot. The loots are settled before the first tap, so tapping does not affect
 * them.
 */
#include "economy/LootJarUI.h"

#include "core/items/InventoryItem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

engine::NewestInstance<LootJarUI> LootJarUI::instance;

void BreakableLootJarDisplay::Awake() {
    durability = maxDurability;
}

// A durability of 10 takes nine "hit" triggers, and the tenth tap brings it to 0 and sets "break".
void BreakableLootJarDisplay::OnHit() {
    durability -= 1;
    if (animator) animator->SetTrigger(durability <= 0 ? "break" : "hit");
}

void BreakableLootJarDisplay::OnBreak() {
    Destroy(gameObject());
    if (LootJarUI::instance) LootJarUI::instance->DisplayRewards();
}

void LootUi::SetLoot(const std::string& iconSprite, int count) {
    if (image) image->SetSprite(iconSprite.empty() ? nullptr : engine::SpriteRegistry::Find(iconSprite));
    if (text) text->SetText(count < 2 ? std::string() : "x" + std::to_string(count));
}

void LootJarUI::Awake() {
    instance.Claim(this);
}

void LootJarUI::OnDestroy() {
    instance.Release(this);
}

void LootJarUI::ShowUI(const BreakableLootJarDisplay* jarTemplate, std::vector<ItemAmountPair::Ptr> loots) {
    currentJar = jarTemplate ? Instantiate(jarTemplate, jarParent.get()) : nullptr;
    currentLoots = std::move(loots);
    if (jarBreakPanel) jarBreakPanel->SetActive(true);
    if (lootPanel) lootPanel->SetActive(false);
}

void LootJarUI::HitJar() {
    // The durability test ignores taps made while the break animation plays, which would otherwise
    // set "break" again.
    if (currentJar && currentJar->durability > 0) currentJar->OnHit();
}

void LootJarUI::DisplayRewards() {
    if (lootPanel) lootPanel->SetActive(true);
    if (jarBreakPanel) jarBreakPanel->SetActive(false);
    // Removes the lines of the previous jar. The template may itself sit under lootParent, and is
    // spared because the new lines are copied from it.
    if (lootParent)
        for (LootUi* old : lootParent->gameObject()->GetComponentsInChildren<LootUi>(true))
            if (old != lootUiPrefab.get()) Destroy(old->gameObject());
    if (!lootUiPrefab) return;
    for (const ItemAmountPair::Ptr& loot : currentLoots) {
        LootUi* line = Instantiate(lootUiPrefab.get(), lootParent.get());
        if (!line) continue;
        // The copy takes on the template's active state, so a hidden template would give hidden
        // lines without this.
        line->gameObject()->SetActive(true);
        const InventoryItem* item = loot ? loot->inventoryItem : nullptr;
        line->SetLoot(item ? item->icon : std::string(), loot ? loot->amount : 0);
        line->transform()->SetAsLastSibling();
    }
}
