// Pets: the summed stats combat reads, levelling to 30, loading (owned pets at level 1, slots
// that name no pet, the followed slot), equipping a pet only once, and the stage follower.
#include <gtest/gtest.h>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "progression/CatSystem.h"
#include "progression/CatsMenu.h"
#include "progression/Fish.h"
#include "progression/PetController.h"
#include "progression/PetMenu.h"
#include "services/Analytics.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/PanelsManager.h"

namespace {

using Cats::Cat;
using Cats::CatRecord;
using Stat = Cats::ComputationStat;

// Sets just the two ends of the curve. The first value is what a pet has at level 1, so Line(50,
// 600) gives 50 there, and the other fields keep their defaults.
StatsGrowthCurve Line(int first, int last) {
    StatsGrowthCurve c;
    c.firstLevelValue = first;
    c.lastLevelValue = last;
    return c;
}

// Shared setup: three foods, three pet records, an inventory, a toast and a log of pet reports.
// SetUp does not create the pet system; a test adjusts records, initialEquip or the saved data
// first and then calls Start, so that loading sees those changes.
class PetTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        // Food i gets id 30 + i and petId i, matching the fishType of 30 + id that Record writes,
        // so foods[i] is what pet i costs.
        for (int i = 0; i < 3; ++i) {
            auto fish = std::make_unique<Cats::Fish>();
            fish->id = 30 + i;
            fish->name = "Food " + std::to_string(i);
            fish->currencyType = InventoryItem::CurrencyType::PET;
            fish->petId = i;
            // The raw pointer must be taken before the move on the next line, which leaves fish
            // null. The catalogue owns the object from then on.
            foods.push_back(fish.get());
            catalogue.owned.push_back(std::move(fish));
        }
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        // Asked for after the loop, so the list includes the three foods.
        inventory->itemsList = catalogue.List();
        auto* toast = engine::GameObject::Create("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;
        Record(0, {{Stat::HP_UP, Line(50, 600)}});
        Record(1, {{Stat::HP_UP, Line(30, 300)}, {Stat::NORMAL_DMG_UP, Line(10, 40)}});
        Record(2, {{Stat::NORMAL_CRIT_RATE, Line(5, 25)}});
        // Keeps just the names that begin with "pet_", as rfind with position 0 matches at the
        // start or not at all. Tests can then compare the whole vector without other events
        // getting in.
        Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>&) {
            if (name.rfind("pet_", 0) == 0) reports.push_back(name);
        });
    }
    void TearDown() override {
        // The sink captured this, so it is replaced before the fixture goes away; a later report
        // would otherwise write to a destroyed vector.
        Analytics::SetSink({});
        FoundFixture::TearDown();
    }
    // Call it before Start, because Start hands out the addresses of the elements and a later
    // push_back may move them. Ids are added in order from 0, which lets tests use records[id].
    void Record(int id, std::vector<Cats::CatStatsGrowth> stats) {
        CatRecord r;
        r.id = id;
        r.petName = "PET_" + std::to_string(id);
        r.stats = std::move(stats);
        r.fishType = 30 + id;
        // Prices at level 1 are 100 coins and 5 food, the amounts the unlock test sees leave the
        // inventory.
        r.levelUpCostCurve = Line(100, 3000);
        r.fishAmountRequiredCurve = Line(5, 60);
        records.push_back(r);
    }
    CatSystem* Start() {
        auto* pets = engine::GameObject::Create("Cat System")->AddComponent<CatSystem>();
        // The reference matters: &r must point into the fixture's vector, which outlives this
        // function, and not at a loop copy.
        for (const CatRecord& r : records) pets->records.push_back(&r);
        pets->initialEquip = initialEquip;
        // Runs a frame once the records and the initial slots are in place; callers use pets->cats
        // as soon as this returns.
        Step();
        return pets;
    }
    // Brings the held amount to exactly count by adding the difference, which is negative when
    // lowering it: going from 1000 to 0 adds -1000.
    void Hold(InventoryItem* item, int count) {
        inventory->AddItem(item, count - inventory->GetItemCount(item), false, false);
    }

    FoundCatalogue catalogue;
    // Borrowed pointers; the catalogue holds the foods.
    std::vector<Cats::Fish*> foods;
    std::vector<CatRecord> records;
    std::vector<int> initialEquip;
    Inventory* inventory = nullptr;
    engine::Text* toastText = nullptr;
    std::vector<std::string> reports;
};

