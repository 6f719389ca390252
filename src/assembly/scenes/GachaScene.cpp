// The draw opening scene of the hub: a shade over the shop, the claw, the capsule (bottom, top and
// open halves) with the item coming out of it, its name and amount, continue and skip. Its own
// canvas lies over the hub's screens and under the reward screen and the toasts.
#include <functional>
#include <string>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "economy/GachaMenu.h"
#include "economy/PremiumItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::RectTransform;

const Color kShade{0.02f, 0.02f, 0.06f, 0.92f};
const Color kClawColor{0.6f, 0.62f, 0.7f, 1};
constexpr int kSortingOrder = 95;

engine::ClipPlayer* AddClips(engine::GameObject* object, std::initializer_list<const char*> clips) {
    auto* player = object->AddComponent<engine::ClipPlayer>();
    player->playAutomatically = false;
    for (const char* clip : clips) player->AddClip(clip);
    return player;
}

// A placeholder effect: a burst of dots of `color`, stopped until the opening plays a copy.
engine::ParticleSystem* MakeEffect(const std::string& name, Color color, int burst) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.5f;
    particles->startLifetime = 0.8f;
    particles->rateOverTime = 0;
    particles->bursts.push_back({0.0f, burst});
    particles->startColor = color;
    object->SetActive(false);
    return particles;
}

// The same name always gets the same colour.
Color EffectColor(const std::string& name) {
    const std::size_t h = std::hash<std::string>{}(name);
    return {0.5f + static_cast<float>(h % 50) / 100.0f, 0.5f + static_cast<float>((h / 50) % 50) / 100.0f,
            0.5f + static_cast<float>((h / 2500) % 50) / 100.0f, 1};
}

}  // namespace

void BuildGachaOpening() {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Gacha Opening", kSortingOrder);
    SceneUi::FitReference(canvas);
    auto* menu = canvas->gameObject()->AddComponent<GachaMenu>();
    RectTransform* panel = SceneUi::MakeStretched("Gacha Panel", canvas->transform());
    SceneUi::AddImage(panel, kShade, true);
    menu->panel = panel->gameObject();

    RectTransform* claw = SceneUi::MakeRect("Gacha Claw", panel, {0.5f, 0.5f}, {0, 640}, {220, 260});
    SceneUi::AddImage(claw, kClawColor, false);
    SceneUi::AddLabel(claw, "CLAW", 40, {0.15f, 0.15f, 0.2f, 1});
    menu->clawAnimation = AddClips(claw->gameObject(), {"gacha_claw_in"});

    // The capsule and the item: the item clips play on their common parent.
    RectTransform* capsule = SceneUi::MakeRect("Gacha Capsule", panel, {0.5f, 0.5f}, {0, 150}, {520, 620});
    menu->itemAnimation = AddClips(capsule->gameObject(), {"gacha_item_in", "gacha_item_open"});
    menu->closedGachaTop = SceneUi::AddImage(
        SceneUi::MakeRect("Capsule Top", capsule, {0.5f, 0.5f}, {0, 120}, {360, 180}), Color::white(), false);
    menu->closedGachaBot =
        SceneUi::AddImage(SceneUi::MakeRect("Capsule Bottom", capsule, {0.5f, 0.5f}, {0, -60}, {360, 180}),
                          Color::white(), false);
    menu->openGacha =
        SceneUi::AddImage(SceneUi::MakeRect("Capsule Open", capsule, {0.5f, 0.5f}, {0, -180}, {420, 160}),
                          Color::white(), false);
    menu->openGacha->gameObject()->SetActive(false);
    RectTransform* item = SceneUi::MakeRect("Gacha Item", capsule, {0.5f, 0.5f}, {0, 40}, {300, 300});
    menu->iconImage = SceneUi::AddImage(item, Color::white(), false);

    menu->itemNameText =
        SceneUi::MakeLabel("Gacha Item Name", panel, {0.5f, 0.5f}, {0, -280}, {900, 90}, "", 56);
    menu->itemCountText = SceneUi::MakeLabel("Gacha Item Count", panel, {0.5f, 0.5f}, {0, -380}, {400, 90},
                                             "", 64, {1, 0.85f, 0.3f, 1});

    engine::Button* next =
        AddButton(panel, "Gacha Continue Button", {0.5f, 0.5f}, {0, -560}, {420, 140}, "CONTINUE", false);
    next->onClick.AddPersistentCall(menu, "NextDisplay");
    menu->continueButton = next->gameObject();
    engine::Button* skip =
        AddButton(panel, "Gacha Skip Button", {1, 1}, {-150, -170}, {240, 110}, "SKIP", false);
    skip->onClick.AddPersistentCall(menu, "Skip");

    // The scene's own effects, and one placeholder for each effect a draw product names.
    menu->startParticles = MakeEffect("Gacha Start Particles", {1, 1, 1, 1}, 30);
    menu->openParticles = MakeEffect("Gacha Open Particles", {1, 0.85f, 0.3f, 1}, 40);
    for (const auto& product : SceneData::Main().premiumShop.products) {
        const auto* gacha = dynamic_cast<const GachaPremiumItem*>(product.get());
        if (!gacha) continue;
        for (const std::string& name : {gacha->particlesStart, gacha->particlesOpen})
            if (!name.empty() && !menu->particleEffects.count(name))
                menu->particleEffects[name] = MakeEffect("Gacha Effect " + name, EffectColor(name), 40);
    }
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
