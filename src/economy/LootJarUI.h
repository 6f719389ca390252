#pragma once
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// A jar the player taps until it breaks: "hit" on each tap, "break" on the last; its break
// animation ends in OnBreak.
class BreakableLootJarDisplay : public engine::Component {
public:
    int maxDurability = 10;
    int durability = 0;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnHit();
    // The break animation's end: the jar goes and the loot shows.
    void OnBreak();

    KLONDERS_METHODS(BreakableLootJarDisplay, engine::Component,
                     {"OnBreak", &BreakableLootJarDisplay::OnBreak})
};

// One loot of the broken jar: an icon and "x{count}" (blank below 2).
class LootUi : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

    void SetLoot(const std::string& iconSprite, int count);
};

// The jar-breaking presentation: the jar, then what it held.
class LootJarUI : public engine::Component {
public:
    static engine::NewestInstance<LootJarUI> instance;

    engine::Ref<engine::GameObject> jarBreakPanel;
    engine::Ref<engine::GameObject> lootPanel;
    engine::Ref<engine::Transform> jarParent;
    engine::Ref<engine::Transform> lootParent;
    engine::Ref<LootUi> lootUiPrefab;
    engine::Ref<BreakableLootJarDisplay> currentJar;
    std::vector<ItemAmountPair::Ptr> currentLoots;

    void Awake() override;
    void OnDestroy() override;

    void ShowUI(const BreakableLootJarDisplay* jarTemplate, std::vector<ItemAmountPair::Ptr> loots);
    // The jar's button: a hit while it holds out.
    void HitJar();
    void DisplayRewards();

    KLONDERS_METHODS(LootJarUI, engine::Component, {"HitJar", &LootJarUI::HitJar})
};