TEST_F(PetTest, TheSumsFollowEquipsUnequipsAndLevelsAtOnce) {
    CatSystem* pets = Start();
    // Walks the stats by number up to ATTACK_SPEED. PetBonuses is read statically, so a total
    // carried over from another test would show up here.
    for (int s = 0; s <= static_cast<int>(Stat::ATTACK_SPEED); ++s)
        EXPECT_EQ(PetBonuses::Total(static_cast<Stat>(s)), 0.0f) << "nothing equipped";
    // Ownership is written straight into the pets, which skips the unlock price and its report.
    // The comma makes both assignments the body of the loop.
    for (auto& cat : pets->cats) cat->unlocked = true, cat->level = 1;
    ASSERT_TRUE(pets->EquipCat(pets->GetCat(0)));
    ASSERT_TRUE(pets->EquipCat(pets->GetCat(1)));
    // Both pets are at level 1, so HP_UP is 50 from pet 0 plus 30 from pet 1.
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP), 80.0f);
    EXPECT_EQ(PetBonuses::Total(Stat::NORMAL_DMG_UP), 10.0f) << "what combat reads";
    EXPECT_FALSE(pets->EquipCat(pets->GetCat(0))) << "already in a slot: it would count twice";
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP), 80.0f);

    ASSERT_TRUE(pets->UnequipCat(pets->GetCat(0)));
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP), 30.0f);
    EXPECT_EQ(DataManager::GetPetEquipSlotInfo(0).petIndex, -1) << "saved";

    Hold(catalogue.coins, 10000);
    Hold(foods[1], 100);
    ASSERT_TRUE(pets->LevelUp(pets->GetCat(1), false));
    // With pet 0 out of its slot, pet 1 is the sole source of HP_UP, so the sum must equal its
    // first curve read at level 2. No re-equip is needed for the new level to count.
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP),
              static_cast<float>(records[1].stats[0].curve.GetLevelValue(2)));
    EXPECT_EQ(DataManager::LoadCatData(1).level, 2);
    // Comparing the full list also proves that the equips, the refused equip and the unequip
    // reported nothing.
    EXPECT_EQ(reports, std::vector<std::string>{"pet_level_up"});
}

TEST_F(PetTest, LevelTwentyNineRisesToThirtyThenTheLevelUpIsRefusedWithoutAToast) {
    CatSystem* pets = Start();
    Cat* cat = pets->GetCat(2);
    cat->unlocked = true;
    cat->level = 29;
    Hold(catalogue.coins, 100000);
    Hold(foods[2], 1000);
    const int coins = inventory->coinsX;
    // Read while the pet is still at 29, since the same call after the level-up would be asked
    // about level 30.
    const int gold = cat->GetLevelUpGoldRequired();
    ASSERT_TRUE(pets->LevelUp(cat, false));
    EXPECT_EQ(cat->level, 30);
    EXPECT_EQ(inventory->coinsX, coins - gold) << "priced at level 30";
    // Emptied so that a toast from the refusals below would be noticed. Coins and food are still
    // plentiful, which leaves the level as the reason for refusing.
    toastText->SetText("");
    EXPECT_FALSE(cat->CanLevelUp(true));
    EXPECT_FALSE(pets->LevelUp(cat, false));
    EXPECT_EQ(cat->level, 30);
    EXPECT_EQ(toastText->text(), "") << "no toast at the top level";

    // Short of tokens or of coins: refused with the shortage's toast.
    cat->level = 5;
    // Coins are still plentiful here, so food is the one thing missing. It is refilled before the
    // coins are taken away, which keeps each toast tied to a single shortage.
    Hold(foods[2], 0);
    EXPECT_FALSE(cat->CanLevelUp(true));
    EXPECT_EQ(toastText->text(), "Not enough pet caps");
    Hold(foods[2], 1000);
    Hold(catalogue.coins, 0);
    EXPECT_FALSE(cat->CanLevelUp(true));
    EXPECT_EQ(toastText->text(), "Not enough gold");
}

