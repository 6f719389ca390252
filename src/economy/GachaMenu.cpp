/*
 * Plays the reveal of a finished draw as a chain of coroutines over one list of items. Show resets
 * the state, fills in the first item and starts Opening, which leads into NextItem; that locks
 * input, plays the open clip and then unlocks the continue button. NextDisplay repeats the step
 * for each later item, and after the last one, or on Skip, ShowTotal passes the whole list to
 * RewardMenu. Effects are played on clones that live for one opening, so the scene's originals
 * stay untouched.
 */
#include "economy/GachaMenu.h"

#include "core/items/InventoryItem.h"
#include "economy/RewardMenu.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "ui/screens/BlockingPanels.h"
#include "ui/screens/EventSystemController.h"

engine::NewestInstance<GachaMenu> GachaMenu::instance;

namespace {
// The back key waits while the newest draw shows.
const bool kBlockingRegistered = BlockingPanels::Set(
    BlockingPanels::Panel::GACHA, [] { return GachaMenu::instance && GachaMenu::instance->IsShowing(); });

// A blank name leaves the current sprite in place.
void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(engine::SpriteRegistry::Find(sprite));
}

// Leaves the effect stopped and empty, despite the name; the particle routines call Play after
// their delay.
void Restart(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->Clear();
}
}  // namespace

void GachaMenu::Awake() {
    instance.Claim(this);
}

void GachaMenu::OnDestroy() {
    DestroyParticles();
    instance.Release(this);
}

bool GachaMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}

void GachaMenu::DestroyParticles() {
    // The whole cloned object is destroyed, not just its particle component. Resetting the
    // reference makes a second call harmless, as happens when a new opening follows ShowTotal.
    for (engine::Ref<engine::ParticleSystem>* used : {&usedParticles1, &usedParticles2}) {
        if (*used) Destroy(used->get()->gameObject());
        used->reset();
    }
}

void GachaMenu::SetUpParticles(const std::string& start, const std::string& open) {
    // A new opening replaces the last one's copies rather than leaving them behind.
    DestroyParticles();
    // Picks the named effect, or the scene's own when the name is blank or unknown, and clones it.
    // The result is null when neither exists, which the particle routines allow for.
    auto copy = [this](const std::string& name,
                       const engine::Ref<engine::ParticleSystem>& fallback) -> engine::ParticleSystem* {
        const engine::ParticleSystem* source = fallback.get();
        if (!name.empty()) {
            auto it = particleEffects.find(name);
            if (it != particleEffects.end() && it->second)
                source = it->second.get();
            else
                engine::Log::Warning("GachaMenu: no effect \"" + name + "\"; the scene's own plays");
        }
        if (!source) return nullptr;
        // The scene effect sets the position even when a product's effect is played, so every
        // product's effect appears at the capsule. The source's own position serves only when the
        // scene has none.
        const engine::Vector3 at =
            fallback ? fallback->transform()->position() : source->transform()->position();
        engine::GameObject* clone = Instantiate(source->gameObject(), at, engine::Quaternion::identity());
        // The source may be an inactive template, and its clone would start inactive too.
        clone->SetActive(true);
        auto* particles = clone->GetComponent<engine::ParticleSystem>();
        if (particles) Restart(particles);
        return particles;
    };
    // The numbering runs against the argument order: 1 holds the open effect and 2 the start
    // effect.
    usedParticles1 = copy(open, openParticles);
    usedParticles2 = copy(start, startParticles);
}

void GachaMenu::Show(const std::vector<ItemAmountPair::Ptr>& newItems, const std::string& closeBot,
                     const std::string& closeTop, const std::string& openSprite,
                     const std::string& newStartParticles, const std::string& newOpenParticles,
                     bool isDaily) {
    // Routines of an earlier opening must end before its clones and items are replaced, or they
    // would go on to drive the new ones.
    StopAllRoutines();
    isDailyGacha = isDaily;
    SetUpParticles(newStartParticles, newOpenParticles);
    SetSprite(closedGachaBot.get(), closeBot);
    SetSprite(closedGachaTop.get(), closeTop);
    SetSprite(openGacha.get(), openSprite);
    itemsToShow = newItems;
    currentIndex = 0;
    // The first item is filled in before Opening shows the panel, so the previous draw's last item
    // doesn't flash up.
    ShowItem(0);
    StartRoutine(Opening());
    StartRoutine(StartParticles());
}

