/*
 * Builds the victory screen with everything in place but hidden, so that VictoryMenu can reveal it
 * step by step. The menu sits on the canvas object, which is left active, while the panel with all
 * visible parts is switched off at the end. Header, entry, star bars, rewards and buttons are each
 * handed to the menu as objects, texts or clip players. Small helpers make the repeated parts: a
 * clip player, a rating bar and a reward slot.
 */
#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "economy/RewardMenuItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/RatingBar.h"
#include "stage/VictoryMenu.h"
#include "ui/screens/BackButtonHandler.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/TextCountingEffect.h"

namespace Scenes {

namespace {

const engine::Color kGold{1.0f, 0.85f, 0.3f, 1.0f};
const engine::Color kBarColor{0.16f, 0.2f, 0.3f, 1.0f};
const engine::Color kWonColor{0.3f, 0.7f, 0.4f, 1.0f};

// A clip player for `clipId` on `rect`'s object, kept off until the reveal turns it on.
engine::ClipPlayer* AddAnimator(engine::RectTransform* rect, const char* clipId, bool enabled) {
    // There are two ways to hold a clip back. With `enabled` false the player is off and enabling
    // it starts the clip; with true the callers here clear playAutomatically, so the player is
    // ready but waits to be told to play.
    auto* player = rect->gameObject()->AddComponent<engine::ClipPlayer>();
    player->AddClip(clipId);
    player->clip = player->GetClip(clipId);
    player->SetEnabled(enabled);
    return player;
}

// One star's bar: its name, the gem look (not won) and the won look, which pops when enabled.
RatingBar* BuildBar(engine::Transform* parent, const std::string& name, const std::string& caption, float y) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 0.5f}, {0, y}, {900, 100});
    SceneUi::AddImage(rect, kBarColor, false);
    auto* bar = rect->gameObject()->AddComponent<RatingBar>();
    engine::RectTransform* gems =
        SceneUi::MakeRect(name + " Gem Display", rect, {0.5f, 0.5f}, {0, 0}, {880, 90});
    SceneUi::AddLabel(gems, caption, 44, {0.7f, 0.75f, 0.85f, 1.0f});
    bar->gemDisplay = gems->gameObject();
    // The won look has the same rect as the gem look and is made after it, so it covers it when
    // shown. That is why the caption is written twice: the first copy would be hidden underneath.
    engine::RectTransform* won =
        SceneUi::MakeRect(name + " Complete Display", rect, {0.5f, 0.5f}, {0, 0}, {880, 90});
    bar->completeDisplay = SceneUi::AddImage(won, kWonColor, false);
    SceneUi::AddLabel(SceneUi::MakeStretched(name + " Complete Label", won), caption, 44);
    won->gameObject()->SetActive(false);
    // The player goes on the bar's own object, so the clip acts on the bar as a whole, whichever
    // look is showing.
    bar->animator = AddAnimator(rect, "victory_star_won", false);
    return bar;
}

RewardItemSlot* BuildSlot(engine::Transform* parent, const std::string& name, float x) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, {0.5f, 0.5f}, {x, 0}, {200, 200});
    auto* slot = rect->gameObject()->AddComponent<RewardItemSlot>();
    slot->bgImage = SceneUi::AddImage(rect, kBarColor, false);
    slot->itemIconImage =
        SceneUi::AddImage(SceneUi::MakeRect(name + " Icon", rect, {0.5f, 0.5f}, {0, 10}, {140, 140}),
                          engine::Color::white(), false);
    slot->amountText = SceneUi::MakeLabel(name + " Amount", rect, {0.5f, 0.0f}, {0, 30}, {200, 60}, "", 44);
    AddAnimator(rect, "victory_slot_in", true)->playAutomatically = false;
    // Each slot starts hidden by itself, apart from its panel, so a stage that gives only one of
    // the rewards can leave the other slot off.
    rect->gameObject()->SetActive(false);
    return slot;
}

}  // namespace

void BuildVictoryScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Victory Screen", 20);
    auto* menu = canvas->gameObject()->AddComponent<VictoryMenu>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Victory Panel", canvas->transform());
    SceneUi::AddImage(panel, {0.05f, 0.08f, 0.12f, 0.92f}, true);
    menu->panel = panel->gameObject();
    // The player sits on the panel, which is inactive at first, so the panel has to be switched on
    // before the clip can play.
    menu->myAnimation = AddAnimator(panel, "victory_panel_in", true);
    menu->myAnimation->playAutomatically = false;
    SceneUi::MakeLabel("Victory Title", panel, {0.5f, 0.93f}, {0, 0}, {1000, 140}, "VICTORY", 100, kGold);

    engine::RectTransform* header =
        SceneUi::MakeRect("Victory Header", panel, {0.5f, 0.84f}, {0, 0}, {1000, 220});
    // Header, entry and rewards reuse the panel's clip, each with a player of its own that starts
    // disabled, so the blocks can come in one after another.
    menu->stageHeaderAnimator = AddAnimator(header, "victory_panel_in", false);
    menu->stageNumText =
        SceneUi::MakeLabel("Stage Num Text", header, {0.5f, 0.5f}, {0, 60}, {1000, 90}, "", 64);
    menu->difficultyText =
        SceneUi::MakeLabel("Difficulty Text", header, {0.5f, 0.5f}, {0, -15}, {1000, 70}, "", 48);
    menu->clearTimeText =
        SceneUi::MakeLabel("Clear Time Text", header, {0.5f, 0.5f}, {0, -85}, {1000, 70}, "", 44);

    engine::RectTransform* entry =
        SceneUi::MakeRect("Victory Entry", panel, {0.5f, 0.58f}, {0, 0}, {1000, 560});
    menu->stageEntryAnimator = AddAnimator(entry, "victory_panel_in", false);
    menu->portraitImage =
        SceneUi::AddImage(SceneUi::MakeRect("Portrait Image", entry, {0.5f, 0.5f}, {0, 120}, {300, 320}),
                          {0.4f, 0.4f, 0.45f, 1}, false);
    // The stars are added from left to right at x = -170, 0 and 170, which leaves gaps of 40
    // between stars 130 wide. Their index in the list is their place on screen, so keep this order
    // if the menu lights them by number.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* star =
            SceneUi::MakeRect("Star " + std::to_string(i + 1), entry, {0.5f, 0.5f},
                              {-170.0f + 170.0f * static_cast<float>(i), -170}, {130, 130});
        SceneUi::AddImage(star, kGold, false);
        star->gameObject()->SetActive(false);
        menu->stars.push_back(star->gameObject());
    }

    engine::RectTransform* bars = SceneUi::MakeRect("Rating Bars", panel, {0.5f, 0.37f}, {0, 0}, {1000, 340});
    // The bars are 100 high and 110 apart, so they leave gaps of 10 and take 320 of the 340
    // available. A fourth bar would need a taller area.
    menu->clearStageRate = BuildBar(bars, "Clear Stage Bar", "STAGE CLEARED", 110);
    menu->under3MinsRate = BuildBar(bars, "Under 3 Mins Bar", "UNDER 3 MINUTES", 0);
    menu->noReviveRate = BuildBar(bars, "No Revive Bar", "NO REVIVE", -110);
    menu->hardMode_starSprite = "victory_star_hard";
    menu->hardMode_ratingBarSprite = "victory_bar_hard";

    engine::RectTransform* rewards =
        SceneUi::MakeRect("Victory Rewards", panel, {0.5f, 0.2f}, {0, 0}, {1000, 300});
    menu->stageRewardsAnimator = AddAnimator(rewards, "victory_panel_in", false);
    engine::RectTransform* items =
        SceneUi::MakeRect("Reward Item Panel", rewards, {0.5f, 0.5f}, {200, 0}, {500, 240});
    // The item slot comes first and the gem slot second, and code that fills them by index depends
    // on this order. At 200 wide and 240 apart they leave a gap of 40 and stay inside the 500 of
    // their panel.
    menu->rewardItemSlots = {BuildSlot(items, "Reward Item Slot", -120),
                             BuildSlot(items, "Reward Gem Slot", 120)};
    menu->rewardItemPanel = items->gameObject();
    // The panel is hidden as well as its slots, so a reward shows only once both its slot and this
    // panel are on.
    items->gameObject()->SetActive(false);
    engine::RectTransform* gold =
        SceneUi::MakeRect("Reward Gold Panel", rewards, {0.5f, 0.5f}, {-260, 0}, {420, 240});
    menu->rewardGoldPanel = gold->gameObject();
    engine::RectTransform* coins = SceneUi::MakeStretched("Coins Container", gold);
    // The currency by the game's own term, as the hub's counter names it.
    SceneUi::MakeLabel("Coins Label", coins, {0.5f, 0.5f}, {0, 60}, {420, 70}, "", 44, kGold)
        ->gameObject()
        ->AddComponent<LocalizedText>()
        ->term = "COINS";
    // The text starts empty and the counting effect sits on the same object, so the amount can run
    // up in this label after a delay of half a second.
    menu->coinsText =
        SceneUi::MakeLabel("Coins Text", coins, {0.5f, 0.5f}, {0, -30}, {420, 110}, "", 80, kGold);
    auto* counting = menu->coinsText->gameObject()->AddComponent<TextCountingEffect>();
    counting->startDelay = 0.5f;
    menu->countingEffect = counting;
    menu->coinsContainer = coins->gameObject();
    // The coins are hidden at two levels: the gold panel can appear first and its content later,
    // but the content never shows while the panel is off.
    coins->gameObject()->SetActive(false);
    gold->gameObject()->SetActive(false);

    // The listeners run long after this function has returned, so they capture this reference by
    // value rather than any local by reference. They test it first, and a tap with an empty
    // reference does nothing.
    engine::Ref<VictoryMenu> victory = menu;
    engine::Button* confirm =
        AddButton(panel, "Continue Button", {0.27f, 0.07f}, {0, 0}, {440, 150}, "CONTINUE", false);
    confirm->onClick.AddListener([victory] {
        if (victory) victory->BackToOverworld();
    });
    // The back key presses Continue once it shows (the reveal holds input until then).
    confirm->gameObject()->AddComponent<BackButtonHandler>();
    menu->confirmButton = confirm->gameObject();
    // Hidden until the menu shows it, which also keeps the back key from leaving before the reveal
    // is done.
    confirm->gameObject()->SetActive(false);
    // The button gets no caption of its own, because the coin preview and the multiplier are laid
    // over it as two separate texts. Its anchor mirrors that of Continue: 0.27 and 0.73 are both
    // 0.23 from the middle.
    engine::Button* ads =
        AddButton(panel, "Double Gold Button", {0.73f, 0.07f}, {0, 0}, {440, 150}, "", false);
    ads->onClick.AddListener([victory] {
        if (victory) victory->PlayRewardedAds();
    });
    // The cast is unchecked and relies on the button having been built on a RectTransform.
    auto* adsRect = static_cast<engine::RectTransform*>(ads->transform());
    menu->adsPreviewCoinText =
        SceneUi::MakeLabel("Ads Preview Coin Text", adsRect, {0.5f, 0.5f}, {-50, 0}, {300, 120}, "", 60);
    menu->multiplierText =
        SceneUi::MakeLabel("Multiplier Text", adsRect, {0.5f, 0.5f}, {140, 0}, {140, 120}, "", 52, kGold);
    menu->adsButton = ads->gameObject();
    ads->gameObject()->SetActive(false);
    // Done last, once all parts are wired. The menu is outside the panel and can therefore switch
    // it on again.
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