TEST_F(PetTest, LoadingOwnsInitialPetsAtLevelOneAndReadsBadSlotsAsEmpty) {
    records[0].initiallyUnlocked = true;
    // Slot 0 has no saved entry at this point, so pet 0 can reach it through this list alone.
    initialEquip = {0};
    DataManager::SavePetEquipSlotInfo({7, true}, 1);  // no pet 7
    DataManager::SaveSelectedPet(5);                  // no slot 5
    CatSystem* pets = Start();
    EXPECT_TRUE(pets->GetCat(0)->unlocked);
    EXPECT_EQ(pets->GetCat(0)->level, 1) << "owned but never saved";
    EXPECT_EQ(pets->GetCat(0)->GetStat(Stat::HP_UP).value, 50.0f);
    EXPECT_FALSE(pets->GetCat(1)->unlocked);
    EXPECT_EQ(pets->GetEquipedIndexes(), (std::array<int, 3>{0, -1, -1})) << "the design's slot 0; 7 is none";
    EXPECT_FALSE(pets->equipedSlots[2].slotUnlocked) << "the third slot is bought";
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP), 50.0f);
    // Drops whatever loading logged, so the count below covers just the two calls. Each returns 0
    // for the slot that does not exist, but the warning is written once.
    engine::Log::ClearEntries();
    EXPECT_EQ(pets->GetSelectedPetStar(), 0);
    EXPECT_EQ(pets->GetSelectedPetStar(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1) << "one line, not one a call";

    // Two slots stored with one pet: it counts once.
    engine::Object::DestroyImmediate(pets->gameObject());
    // Slot 1 now names pet 0 as well, which slot 0 already holds. Loading must leave slot 1 at -1;
    // counting both would give 100 HP_UP instead of 50.
    DataManager::SavePetEquipSlotInfo({0, true}, 1);
    pets = Start();
    EXPECT_EQ(pets->GetEquipedIndexes(), (std::array<int, 3>{0, -1, -1}));
    EXPECT_EQ(pets->GetStatsTotal(Stat::HP_UP), 50.0f);
}

TEST_F(PetTest, AnUnlockSpendsItsPriceAndReportsOnce) {
    CatSystem* pets = Start();
    Cat* cat = pets->GetCat(1);
    EXPECT_FALSE(pets->UnlockCat(cat)) << "nothing held";
    // The price is the first value of each curve: 500 - 100 leaves 400 coins and 20 - 5 leaves 15
    // food.
    Hold(catalogue.coins, 500);
    Hold(foods[1], 20);
    ASSERT_TRUE(pets->UnlockCat(cat));
    EXPECT_EQ(cat->level, 1);
    EXPECT_EQ(inventory->coinsX, 400);
    EXPECT_EQ(inventory->GetItemCount(foods[1]), 15);
    EXPECT_EQ(DataManager::LoadCatData(1), (PetData{1, 1, 1}));
    EXPECT_FALSE(pets->UnlockCat(cat)) << "owned";
    // The refusals before and after the purchase add no entry, so a single name remains.
    EXPECT_EQ(reports, std::vector<std::string>{"pet_unlock"});
}