void GachaMenu::ShowItem(int index) {
    if (index < 0 || index >= static_cast<int>(itemsToShow.size())) return;
    const ItemAmountPair::Ptr& pair = itemsToShow[static_cast<std::size_t>(currentIndex)];
    const InventoryItem* item = pair ? pair->inventoryItem : nullptr;
    if (iconImage)
        iconImage->SetSprite(item && !item->icon.empty() ? engine::SpriteRegistry::Find(item->icon)
                                                         : nullptr);
    if (itemNameText) itemNameText->SetText(item ? item->name : std::string());
    if (itemCountText) {
        const int amount = pair ? pair->amount : 0;
        itemCountText->SetText(amount > 1 ? std::to_string(amount) : std::string());
    }
}

void GachaMenu::ShowNext(int index) {
    ShowItem(index);
    StartRoutine(NextItem());
    StartRoutine(OpenParticles());
}

void GachaMenu::NextDisplay() {
    // With three items the index goes 0, 1, 2; the next press makes it 3, which is no longer below
    // the size, and the reward screen follows.
    ++currentIndex;
    if (currentIndex < static_cast<int>(itemsToShow.size())) {
        ShowNext(currentIndex);
        return;
    }
    if (panel) panel->SetActive(false);
    ShowTotal();
}

void GachaMenu::Skip() {
    if (panel) panel->SetActive(false);
    ShowTotal();
}

void GachaMenu::ShowTotal() {
    // A routine left running would lock the input again over the reward screen.
    StopAllRoutines();
    DestroyParticles();
    // Initialize comes first and Show last, with the items added in between. The full list is
    // passed on even after a skip, so items not yet revealed are still listed.
    RewardMenu::Initialize();
    for (const auto& item : itemsToShow) RewardMenu::AddItem(item);
    RewardMenu::Show(isDailyGacha ? RewardMenu::RewardAdditionalOption::GACHA_STREAK
                                  : RewardMenu::RewardAdditionalOption::DEFAULT);
}

void GachaMenu::TestParticles(const std::string& start, const std::string& open) {
    StopAllRoutines();
    SetUpParticles(start, open);
    // With no items, the first continue press raises the index to 1 and goes straight to the
    // reward screen.
    itemsToShow.clear();
    currentIndex = 0;
    StartRoutine(Opening());
    StartRoutine(StartParticles());
}

void GachaMenu::TestParticlesNext() {
    StartRoutine(NextItem());
    StartRoutine(OpenParticles());
}

float GachaMenu::ClipLength(const engine::ClipPlayer* player, const std::string& clip) const {
    // A missing player or clip counts as 0 seconds, so the sequence moves on without waiting for
    // an animation that can't play.
    return player && player->GetClip(clip) ? player->GetClipLength(clip) : 0.0f;
}

engine::Routine GachaMenu::Opening() {
    // Input stays off from here through the start of NextItem, which turns it on again once the
    // item is out.
    EventSystemController::Disable();
    if (panel) panel->SetActive(true);
    if (continueButton) continueButton->SetActive(false);
    if (clawAnimation && clawAnimation->GetClip(clawInClip)) clawAnimation->Play(clawInClip);
    if (itemAnimation && itemAnimation->GetClip(itemInClip)) itemAnimation->Play(itemInClip);
    // The wait follows the item's clip; the claw's length plays no part in the timing.
    co_await engine::WaitForSeconds(ClipLength(itemAnimation.get(), itemInClip));
    StartRoutine(NextItem());
    StartRoutine(OpenParticles());
}

engine::Routine GachaMenu::NextItem() {
    EventSystemController::Disable();
    if (continueButton) continueButton->SetActive(false);
    if (itemAnimation && itemAnimation->GetClip(itemOpenClip)) itemAnimation->Play(itemOpenClip);
    // The continue button and input return only after this wait, so a press can't skip ahead while
    // the item is still opening.
    co_await engine::WaitForSeconds(ClipLength(itemAnimation.get(), itemOpenClip));
    EventSystemController::Enable();
    if (continueButton) continueButton->SetActive(true);
}

engine::Routine GachaMenu::StartParticles() {
    Restart(usedParticles2.get());
    // Runs beside Opening, so this delay counts from the start of the scene and not from the end
    // of a clip.
    co_await engine::WaitForSeconds(startParticlesDelay);
    if (usedParticles2) usedParticles2->Play();
}

engine::Routine GachaMenu::OpenParticles() {
    Restart(usedParticles1.get());
    // Started together with NextItem, so at the default 0.1 the effect begins a tenth of a second
    // into the open clip. The same clone is cleared and played again for each item.
    co_await engine::WaitForSeconds(openParticlesDelay);
    if (usedParticles1) usedParticles1->Play();
}
