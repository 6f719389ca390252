/*
 * Reads the pets' design data and answers the run-time questions about one pet: its costs, its
 * stats and whether it can be unlocked or levelled up. Parsing turns each record into a read-only
 * CatRecord and the file's list into a CatSetup, and a link step then checks what needs all the
 * records at once. A Cat points at its record and adds only a level and an owned flag, so costs
 * and stat values are worked out from the curves at each call. The affordability checks read the
 * shared Inventory but spend nothing.
 */
#include "progression/Cats.h"

#include "core/items/Inventory.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "platform/TextFormat.h"
#include "ui/overlays/Notif.h"

namespace Cats {

namespace {

constexpr const char* kFile = "progression/pets.json";
constexpr float kToastSeconds = 1.0f;

void Toast(const char* term) {
    Notif::Show(LocalizationTermConstants::GetLocalized(term), kToastSeconds);
}

// Answers both halves of a price check in one call: the coins held are returned, and enoughTokens
// tells whether the pet's token item covers `needed`. Without an inventory the result is 0 coins
// and no tokens; an item that can't be found also counts as too few.
int Held(const Cat& cat, int needed, bool& enoughTokens) {
    const Inventory* inventory = Inventory::instance.get();
    const InventoryItem* fish = cat.FishItem();
    enoughTokens = inventory && fish && inventory->GetItemCount(fish) >= needed;
    return inventory ? inventory->coinsX : 0;
}

CatRecord ParsePet(engine::DataReader& r) {
    r.OnlyFields({"id", "petName", "catIcon", "levelUpCostCurve", "stats", "fishType",
                  "fishAmountRequiredCurve", "initiallyUnlocked", "figure"});
    CatRecord c;
    // The record id must be numeric, as std::stoi throws on anything else; the type is registered
    // as a numbered one.
    c.id = std::stoi(r.RecordId());
    c.petName = r.String("petName");
    c.catIcon = r.OptRef("catIcon", "sprite").id;
    c.levelUpCostCurve = StatsGrowthCurve::Read(r.Object("levelUpCostCurve"));
    for (engine::DataReader& s : r.List("stats", 1)) {
        s.OnlyFields({"stat", "curve"});
        c.stats.push_back({s.Enum("stat", kComputationStatNames), StatsGrowthCurve::Read(s.Object("curve"))});
    }
    c.fishType = engine::DataReader::Number(r.Ref("fishType", ItemCatalogue::kType));
    c.fishAmountRequiredCurve = StatsGrowthCurve::Read(r.Object("fishAmountRequiredCurve"));
    c.initiallyUnlocked = r.OptBool("initiallyUnlocked", false);
    engine::DataReader figure = r.Object("figure");
    figure.OnlyFields({"sprite", "animator"});
    c.figureSprite = figure.Ref("sprite", "sprite").id;
    c.figureAnimator = figure.Ref("animator", "animatorController").id;
    return c;
}

CatSetup ParseSetup(engine::DataReader& r) {
    r.OnlyFields({"cats", "initialEquip", "petSlotCost"});
    CatSetup s;
    // Ids come in as floats. A float holds whole numbers exactly up to 16,777,216, so an id within
    // the bound of 1,000,000 survives the cast unchanged.
    for (engine::DataReader& e : r.List("cats", 1)) s.cats.push_back(static_cast<int>(e.AsFloat(0, 1e6f)));
    // The lower bound is -1, not 0, because -1 marks an empty slot.
    for (engine::DataReader& e : r.List("initialEquip", 0, 3))
        s.initialEquip.push_back(static_cast<int>(e.AsFloat(-1, 1e6f)));
    engine::DataReader cost = r.Object("petSlotCost");
    cost.OnlyFields({"item", "amount"});
    s.petSlotCostItem = engine::DataReader::Number(cost.Ref("item", ItemCatalogue::kType));
    s.petSlotCostAmount = cost.Int("amount", 0);
    return s;
}

// These checks need the other records, so they can't be part of ParseSetup. Each entry is compared
// only with the earlier ones, so a duplicate is reported at its later position: cats [3, 7, 3]
// gives one error, at cats[2].
void LinkSetup(CatSetup& s, engine::DataLinkContext& ctx) {
    for (std::size_t i = 0; i < s.cats.size(); ++i) {
        const std::string field = "cats[" + std::to_string(i) + "]";
        if (!ctx.registry().Contains(CatRecord::kType, std::to_string(s.cats[i])))
            ctx.Error(field, "refers to the unknown pet " + std::to_string(s.cats[i]));
        for (std::size_t j = 0; j < i; ++j)
            if (s.cats[j] == s.cats[i])
                ctx.Error(field, "pet " + std::to_string(s.cats[i]) + " is listed twice");
    }
    for (std::size_t i = 0; i < s.initialEquip.size(); ++i) {
        const int index = s.initialEquip[i];
        const std::string field = "initialEquip[" + std::to_string(i) + "]";
        // The cast to int matters: compared with an unsigned size, -1 would become a huge number
        // and each empty slot would be an error. With 4 pets, index 3 is the last one accepted.
        if (index >= static_cast<int>(s.cats.size()))
            ctx.Error(field, "is no pet index (" + std::to_string(s.cats.size()) + " pets)");
        // Only real pets must be distinct. [0, -1, -1] passes with two empty slots, while [1, -1,
        // 1] is reported at initialEquip[2].
        for (std::size_t j = 0; j < i; ++j)
            if (index >= 0 && s.initialEquip[j] == index) ctx.Error(field, "the pet is in an earlier slot");
    }
}

}  // namespace

std::string CatStatsGrowth::GetLocalizedSuffix() const {
    return LocalizationTermConstants::GetLocalized(std::string(kComputationStatNames.Name(stat)));
}

void CatSetup::Register(engine::DataRegistry& registry) {
    registry.RegisterNumberedType<CatRecord>(CatRecord::kType, kFile, "pets", ParsePet);
    registry.RegisterFileType<CatSetup>(kType, kFile, kId, ParseSetup, LinkSetup);
}

const CatSetup* CatSetup::Find(const engine::DataRegistry& registry) {
    return registry.Find<CatSetup>(kType, kId);
}

// An id without a record is left out, so a position in the result equals the pet index only when
// every id resolves, which LinkSetup checks.
std::vector<const CatRecord*> CatSetup::Records(const engine::DataRegistry& registry) {
    std::vector<const CatRecord*> out;
    if (const CatSetup* setup = Find(registry))
        for (int id : setup->cats)
            if (const CatRecord* r = registry.Find<CatRecord>(CatRecord::kType, std::to_string(id)))
                out.push_back(r);
    return out;
}

std::string Cat::GetLocalName() const {
    return LocalizationTermConstants::GetLocalized(data->petName);
}

InventoryItem* Cat::FishItem() const {
    return Inventory::instance ? Inventory::instance->GetItem(data->fishType) : nullptr;
}

// The curve is read by target level, so unlocking is priced as reaching level 1, whatever `level`
// holds.
int Cat::GetUnlockGoldRequired() const {
    return data->levelUpCostCurve.GetLevelValue(1);
}

int Cat::GetUnlockTokenRequired() const {
    return data->fishAmountRequiredCurve.GetLevelValue(1);
}

// A level 4 pet pays the curve's value at 5. There is no cap here: at level 30 this asks the curve
// for level 31, so CanLevelUp tests the level before the price.
int Cat::GetLevelUpGoldRequired() const {
    return data->levelUpCostCurve.GetLevelValue(level + 1);
}

int Cat::GetLevelUpTokenRequired() const {
    return data->fishAmountRequiredCurve.GetLevelValue(level + 1);
}

bool Cat::CanUnlock(bool showNotif) const {
    if (unlocked) return false;
    bool tokens = false;
    // Held fills `tokens` through its reference, so this line must run before the tests below.
    const bool coins = Held(*this, GetUnlockTokenRequired(), tokens) >= GetUnlockGoldRequired();
    // At most one toast appears, and the token shortage wins: a player short of both hears only
    // about the tokens.
    if (showNotif && !tokens) Toast(LocalizationTermConstants::NOT_ENOUGH_PET_CAPS);
    if (showNotif && tokens && !coins) Toast(LocalizationTermConstants::NOT_ENOUGH_GOLD);
    return tokens && coins;
}

bool Cat::CanLevelUp(bool showNotif) const {
    if (!unlocked || level >= MAX_LEVEL) return false;
    bool tokens = false;
    const bool coins = Held(*this, GetLevelUpTokenRequired(), tokens) >= GetLevelUpGoldRequired();
    if (!tokens) {
        if (showNotif) Toast(LocalizationTermConstants::NOT_ENOUGH_PET_CAPS);
        return false;
    }
    if (!coins && showNotif) Toast(LocalizationTermConstants::NOT_ENOUGH_GOLD);
    return coins;
}

// Entries of the same stat add up, say 5 and 3 to 8, and a stat the pet lacks gives 0. The level
// is used as it stands, without the minimum of 1 that GetStyledInfo applies.
CatStatValue Cat::GetStat(ComputationStat statType) const {
    CatStatValue value{statType, 0.0f};
    for (const CatStatsGrowth& entry : data->stats)
        if (entry.stat == statType) value.value += entry.curve.GetFloatLevelValue(level);
    return value;
}

std::string Cat::GetStyledInfo() const {
    std::string out;
    for (const CatStatsGrowth& entry : data->stats) {
        // A pet at level 0 shows its level 1 values, so a player sees what unlocking would bring.
        const float v = entry.curve.GetFloatLevelValue(std::max(level, 1));
        const std::string s = entry.GetLocalizedSuffix();
        // Only positive values get an explicit plus; a negative number brings its own sign, and
        // zero takes the neutral colour.
        if (v > 0)
            out += platform::Format("<color={2}>+{0}{1}</color>\n", v, s, possitiveColorHexCode);
        else
            out += platform::Format("<color={2}>{0}{1}</color>\n", v, s, SignColorHexCode(v));
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

const char* Cat::SignColorHexCode(float value) {
    if (value > 0) return possitiveColorHexCode;
    return value < 0 ? negativeColorHexCode : neutralColorHexCode;
}

// Fixed short labels, not translated, unlike GetLocalizedSuffix. Stats outside these eight, such
// as ATTACK_SPEED, give an empty label.
std::string Cat::CatStatToString(ComputationStat stat) {
    switch (stat) {
        case ComputationStat::HP:
            return "HP";
        case ComputationStat::DMG:
            return "DMG";
        case ComputationStat::EFCT_UP:
            return "EFFECT";
        case ComputationStat::WEAK_DOWN:
            return "RESIST";
        case ComputationStat::M_SPEED:
            return "SPEED";
        case ComputationStat::HP_STEAL:
            return "HP STEAL";
        case ComputationStat::CRIT_DMG:
            return "CRT DMG";
        case ComputationStat::CRIT_RATE:
            return "CRT RATE";
        default:
            return "";
    }
}

}  // namespace Cats