TEST_F(PetTest, TheFollowerWaitsThenWalksFacingItsTargetAndStopsWithinReach) {
    auto* front = engine::GameObject::Create("Klonder");
    auto* pet = engine::GameObject::Create("Pet")->AddComponent<PetController>();
    pet->SetFront(front->transform(), 0.5f);
    EXPECT_FLOAT_EQ(pet->transform()->position().x, -0.5f) << "placed to the front's left";
    // The gap is 0.5, inside the 0.6 reach, so the pet has no reason to move.
    Step(1, 0.05f);
    EXPECT_EQ(pet->currentFollowState, PetController::FollowState::Idle) << "within reach";

    // The player 2 units to the right of the idle pet.
    front->transform()->SetPosition({pet->transform()->position().x + 2.0f, 0, 0});
    const float start = pet->transform()->position().x;
    Step(1, 0.05f);
    EXPECT_EQ(pet->currentFollowState, PetController::FollowState::WillFollow);
    // Together with the step above this makes six frames of 0.05 s, still short of the 0.35 s
    // wait.
    Step(5, 0.05f);  // 0.30 s
    EXPECT_FLOAT_EQ(pet->transform()->position().x, start) << "not before 0.35 s";
    // Goes past 0.35 s to 0.40 s, so the result does not hang on how the float sum rounds at the
    // limit itself.
    Step(2, 0.05f);  // 0.40 s
    EXPECT_EQ(pet->currentFollowState, PetController::FollowState::IsFollowing);
    EXPECT_EQ(pet->transform()->localScale().x, 1.0f) << "faces right";
    // Closing the gap from 2 to 0.6 at 1 unit a second takes about 1.4 s, or 28 frames. The cap of
    // 80 ends the loop if the pet never arrives, and the check after it then fails.
    for (int i = 0; i < 80 && pet->currentFollowState != PetController::FollowState::Idle; ++i)
        Step(1, 0.05f);
    EXPECT_EQ(pet->currentFollowState, PetController::FollowState::Idle);
    const float gap = front->transform()->position().x - pet->transform()->position().x;
    EXPECT_LE(gap, 0.6f + 1e-4f);
    // A frame covers 0.05 units, so the first gap at or below 0.6 is still above 0.55. A value of
    // 0.5 or less would mean that the pet walked on after coming within reach.
    EXPECT_GT(gap, 0.5f) << "at 1 unit a second it stops on the first frame within 0.6";
}

TEST_F(PetTest, TheLaunchReportsEachEquippedPet) {
    // The empty name stands for a slot without a pet and is skipped, so three entries give two
    // reports.
    Analytics::PetUse({"PET_0", "", "PET_2"});
    EXPECT_EQ(reports, (std::vector<std::string>{"pet_use", "pet_use"}));
}

TEST_F(PetTest, TheScreenPagesThePetsThreeAtATimeAndShowsWhatEachCanDo) {
    // Makes seven pets in all. They are added before Start because it stores pointers into
    // records.
    for (int id = 3; id < 7; ++id) Record(id, {{Stat::HP_UP, Line(10, 100)}});
    CatSystem* pets = Start();
    EXPECT_EQ(PetMenu::PageCount(7), 3);
    auto* page = engine::GameObject::Create("Page")->AddComponent<PetScrollPage>();
    for (int j = 0; j < 3; ++j)
        page->menuItems.push_back(engine::GameObject::Create("Tile")->AddComponent<PetMenuItem>());
    // Pages count from 0, so page 2 starts at pet 2 * 3 = 6 and has nothing for its other two
    // tiles.
    page->Show(2);
    EXPECT_TRUE(page->menuItems[0]->gameObject()->activeSelf());
    EXPECT_EQ(page->menuItems[0]->catData, pets->GetCat(6));
    EXPECT_FALSE(page->menuItems[1]->gameObject()->activeSelf()) << "the last page holds one pet";
    // The same page object is reused, so the tiles hidden a moment ago must be filled again: tile
    // 2 shows pet 3 + 2 = 5.
    page->Show(1);
    EXPECT_EQ(page->menuItems[2]->catData, pets->GetCat(5)) << "the page left of the last: pets 3 to 5";

    auto* profile = engine::GameObject::Create("Profile")->AddComponent<PetProfile>();
    // Iterates over the addresses of the four fields, so each assignment fills the profile's own
    // member.
    for (auto* button :
         {&profile->levelUpButton, &profile->equipButton, &profile->unequipButton, &profile->unlockButton})
        *button = engine::GameObject::Create("Button");
    for (auto& cat : pets->cats) cat->unlocked = true, cat->level = 1;
    pets->GetCat(0)->level = Cat::MAX_LEVEL;
    profile->DisplayPet(pets->GetCat(0));
    EXPECT_FALSE(profile->levelUpButton->activeSelf()) << "level 30";
    EXPECT_EQ(PetProfile::TokenProgress(12, 20), (std::pair<std::string, float>{"12 / 20", 0.6f}));

    // Equips pets from 1 upward until no open slot is empty. Pet 6 is never reached, so it is
    // still unequipped when the profile tries to add it; the limit on k keeps the loop finite.
    for (int k = 1; k < 6 && pets->GetEmptyEquipedCatIndex() >= 0; ++k) pets->EquipCat(pets->GetCat(k));
    ASSERT_LT(pets->GetEmptyEquipedCatIndex(), 0) << "every open slot taken";
    const auto before = pets->GetEquipedIndexes();
    profile->DisplayPet(pets->GetCat(6));
    // Acts on the pet last given to DisplayPet. With the slots full it shows the toast and
    // replaces none of the equipped pets.
    profile->Equip();
    EXPECT_EQ(toastText->text(), LocalizationTermConstants::GetLocalized("PET SLOTS FULL"));
    EXPECT_EQ(pets->GetEquipedIndexes(), before);

    auto* preview = engine::GameObject::Create("Preview")->AddComponent<PetPreviewMenu>();
    preview->statTexts[2] = engine::GameObject::Create("Stats")->AddComponent<engine::Text>();
    preview->unlockButtons[2] = engine::GameObject::Create("Unlock");
    // With no pet to show, the last argument picks the text: false gives the locked label and the
    // unlock button, true gives the hint to equip a pet and hides the button.
    preview->SetPreview(2, nullptr, false);
    EXPECT_EQ(preview->statTexts[2]->text(), LocalizationTermConstants::GetLocalized("LOCKED"));
    EXPECT_TRUE(preview->unlockButtons[2]->activeSelf());
    preview->SetPreview(2, nullptr, true);
    EXPECT_EQ(preview->statTexts[2]->text(), LocalizationTermConstants::GetLocalized("EQUIP_PET_FIRST"));
    EXPECT_FALSE(preview->unlockButtons[2]->activeSelf());
}

// A compact panel widget with the parts its tests read.
CatsUI::CatSlot* MakeCatSlot(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Cat Slot");
    auto* rect = go->AddComponent<engine::RectTransform>();
    // The width of 240 feeds the list width that the panel test works out.
    rect->SetSizeDelta({240, 200});
    if (parent) go->transform()->SetParent(parent, false);
    auto* slot = go->AddComponent<CatsUI::CatSlot>();
    // Hangs each part under the widget's own object, so a copy of the widget can come with its own
    // parts. The panel test checks that a list widget does not share the template's level text.
    auto child = [go](const char* name) {
        auto* c = engine::GameObject::Create(name);
        c->transform()->SetParent(go->transform(), false);
        return c;
    };
    slot->catLevelText = child("Level")->AddComponent<engine::Text>();
    slot->catLevelObject = slot->catLevelText->gameObject();
    slot->lockNotification = child("Lock");
    slot->notification = child("Notif");
    slot->tint = child("Tint");
    slot->equipedNotification = child("Equipped");
    return slot;
}

TEST_F(PetTest, TheCompactPanelListsEveryPetAndActsThroughThePetModel) {
    initialEquip = {0};
    records[0].initiallyUnlocked = true;
    CatSystem* pets = Start();
    auto* menu = engine::GameObject::Create("Cats Menu")->AddComponent<CatsUI::CatsMenu>();
    menu->panel = engine::GameObject::Create("Cats Panel");
    for (auto& slot : menu->equipedCatSlots) slot = MakeCatSlot(nullptr);
    menu->catSlotTemplate = MakeCatSlot(nullptr);
    menu->catSlotTemplate->gameObject()->SetActive(false);
    menu->listParent = engine::GameObject::Create("List")->AddComponent<engine::RectTransform>();
    auto* options = engine::GameObject::Create("Options")->AddComponent<CatsUI::CatOptionsPanel>();
    auto button = [] { return engine::GameObject::Create("Button")->AddComponent<engine::Button>(); };
    options->equipButton = button();
    options->unequipButton = button();
    options->unlockButton = button();
    options->levelUpButton = button();
    options->coinsRequiredText = engine::GameObject::Create("Coins")->AddComponent<engine::Text>();
    options->fishAmountText = engine::GameObject::Create("Food")->AddComponent<engine::Text>();
    options->totalStatsText = engine::GameObject::Create("Totals")->AddComponent<engine::Text>();
    menu->optionsPanel = options;
    // The slots, the template, the list parent and the options panel are all wired before these
    // frames, during which the menu builds its list and closes.
    Step(2);

    // Built: one widget a pet in two rows (three pets make two columns), then closed.
    ASSERT_EQ(menu->listCatSlots.size(), 3u);
    // Both sums come to 510: two columns of 240, each with a gap of 10, plus a further 10. Three
    // pets need as many columns as four, since there are two rows.
    EXPECT_FLOAT_EQ(menu->listParent->sizeDelta().x, (240 + 10) * 1 + 10 + 240 + 10);
    EXPECT_FLOAT_EQ(CatsUI::CatsMenu::ListWidth(240, 4), (240 + 10) * 2 + 10);
    EXPECT_FALSE(menu->panel->activeSelf()) << "closed once built";
    EXPECT_TRUE(menu->equipedCatSlots[0]->gameObject()->activeSelf());
    EXPECT_EQ(menu->equipedCatSlots[0]->catData, pets->GetCat(0));
    EXPECT_FALSE(menu->equipedCatSlots[1]->gameObject()->activeSelf()) << "an empty slot shows no widget";
    CatsUI::CatSlot* mackerel = menu->GetListCatSlot(pets->GetCat(1));
    ASSERT_NE(mackerel, nullptr);
    EXPECT_NE(mackerel->catLevelText.get(), menu->catSlotTemplate->catLevelText.get()) << "its own parts";
    EXPECT_TRUE(mackerel->tint->activeSelf());
    EXPECT_TRUE(mackerel->lockNotification->activeSelf()) << "cannot be unlocked yet";
    EXPECT_FALSE(mackerel->catLevelObject->activeSelf());

    CatsUI::CatsMenu::ShowMenu();
    EXPECT_TRUE(PanelsManager::IsShown(PanelsManager::Menu::CATS));
    PanelsManager::ShowTeamSelectScreen();
    EXPECT_FALSE(menu->panel->activeSelf()) << "the klonder picker closes it";

    // A locked pet offers only its unlock, clickable once it is affordable.
    menu->DisplayCatInfo(mackerel);
    EXPECT_TRUE(options->unlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(options->unlockButton->interactable());
    EXPECT_FALSE(options->equipButton->gameObject()->activeSelf());
    EXPECT_EQ(options->fishAmountText->text(), "Food 1\n0 of 5");
    Hold(catalogue.coins, 1000);
    Hold(foods[1], 5);
    // The holdings changed without going through the panel, so the widget is refreshed by hand
    // before its marks are read. The options are displayed again below for the same reason.
    mackerel->Initialize();
    EXPECT_TRUE(mackerel->notification->activeSelf()) << "can be unlocked now";
    menu->DisplayCatInfo(mackerel);
    EXPECT_TRUE(options->unlockButton->interactable());
    // Spends all 5 food held, which is why the level-up button ends up disabled. The list widget
    // shows the new level with no further refresh from the test.
    options->Unlock();
    EXPECT_TRUE(pets->GetCat(1)->unlocked);
    EXPECT_EQ(mackerel->catLevelText->text(), "LV 1");
    EXPECT_FALSE(mackerel->tint->activeSelf());
    EXPECT_FALSE(options->unlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(options->levelUpButton->interactable()) << "its food went on the unlock";

    // Equip goes to the first open slot and shows there; unequip empties it again.
    options->Equip();
    EXPECT_EQ(pets->GetEquipedIndexes()[1], 1);
    EXPECT_EQ(menu->equipedCatSlots[1]->catData, pets->GetCat(1));
    EXPECT_TRUE(mackerel->equipedNotification->activeSelf());
    EXPECT_TRUE(options->unequipButton->gameObject()->activeSelf());
    EXPECT_NE(options->totalStatsText->text().find("<color=#C3F478>80% </color>"), std::string::npos)
        << "50 + 30 HP_UP, which has no short label";
    // This is the pet's list widget, not the one in the equipped row; the choice between equip and
    // unequip follows the pet's state, not which widget was tapped.
    menu->DisplayCatInfo(menu->GetListCatSlot(pets->GetCat(0)));
    EXPECT_TRUE(options->unequipButton->gameObject()->activeSelf()) << "equipped, though tapped in the list";
    options->Unequip();
    EXPECT_EQ(pets->GetEquipedIndexes()[0], -1);
    EXPECT_FALSE(menu->equipedCatSlots[0]->gameObject()->activeSelf());

    // A level-up only when it can be paid; at 30 the cost reads MAX.
    Hold(foods[0], 100);
    menu->DisplayCatInfo(menu->GetListCatSlot(pets->GetCat(0)));
    ASSERT_TRUE(options->levelUpButton->interactable());
    options->LevelUp();
    EXPECT_EQ(pets->GetCat(0)->level, 2);
    EXPECT_EQ(menu->GetListCatSlot(pets->GetCat(0))->catLevelText->text(), "LV 2");
    // Written directly to the pet, so the options panel has to be displayed again to pick it up.
    pets->GetCat(0)->level = Cat::MAX_LEVEL;
    menu->DisplayCatInfo(menu->GetListCatSlot(pets->GetCat(0)));
    EXPECT_FALSE(options->levelUpButton->interactable());
    // Called directly, past the disabled button, to show that the level stays at the top even
    // then.
    options->LevelUp();
    EXPECT_EQ(pets->GetCat(0)->level, Cat::MAX_LEVEL);
    EXPECT_EQ(options->coinsRequiredText->text(), "MAX");
}

// Uses no fixture, because the text is built from the values passed in and needs no pet system.
TEST(CatsPanelText, TotalsColourEachStatBySignWithItsShortLabel) {
    using V = Cats::CatStatValue;
    // Covers the three signs: above zero, below zero and zero each have their own colour.
    // NORMAL_DMG_UP has no short label, so its percent sign is followed by just a space. Whole
    // numbers print without decimals, and the last line also ends in a line break.
    EXPECT_EQ(
        CatsUI::CatOptionsPanel::TotalStatsText(
            {V{Stat::HP, 5}, V{Stat::CRIT_DMG, -1.5f}, V{Stat::NORMAL_DMG_UP, 0}}),
        "<color=#C3F478>5% HP</color>\n<color=#E45758>-1.5% CRT DMG</color>\n<color=#FFFFFF>0% </color>\n");
}

}  // namespace
